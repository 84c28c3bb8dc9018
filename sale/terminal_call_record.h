#pragma once
// The record of one call on the card terminal, kept by the till in its user's own folder from
// before the terminal is asked until the call's money is settled, and its bytes on disk.
//
// The terminal answers whatever bytes it likes (line ends, quotes, NUL), so every value is written
// with its length before it: "name:length=bytes" and a line end, after a first line naming the
// layout. A last line "tarkiste=" holds a 64-bit FNV-1a sum of every byte before it in 16 hex
// digits, so a record cut short, grown or changed by a bad disk or a bad copy is never taken for a
// record. A record of layout 3, written before the data set had an identity, is read as one
// without it; one of an earlier layout is refused with its layout named: it lacks what now tells
// its voucher. The sum proves no author: a record is the till's own by where it lies (sale/
// terminal_charge.h), and the till and data set it names tell a copy from another's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sale {

// Where the call stands. A purchase is asked, then approved or gone; an approved charge is taken
// by a stored voucher (then gone) or refunded: refund asked, refunded, gone.
enum class TerminalCallState : int16_t {
    Asked = 1,
    Approved = 2,
    RefundAsked = 3,
    Refunded = 4,
};

// The length of a call's identity, and of a data set's.
inline constexpr std::size_t kCallIdLength = 6;
inline constexpr std::size_t kDataSetLength = 16;

struct TerminalCharge {
    TerminalCallState state = TerminalCallState::Asked;
    // The till that made the call, and its data folder as the system names it without links.
    std::string till;
    std::string dataFolder;
    // The identity of the call's data set (core/data_set_identity.h); empty in a record made
    // before the data set had one, which is the data set's by its data folder alone.
    std::string dataSet;
    // The call's own identity, six digits or capital letters drawn when it is made: the voucher
    // that takes its money carries it in its closing record, so that no other voucher of the same
    // number and amount (an imprinted card's, another payment's) is ever taken for it.
    std::string callId;
    // The number the voucher was to receive, as the cashier finds it on the receipt; the voucher
    // that takes the charge sets the number it is stored under.
    std::string voucher;
    std::string reference;
    // The amount in whole cents, above 0, and the transaction kind (cards::emv_kind, 1 to 3).
    int32_t cents = 0;
    int16_t kind = 0;
    // The sale the call was asked for: its total in whole cents, with its sign, and its number of
    // lines. An approved charge is taken only into the sale these name, never into a later sale
    // that happens to reach its amount.
    int64_t saleCents = 0;
    int16_t saleLines = 0;
    // The terminal's result text ("C1" or another code) and its receipt text.
    std::string resultText;
    std::string receiptText;
    // When the call was asked, or answered once approved: a day number.
    double time = 0;

    bool operator==(const TerminalCharge&) const = default;
};

// A record that is not whole: what could be read of it, for the cashier ("tila 2, tosite 000045,
// senttia 1232"), and why it was refused.
struct DamagedTerminalRecord {
    std::string readable;
    std::string finding;
};

std::string encodeTerminalCharge(const TerminalCharge& charge);
std::variant<TerminalCharge, DamagedTerminalRecord> decodeTerminalCharge(std::string_view bytes);

}  // namespace sale
