#pragma once
// The words for a file that another till holds to itself for a moment (a sharing conflict): nothing
// is broken, so no cause is to be mended; the user waits for that till and tries again.

#include <exception>
#include <string>

namespace core {

// "Odota, että toinen kassa saa työnsä valmiiksi." in the till's own letters; each box follows it
// with its own way of trying again.
std::string waitForOtherTill();

// What to do after `error` on a change not stored: for a file another till holds, wait for it
// and try again; for the user's own folder (core/till_state_folder.h), see to that folder; for
// any other cause, `otherwise`.
std::string whatToDoAfter(const std::exception& error, const std::string& otherwise);

}  // namespace core
