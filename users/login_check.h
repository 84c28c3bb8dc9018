#pragma once
// STAND-IN for the login check, in place only until the login check with the personnel register
// is built, which replaces this file and its .cpp whole.
//
// It lets anyone in: any code that is not blank is accepted as it stands, without looking for a
// person. It sets Till::loginCode to the code upper-cased, hides the login window and shows the
// main window, which ends the login window's modal display. It reads no person record, applies
// no rights, writes no user log, runs neither the login initialisation nor the imports, and leaves
// the seller blank; a blank code changes nothing.

namespace core {
struct Till;
}  // namespace core

namespace users {

void checkLoginCode(core::Till& till);

}  // namespace users
