#pragma once
// Closing the till: job 10 of the module switch, reached by the menu's "Sulje kassa", the
// toolbar's "Sulje" and the main window's close box. It lives with the program frame because it
// reaches the login window, the payment cards and the day close.
//
// In one write-mode bracket the card settlement batch is formed and the person logged out (the
// user-log event "6"); when "PäätäMyynti" of section "Asiakas" is neither "On" (the default) nor
// "Yhteen" the same bracket marks the log-out as the day's end and deletes the day marker, so that
// a till stopped anywhere has done both or neither. The main window is hidden. Unless the marker
// went, "Päätetäänkö päivän myynti ?" is asked, No the default: No keeps the day open across the
// restart, Yes closes it (writeDayClose). Every road ends the program (core::exitProgram), except a
// file error in the bracket: it is taken back whole, the person stays logged in and the error
// goes on to the action's box. A day close that a file error stops is named in " VIRHETILANNE"
// with Retry and Cancel: Retry runs it again, finishing what the stopped run began; Cancel ends
// the program with the day open, as No does.

#include <optional>

#include "dayclose/resumable_day_close.h"

namespace core {
struct Till;
}  // namespace core

namespace app {

[[noreturn]] void closeTill(core::Till& till);

// The card part of a split payment still unpaid (the sale's card-part rest above 0) holds the
// close: " HUOMAUTUS" names the rest and true is answered, so that the module switch brings the
// sale window to the front instead. False, with nothing shown, when no rest is open.
bool holdCloseForCardPartRest(core::Till& till);

// A day close begun and stopped (its settlement perhaps printed, its exports perhaps written)
// left the day open: " HUOMAUTUS" says so, and that the next close of the till finishes it.
void tellDayNotClosed(core::Till& till);

// The day close after a Yes, all but its end: currentModule "A" ("B" while till 02's lock file
// DALMO.02H lies in the data folder), the cash settlement composed and printed, the reference
// payments, the settlement file and the sales export written; what it returns ends the day
// (dayclose::DayCloseEnd), and then the invoice drafts "K-*.LKU" of the data folder are deleted
// and the transfer companion "NoxLink.Exe" started minimised when it
// is installed beside the program, no EMV terminal program lies in the folder "EMV" of section
// "Asiakas" names (default the program folder) and "Start" of section "NoxLink" is not "Auto".
// When the cash settlement cannot be composed (the day's start is unknown; it has said so)
// nothing further is done, nothing is returned and the day stays open.
//
// Everything the close writes is composed and kept in its plan beside the day marker before the
// first byte goes out (dayclose/resumable_day_close.h). When the till was stopped during a day
// close, the next Yes finds that plan: the kept settlement is printed again under "*** UUSINTA
// ***", the exports are finished where they stopped rather than written again, and the marker is
// left naming the day's end when anything a close settles was recorded since, so that it opens the
// next day. A close stopped at its end by a file error is offered again at once, and Retry makes
// only the steps of the end not yet made.
//
// A day with nothing to settle since the till's last close (core::dayHasNothingToSettle) is
// closed already: its close says so, prints and writes nothing, and only ends the day.
//
// Drafts are listed once and each deleted once; those that cannot be deleted are named in one
// message after the others, and the day close ends as usual.
std::optional<dayclose::DayCloseEnd> writeDayClose(core::Till& till);

}  // namespace app
