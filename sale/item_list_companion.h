#pragma once
// The item-list companion ZOZ_Idad.Exe of the program folder: "§" alone in the product code field
// starts it (minimised, leaving the focus with the till) with the argument "§" and the work
// folder. The cashier picks the goods in it; it leaves the list as a *.inv file in the work folder
// and then creates the release file ZOZ_Idad.Ret in the program folder. The till waits for the
// release file with its windows kept painted, and takes the first *.inv of the work folder into
// the sale. No list leaves the code field empty and focused.
//
// The wait ends without taking anything, with a message saying so and the code field focused,
// when the cashier presses Esc, when the companion ends without releasing, or after
// Till::companionWaitSeconds; a companion still running then is stopped, so that it leaves no
// list behind for a later sale.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void takeItemListFromCompanion(core::Till& till);

}  // namespace sale
