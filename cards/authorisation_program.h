#pragma once
// The authorisation program mpvar.exe of the program folder: the request written, the program
// started without the focus ("-b", and "-cf" with the data folder's mpvar.cfg when there is one),
// the wait window cdomv up until the answer mpvar.ret is there and wholly written, and the answer
// read. The data files are let go meanwhile (not inside a write bracket, whose files stay in its
// keeping) and the sale window's serial port closed.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class TextBox;
}  // namespace ui

namespace cards {

// The program's file as it lies in the program folder, whatever the case of its name; "" when
// there is none.
std::string authorisationProgramPath(const core::Till& till);

// One authorisation through the program; see cards/online_authoriser.h.
void authoriseThroughProgram(core::Till& till, ui::TextBox& code, platform::Currency amount,
                             bool moneyMovement);

}  // namespace cards
