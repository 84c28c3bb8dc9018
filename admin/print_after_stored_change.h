#pragma once
// A document printed after the change it goes with is stored (the purge's table, a settings
// page's slip): the change stands by then, so a disk that stops the print is told with the change
// as stored, and the user may make room and print the document again.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace admin {

// What the boxes say of the change and its document.
struct PrintAfterStoredTexts {
    // The change, as stored ("Vanhat tiedot on poistettu").
    std::string stored;
    // The document not printed, with what Cancel does ("poiston taulukkoa ei tulostettu
    // (Peruuta jättää sen tulostamatta)").
    std::string unprinted;
    // The document printed, its print's own changes not stored.
    std::string unmarked;
    // The document as it waits in its spool ("poiston taulukko").
    std::string waiting;
};

// Shows `stored`, `missing` (what the change still lacks) and `reason` with Retry and Cancel;
// true on Retry.
bool retryAskedAfterStored(core::Till& till, const std::string& stored, const std::string& missing,
                           const std::string& reason);

// Prints the document in `list` (a print list, which the print empties) as a settings print
// (core::DocumentKind::settings). A document that could not be written into its spool, or whose
// print a file error stopped, is told in one box, the change as stored, and offered again: a Retry
// prints the document only when it did not go, and makes the print's own changes. On Cancel the
// document stays unprinted and the list empty. A document written whose hand-over to the printer
// could not begin is told as waiting in its spool, to go out ahead of the next document printed
// there.
void printAfterStoredChange(core::Till& till, ui::ListBox& list,
                            const PrintAfterStoredTexts& texts);

}  // namespace admin
