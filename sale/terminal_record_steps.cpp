/*
 * Turns a disk failure at each step of the terminal call's record into a message box and a false
 * return, so that callers branch on a bool. A call is first recorded as asked, then the terminal
 * is asked, then the record is moved on or removed. Exceptions other than platform::FileError pass
 * through.
 */
#include "sale/terminal_record_steps.h"

#include <utility>

#include "core/data_set_identity.h"
#include "core/number_series.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/terminal_charge.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {
constexpr std::size_t kVoucherDigits = 6;
}  // namespace

std::string voucherToCome(core::Till& till) {
    std::string voucher = std::to_string(core::nextVoucherNumber(till));
    // 45 becomes "000045"; a number already longer than six digits is kept whole, not cut.
    if (voucher.size() < kVoucherDigits) voucher.insert(0, kVoucherDigits - voucher.size(), '0');
    return voucher;
}

void tellTerminalTrouble(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

bool recordCallBeforeAsking(core::Till& till, TerminalCharge& call, const std::string& notAsked) {
    try {
        // The identity comes first because the record carries it. A failure here comes before any
        // write, so there is nothing to remove.
        call.dataSet = core::madeDataSetIdentity(till);
    } catch (const platform::FileError& error) {
        tellTerminalTrouble(till, std::string(error.what()) + ".\r\n" + notAsked);
        return false;
    }
    try {
        recordTerminalCharge(till, call);
        return true;
    } catch (const platform::FileError& error) {
        // The text starts from the write's own error, and the box waits until the removal has been
        // tried, so the cashier gets one message covering both.
        std::string told = std::string(error.what()) + ".\r\n" + notAsked;
        // A write that failed at its last flush leaves the record in place, saying "asked".
        try {
            removeTerminalRecord(till);
        } catch (const platform::FileError&) {
            told +=
                " Kun kassa seuraavan kerran kysyy tästä tapahtumasta, vastaa Ei: sitä ei "
                "pyydetty."_w;
        }
        tellTerminalTrouble(till, told);
        return false;
    }
}

bool moveTerminalRecord(core::Till& till, TerminalCharge& charge, TerminalCallState state,
                        const std::string& meaning) {
    // The new state is set on a copy, and `charge` takes it only after the write succeeded. Other
    // fields the caller changed beforehand, such as the receipt text, are written along with it.
    TerminalCharge moved = charge;
    moved.state = state;
    try {
        recordTerminalCharge(till, moved);
    } catch (const platform::FileError& error) {
        tellTerminalTrouble(till,
                            std::string(error.what()) +
                                ".\r\nMaksupäätteen tapahtuman kirjausta ei voitu päivittää ("_w +
                                describeTerminalCharge(charge) + "). " + meaning);
        return false;
    }
    charge = std::move(moved);
    return true;
}

bool removeTerminalRecordTelling(core::Till& till, const TerminalCharge& charge,
                                 const std::string& meaning) {
    try {
        removeTerminalRecord(till);
        // True means the record is gone; the refund's question relies on this before it lets a new
        // refund be asked.
        return true;
    } catch (const platform::FileError& error) {
        tellTerminalTrouble(till,
                            std::string(error.what()) +
                                ".\r\nMaksupäätteen tapahtuman kirjausta ei voitu poistaa ("_w +
                                describeTerminalCharge(charge) + "). " + meaning);
        return false;
    }
}

}  // namespace sale
