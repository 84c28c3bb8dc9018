#include "reports/record_kind_fields.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "core/log_record_shape.h"
#include "core/payment_code.h"
#include "platform/record_codec.h"
#include "reports/record_domain.h"

namespace reports {

namespace {

using core::LogRecord;
using platform::Currency;

constexpr Currency kNoAmount{};
// A goods receipt line keeps the cash it paid in its link, in cents.
constexpr int64_t kMostLineCents = 100'000'000;
constexpr int16_t kCashPurchase = 1;
constexpr int16_t kPurchaseOnInvoice = -1;
constexpr int16_t kCashPaymentOnClose = 1;
constexpr int16_t kReferencePaymentOnClose = 14;
// A money movement paid by card marks its rounding field so.
constexpr Currency kCardMovement = Currency::fromUnits(-1);
constexpr Currency kMostCashRounding = Currency::fromRaw(250);
// A line number takes three digits.
constexpr int kLastLineNumber = 999;

bool within(Currency amount) {
    return magnitude(amount) <= kMostLineAmount;
}

bool allWithin(std::initializer_list<Currency> amounts) {
    return std::all_of(amounts.begin(), amounts.end(), within);
}

bool allWithinVoucher(std::initializer_list<Currency> amounts) {
    return std::all_of(amounts.begin(), amounts.end(),
                       [](Currency amount) { return magnitude(amount) <= kMostVoucherAmount; });
}

bool productWithin(Currency a, Currency b) {
    const std::optional<Currency> product = platform::checkedTimes(a, b);
    return product && within(*product);
}

bool blankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// The product of a sale, goods or inventory line: one of the register, as the writers look it up
// before they write the line.
bool namesItem(const LogRecord& r, const KindLimits& limits) {
    return !blankText(r.itemCode.view()) && limits.productKnown(r.itemCode.view());
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A voucher's number as the series gives it, six digits.
bool voucherNumberFits(const LogRecord& r) {
    return allDigits(r.voucherNumber.view());
}

// A line number 001 up to the closing record's after the last line a voucher may have.
bool lineNumberWithin(std::string_view line, int most) {
    if (!allDigits(line)) return false;
    const int number = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    return number >= 1 && number <= most;
}

// The seller's code: text, never blank.
bool namesUser(const LogRecord& r) {
    return !blankText(r.userCode.view()) && core::isTextLine(r.userCode.view());
}

bool keyWithin(int32_t number, const KindLimits& limits) {
    return number >= 0 && number <= limits.keyRecords;
}

// "M" and "m": the VAT percent of the line, or 0 on a tax-free line marked "-"; the voucher's
// payment code; the campaign key; the price, quantity and average price a line can have.
bool saleLineFits(const LogRecord& r, const KindLimits& limits) {
    const std::string_view mark = r.documentText.view();
    const bool taxFree = mark[0] == '-';
    if (!voucherNumberFits(r) || !lineNumberWithin(r.lineNumber.view(), kMostVoucherLines) ||
        !namesUser(r) || !namesItem(r, limits)) {
        return false;
    }
    if (!blankText(taxFree ? mark.substr(1) : mark)) return false;
    if (taxFree ? r.attribute != 0 : !limits.vatPercentAllowed(r.attribute)) return false;
    return isKnownPaymentKind(r.accountEventKind) && keyWithin(r.extra, limits) &&
           allWithin({r.amount1, r.amount2, r.amount3, r.amount5}) &&
           productWithin(r.amount2, r.amount3) && productWithin(r.amount5, r.amount3);
}

// The kinds the invoicing posts as a closing record of a voucher without lines: a collective
// invoice (0 with the receivables on, 2 or -2 without) and a reference payment.
bool postedWithoutLines(int16_t kind) {
    return kind == 0 || kind == 2 || kind == -2 || kind == kReferencePaymentOnClose;
}

// The kinds a sale on the customer's account, invoice or collective invoice keeps with the
// receivables on.
bool soldOnAccount(int16_t kind) {
    return kind == 3 || kind == 5 || kind == 6;
}

// "A": a payment kind; the account event of a sale (-1 paid onto the account, 0, 1 sold on it),
// of an invoice or of a reference payment; the rounding is what was to pay less what was paid,
// to five cents at most, but on a reference payment, which keeps the amount written off there.
// Its amounts are the voucher's, which all its lines together reach.
bool voucherCloseFits(const LogRecord& r) {
    if (!isKnownPaymentKind(r.attribute)) return false;
    if (!voucherNumberFits(r) || !lineNumberWithin(r.lineNumber.view(), kMostVoucherLines + 1)) {
        return false;
    }
    if (r.accountEventKind < -1 || r.accountEventKind > 1) return false;
    // Line 1 closes a voucher without lines: a payment onto the customer's account, or an
    // invoice or reference payment posted with its own kind.
    const bool withoutLines = r.lineNumber.view() == "001";
    if (withoutLines && !postedWithoutLines(r.attribute) && r.accountEventKind != -1) return false;
    // A sale with lines is paid (0) or sold on the account (1, and only then); never paid onto it.
    const bool withLines = !withoutLines && r.lineNumber.view() > "001" &&
                           r.lineNumber.view().find_first_not_of("0123456789") == std::string::npos;
    if (withLines && r.accountEventKind != (soldOnAccount(r.attribute) ? 1 : 0)) return false;
    if (!allWithinVoucher({r.amount2, r.amount3, r.amount4, r.amount5})) return false;
    if (r.attribute == kReferencePaymentOnClose) return true;
    return r.amount3 == r.amount2 - r.amount4 && magnitude(r.amount3) <= kMostCashRounding;
}

// "N": a cash withdrawal or deposit, or a payment by card alone, whose rounding field says which
// (-1 for the card); no account event but a sale on the account.
bool moneyMovementFits(const LogRecord& r) {
    if (!isKnownPaymentKind(r.attribute) || r.attribute == kReferencePaymentOnClose) return false;
    if (r.accountEventKind != 0 && r.accountEventKind != 1) return false;
    if (r.amount3 != (r.attribute == kCashPaymentOnClose ? kNoAmount : kCardMovement)) return false;

    // What was to pay is the amount rounded to five cents at most.
    if (magnitude(r.amount2 - r.amount4) > kMostCashRounding) return false;
    return allWithin({r.amount2, r.amount4, r.amount5});
}

// "H" and "h": on invoice or paid in cash, with the gross value in cents in the link; no payment
// kind, no VAT percent; "h" keeps no stock. A line is written only when something was received:
// a quantity of 0 is a money movement's.
bool goodsInFits(const LogRecord& r, const KindLimits& limits) {
    if (r.attribute != kCashPurchase && r.attribute != kPurchaseOnInvoice) return false;
    if (r.amount3 == kNoAmount || !namesItem(r, limits)) return false;
    if (!voucherNumberFits(r) || !lineNumberWithin(r.lineNumber.view(), kLastLineNumber)) {
        return false;
    }
    if (r.accountEventKind != 0 || !blankText(r.documentText.view())) return false;
    if (r.link < -kMostLineCents || r.link > kMostLineCents) return false;
    if (r.type() == core::LogRecordType::GoodsInOutsideStock && r.amount4 != kNoAmount)
        return false;
    return allWithin({r.amount1, r.amount2, r.amount3, r.amount5}) &&
           productWithin(r.amount2, r.amount3);
}

// "I": the stock's value after the count less its value before, as the count computed it.
bool inventoryLineFits(const LogRecord& r, const KindLimits& limits) {
    if (r.attribute != 0 || r.keyRecordNumber != 0 || r.accountEventKind != 0 || r.link != 0 ||
        !blankText(r.documentText.view()) || !namesItem(r, limits)) {
        return false;
    }
    if (!allWithin({r.amount1, r.amount2, r.amount5})) return false;
    const std::optional<Currency> after = platform::checkedTimes(r.amount3, r.amount2);
    const std::optional<Currency> before = platform::checkedTimes(r.amount4, r.amount5);
    return after && before && r.amount1 == *after - *before;
}

// "0", "1", "2", "P", "V": a register event names its item and links its previous event only.
bool itemEventFits(const LogRecord& r) {
    return core::leavesMoneyFieldsEmpty(r) && r.attribute == 0 && r.keyRecordNumber == 0;
}

// "B": a key created or changed, linked to the key's previous event.
bool keyEventFits(const LogRecord& r, const KindLimits& limits) {
    const LogRecord withoutLink = [&] {
        LogRecord copy = r;
        copy.link = 0;
        return copy;
    }();
    return core::leavesMoneyFieldsEmpty(withoutLink) && r.attribute == 0 &&
           keyWithin(r.keyRecordNumber, limits);
}

// The reference a sale line's text gives the bank file, its last twenty places: digits, in groups
// of five as a reference is printed.
bool referenceFits(std::string_view text) {
    constexpr std::size_t kReferencePlaces = 20;
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return false;
    const std::string_view trimmed = text.substr(0, end + 1);
    const std::string_view place =
        trimmed.substr(trimmed.size() > kReferencePlaces ? trimmed.size() - kReferencePlaces : 0);
    return place.find_first_not_of("0123456789 ") == std::string_view::npos;
}

// "T", "Q": a text line; only a sale line's text carries an amount, the line's value.
bool textRecordFits(const LogRecord& r, const KindLimits& limits) {
    const core::LogTextRecord text = asTextRecord(r);
    if (!core::isTextLine(text.lineText.view())) return false;
    const char type = r.recordType.view()[0];
    if (type == 'Q' || type == 'q') return text.amount1 == kNoAmount;
    if (type == 'T' && limits.textsAreReferences && !referenceFits(text.lineText.view())) {
        return false;
    }
    return within(text.amount1);
}

}  // namespace

bool closingKindFitsLines(int16_t closingKind, int16_t lineCode) {
    using core::codeNumber;
    using core::PaymentCode;
    if (closingKind == lineCode) return true;
    switch (static_cast<PaymentCode>(lineCode)) {
        case PaymentCode::SalesAccount:
        case PaymentCode::Invoice:
            return closingKind == codeNumber(PaymentCode::WithoutReceivables) ||
                   closingKind == codeNumber(PaymentCode::InternalWithoutReceivables);
        case PaymentCode::TypedCard:
        case PaymentCode::MagneticTrack:
            return closingKind > 0 && closingKind % 10 == lineCode && closingKind < 100;
        case PaymentCode::Emv:
            return closingKind == codeNumber(PaymentCode::BankCardImprint) ||
                   closingKind == codeNumber(PaymentCode::CreditCardImprint) ||
                   closingKind == codeNumber(PaymentCode::MagneticTrack);
        default:
            return false;
    }
}

core::LogTextRecord asTextRecord(const LogRecord& record) {
    const auto bytes = platform::encodeRecord(record);
    return platform::decodeRecord<core::LogTextRecord>(std::span<const char>(bytes));
}

bool fitsItsKind(const LogRecord& r, const KindLimits& limits) {
    switch (r.recordType.view()[0]) {
        case 'M':
        case 'm':
            return saleLineFits(r, limits);
        case 'A':
            return voucherCloseFits(r);
        case 'N':
            return moneyMovementFits(r);
        case 'H':
        case 'h':
            return goodsInFits(r, limits);
        case 'I':
            return inventoryLineFits(r, limits);
        case 'T':
        case 't':
        case 'Q':
        case 'q':
            return textRecordFits(r, limits);
        case '0':
        case '1':
        case '2':
        case 'P':
        case 'V':
            return itemEventFits(r);
        case 'B':
            return keyEventFits(r, limits);
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
            return core::isSessionEventShape(r);
        case '8':
        case '9':
        case '!':
            // The marks, and the "!" that the purge carries as it stands, hold no money.
            return core::leavesMoneyFieldsEmpty(r);
        default:
            return true;
    }
}

bool textBelongsToLine(const core::LogTextRecord& text, const LogRecord& line) {
    const std::optional<Currency> value = platform::checkedTimes(line.amount3, line.amount2);
    return text.voucherNumber == line.voucherNumber && text.lineNumber == line.lineNumber &&
           text.storeId == line.storeId && text.tillId == line.tillId &&
           text.userCode == line.userCode && text.keyRecordNumber == line.keyRecordNumber &&
           text.itemCode == line.itemCode && value && text.amount1 == *value;
}

}  // namespace reports
