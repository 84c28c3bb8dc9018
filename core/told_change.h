#pragma once
// A change a user asks for in a window (a product or a customer saved), made in an outermost
// write bracket of its own and, when a file fails, told as what the disk holds. Before the
// bracket's commit nothing of it is stored: the window is put back as it stood before the change
// and the user hears that it was not stored, with the cause and what to do. From the commit on it
// is stored: the window goes on from the stored state and the user hears that it is stored and
// that the disk did not finish the save. Inside a bracket already open the change is a part of
// that bracket, whose end tells its errors.

#include <functional>
#include <string>
#include <utility>

namespace core {

struct Till;

struct ToldChangeTexts {
    // The start of the box when nothing is stored ("Tuotetta ei tallennettu").
    std::string notStored;
    // What the user finds open to try again ("Tuote on yhä auki.").
    std::string stillOpen;
    // The start of the box when the change is stored ("Tuote on tallennettu").
    std::string stored;
    // When set, asked once the change is put back for the start and the open part of the box
    // instead of the two above: a change that reached a printer before it was taken back says so.
    std::function<std::pair<std::string, std::string>()> notStoredNow = {};
};

// True when the change is stored. `putBack` runs when it is not, before the box.
bool changeInToldBracket(Till& till, const ToldChangeTexts& texts,
                         const std::function<void()>& change, const std::function<void()>& putBack);

}  // namespace core
