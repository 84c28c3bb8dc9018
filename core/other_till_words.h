#pragma once
// The words for a file that another till holds to itself for a moment (a sharing conflict): nothing
// is broken, so no cause is to be mended; the user waits for that till and tries again.

#include <string>

namespace core {

// "Odota, että toinen kassa saa työnsä valmiiksi." in the till's own letters; each box follows it
// with its own way of trying again.
std::string waitForOtherTill();

}  // namespace core
