#pragma once
// The login check: from the code typed in the login window to the main window shown with the
// person's rights.

namespace core {
struct Till;
}  // namespace core

namespace users {

// Run by Enter in the login window's code field (Text1), which it reads and writes. The code is
// upper-cased and identifies the person by itself: it is the person's password.
//
// Nobody logged in: the login initialisation runs first (core::ProgramFrame::initialiseAtLogin);
// when it finds the data set unusable the field is emptied and nothing else happens. Otherwise the
// blacklist status lines are emptied. While the item index holds only the main user of a new data
// set and that person's password is still blank, the code becomes the password. No person with the
// code: message 35, the field is emptied, and the session stays as it was.
//
// A match: the session takes the person (record, name, code and seller); when the code differs
// from the one the field showed on getting the focus (another person, or nobody logged in) the
// change is written to the user log first and then the person's rights are applied. The menu
// window shows the shop and the person, the main window's caption the data set and the person.
// The login window is hidden; the card blacklist is imported; the reference payments and acquirer
// feedback are taken inside one write-mode bracket; the products, customers and suppliers are
// imported, each in brackets of its own; the cash drawer opens when Ctrl asked for it; and the
// main window is shown.
//
// A file failing on the way is told as what the disk holds (core/told_change.h), and what it
// stopped is done by the code typed again: the initialisation, the first password or the log's
// event not stored leave nobody logged in; the payments and feedback not taken leave the person
// logged in with the login window shown again. Either way the code field is emptied.
void checkLoginCode(core::Till& till);

}  // namespace users
