#pragma once
// Closing the till: job 10 of the module switch, reached by the menu's "Sulje kassa", the
// toolbar's "Sulje" and the main window's close box. It lives with the program frame because it
// reaches the login window, the payment cards and the day close.
//
// STAND-IN until the till close is built: records its call ("closeTill") in Till::standInCalls
// and ends the program at once (core::exitProgram), so that the till can be left; no settlement
// batch is formed, no log-out is written and no day close is asked for yet.

namespace core {
struct Till;
}  // namespace core

namespace app {

[[noreturn]] void closeTill(core::Till& till);

}  // namespace app
