#pragma once
// The EMV card terminal as the till drives it: whether one is set up, the payment and refund
// calls on the component (platform/emv_terminal.h) in the order the terminal expects its members,
// the terminal's receipt text kept in kuitti.txt of the work folder for the sale receipt, and the
// text the terminal prints on its own while a call runs.
//
// While a call runs the main window MF is disabled (not hidden): the cashier can start nothing
// else, the windows still paint and the terminal's print events print at once. A terminal that
// has not answered within Till::companionWaitSeconds makes the till ask whether to wait on; No
// ends the call as failed.

#include <cstdint>
#include <functional>
#include <string>

#include "core/message_numbers.h"

namespace core {
struct Till;
}  // namespace core

namespace platform {
class EmvTerminal;
}  // namespace platform

namespace cards {

// Whether the terminal setting (setting "EMV" of section "Asiakas") names a terminal: a folder (a
// drive "C:...", a network path "\\..." or an absolute path "/...") is one when it holds
// EmvCard.Exe, whatever the case of its name; any other text when it holds a "." (an address).
bool isEmvTerminalConfigured(core::Till& till, const std::string& setting);

// The setting "EMV" of section "Asiakas"; the program folder when it is not set.
std::string emvTerminalSetting(const core::Till& till);

// The till's terminal component, made on first use as the terminal program of the setting.
platform::EmvTerminal& emvTerminal(core::Till& till);

// The transaction kinds.
namespace emv_kind {
inline constexpr int16_t kPurchase = 1;
inline constexpr int16_t kCashMovement = 2;
inline constexpr int16_t kRefund = 3;
}  // namespace emv_kind

// What an approved call answered.
struct EmvApproval {
    bool approved = false;
    std::string cardReference;
    // "C1" or another code.
    std::string resultText;
    std::string receiptText;
};

// Told of an approval before anything else runs (window events, files): the money has moved.
using EmvApprovalKeeper = std::function<void(const EmvApproval&)>;

// A payment of `cents` (above 0) of the kind: TerminalSetting, AmountInCents, FlagB (True unless
// the receipt printer's "Portti" of section "Kuitit" begins "ING"), FlagA, AmountInCents again,
// then RunTransaction with MF disabled. Refused or failed: the window events run,
// `refusalMessage` is shown system-modal, MF is enabled. Approved: `keep` is told first, then MF
// is enabled, the events run and the receipt text is written into kuitti.txt (a file that cannot
// be written is named to the cashier: the card was charged all the same).
EmvApproval runEmvPayment(core::Till& till, int16_t kind, int32_t cents,
                          core::Message refusalMessage, const EmvApprovalKeeper& keep = {});

// The refund of the payment with `cardReference`, `cents` as it was paid: TerminalSetting,
// AmountInCents, RefundReference, RunTransaction 3 with MF disabled. Refused or failed: message
// 161 system-modal and MF enabled; false. Approved: kuitti.txt written and MF enabled; true.
bool runEmvRefund(core::Till& till, int32_t cents, const std::string& cardReference);

// Replaces kuitti.txt of the work folder with the terminal's receipt text, without control bytes
// but its line ends, and a line end. The card
// was charged or refunded already, so a file that cannot be written stops nothing: the cashier
// learns that the receipt goes without the terminal's text.
void keepTerminalReceipt(core::Till& till, const std::string& receiptText);

// At the start, before this run keeps a receipt text: the work name of kuitti.txt that a write
// cut short left in the work folder goes (core::removeLeftReplacementTold). The work folder is
// this till's own: another till has a work folder of its own, though it may keep its data here.
void removeLeftTerminalReceiptWork(const core::Till& till);

// The handler of the terminal's print event: the text, in the terminal's 7-bit Scandinavian form,
// printed through the print buffer vbmenu.L(5) (print list 13), each piece ended by CR LF one
// line and the text after the last CR LF a last line; the buffer is emptied before and after.
void printEmvTerminalText(core::Till& till, const std::string& text);

}  // namespace cards
