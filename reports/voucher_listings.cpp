/*
 * Produces four journal listings with one class that lives for a single run. The journal pass
 * hands over the selected records one by one, take() keeps those that belong to the report number,
 * and a list method writes the row and adds to the totals. When the pass has run to its end,
 * finish() writes the closing lines from those totals. Rows and totals depend on each other only
 * through the members, so amounts have to be added while the row's record is at hand.
 */
#include "reports/voucher_listings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/log_record.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/reports_state.h"
#include "reports/voucher_lines.h"

namespace reports {

namespace {

using namespace platform::literals;
using platform::Currency;
namespace kind = payment_kind;

constexpr int16_t kByColumn = 6;
constexpr int16_t kAccountPayments = 99;
constexpr int16_t kAccountCharges = 115;
constexpr int16_t kOtherMethods = 141;
// One slot for each identifier 0 to 100, so the number itself is the index. Slots 0 and 100 are
// summed but not printed, since the closing lines run from 1 to kLastListedTill.
constexpr int kTillCount = 101;
constexpr int kLastListedTill = 99;

// Cash, card, other method, account, invoice.
using PaymentColumns = std::array<Currency, 5>;

// The five columns of a closing record or money movement.
PaymentColumns paymentColumnsOf(const core::LogRecord& record) {
    // All columns start at zero, so a kind that no case takes, such as 11, still gives a row, with
    // zeros.
    PaymentColumns columns{};
    const bool movement = record.recordType.view() == "N";
    switch (const int16_t paidBy = record.attribute) {
        case kind::kCash:
            // A cash movement takes amount4 out of the cash and shows amount2 with its own sign:
            // 30.00 with an amount2 of -30.00 gives -30.00 in both columns.
            if (movement) {
                columns[0] = -record.amount4;
                columns[2] = record.amount2;
            } else {
                columns[0] = record.amount4;
            }
            break;
        case kind::kOtherMethod:
        case kind::kReferencePayment:
            columns[2] = record.amount4;
            break;
        case kind::kCollectiveInvoice:
        case kind::kSalesAccount:
        case kind::kInvoice:
            columns[3] = record.amount4;
            break;
        case kind::kInvoiceExternal:
        case kind::kInvoiceInternal:
            columns[4] = record.amount4;
            break;
        default:
            // The read card kinds are known through a function, not constants, so they are tested
            // here instead of having case labels.
            if (paidBy == kind::kBankCardTerminal || paidBy == kind::kCreditCardTerminal ||
                isReadCardKind(paidBy)) {
                // The card's part is amount5 and the rest of a closing record is cash: 100.00 with
                // 60.00 by card gives 60.00 and 40.00. A movement pays the cash out instead, so
                // 20.00 by card gives 20.00 and -20.00.
                columns[1] = record.amount5;
                columns[0] = movement ? -record.amount4 : record.amount4 - record.amount5;
            }
            break;
    }
    // This has to follow the switch, because it replaces what kinds 3, 5 and 6 put in the account
    // column. The other columns stay: a cash payment of 10.00 into an account shows 10.00 and
    // -10.00, which sum to zero.
    if (record.accountEventKind == kAccountPayment) columns[3] = -record.amount2;
    return columns;
}

// The till of the record: its identifier as a number, rounded; 0 when it is none. -1 for a number
// outside the till table.
int tillOf(const core::LogRecord& record) {
    // The blanks have to go first, since from_chars does not skip them: " 3" would otherwise be no
    // number.
    const std::string text = platform::trim(record.tillId.view());
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text. "3." is till 3, while "3A" counts as no number and
    // gives 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    const double rounded = std::round(value);
    // The range is tested on the double, before the cast, so a huge value or a NaN gives -1 and
    // never reaches the int conversion.
    return rounded >= 0 && rounded < kTillCount ? static_cast<int>(rounded) : -1;
}

// The five columns in 13, 13, 13, 13 and 12.
void appendPaymentColumns(std::string& text, const PaymentColumns& columns) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        core::appendAmount(text, columns[c],
                           static_cast<int16_t>(c + 1 < columns.size() ? 13 : 12));
    }
}

Currency paymentColumnsSum(const PaymentColumns& columns) {
    Currency sum;
    for (const Currency amount : columns) sum += amount;
    return sum;
}

// Voucher, seller, till and date: the lead of the lines of 6 and 141.
std::string voucherLead(const core::LogRecord& record) {
    return voucherMark(record) + " " + record.userCode.str() + "-" + record.tillId.str() + " " +
           core::formatDateLong(record.eventTime);
}

// The totals start at zero with the object and are never reset as a whole, so each run needs an
// object of its own.
class VoucherListing {
  public:
    VoucherListing(core::Till& till, int16_t number)
        : till_(till), run_(till.reportEngine.run), number_(number) {}

    void produce() {
        run_.progressExpected = engine::selectedEntryCount(till_);
        // readListingParty keeps a party whose number matches the last one, so the key left by an
        // earlier listing is cleared to make the first record read its party anew.
        till_.reportEngine.listing.listingKeyRecord = {};
        // A pass that did not finish leaves the rows already written without closing lines.
        if (!engine::forEachSelectedLine(till_, [this] { take(); })) return;
        finish();
    }

  private:
    void take() {
        auto& listing = till_.reportEngine.listing;
        // The record is copied into the listing state, and the list methods work on that copy.
        listing.listingLogRecord = till_.reportEngine.journalLogRecord;
        const core::LogRecord& record = listing.listingLogRecord;
        const std::string_view type = record.recordType.view();
        switch (number_) {
            case kByColumn:
                if (type == "A" || type == "N") listByColumn(record);
                break;
            case kOtherMethods:
                if (type == "A" && record.attribute == kind::kOtherMethod &&
                    record.documentText.view().starts_with("VM"))
                    listOtherMethod(record);
                break;
            case kAccountPayments:
                if (type == "A" && record.accountEventKind == kAccountPayment)
                    listAccountEvent(record);
                break;
            // Any other number is treated as 115.
            default:
                if (type == "A" && record.accountEventKind == kAccountCharge)
                    listAccountEvent(record);
                break;
        }
    }

    void listByColumn(const core::LogRecord& record) {
        const PaymentColumns columns = paymentColumnsOf(record);
        add(columns, tillOf(record));
        std::string text = voucherLead(record);
        text.reserve(engine::kReportLineWidth);
        text += ' ';
        text += core::formatTime(record.eventTime);
        appendPaymentColumns(text, columns);
        engine::writeReportLine(till_, text);
    }

    void add(const PaymentColumns& columns, int till) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            grand_[c] += columns[c];
            // Till -1 has no slot, so its amounts reach the grand total alone.
            if (till >= 0) tills_[static_cast<std::size_t>(till)][c] += columns[c];
        }
    }

    void listOtherMethod(const core::LogRecord& record) {
        readListingParty(till_, record.keyRecordNumber);
        // The two fields are joined before trimming because a method name may run from one into
        // the other: "VM=LAH" and "JA KORTTI" give "=LAHJA KORTTI".
        std::string method = platform::trim(std::string(record.documentText.view().substr(2)) +
                                            record.itemCode.str());
        // Leading equals signs go after the blanks, so "  ==LOUNAS" becomes "LOUNAS". A text of
        // nothing but equals signs becomes empty.
        method.erase(0, method.find_first_not_of('='));
        PaymentColumns columns{};
        // The amount goes through the same totals as report 6, which is why finish() takes the sum
        // of this report from column 2.
        columns[2] = record.amount4;
        add(columns, tillOf(record));
        ++listed_;
        engine::writeReportLine(
            till_, voucherLead(record) + "  " + formatPaymentPartyColumns(till_) + " " +
                       core::padRight(method, 20) + core::formatAmount(record.amount4, 10));
    }

    void listAccountEvent(const core::LogRecord& record) {
        if (number_ == kAccountPayments) {
            const double day = std::floor(record.eventTime);
            // The subtotal of the day that ended has to be written before this record is added and
            // its row written. Only a change of day is noticed, so a day gets one subtotal as long
            // as its records come together.
            if (previousDay_ > 0 && day != std::floor(previousDay_)) writeDayTotal();
            previousDay_ = record.eventTime;
            dayTotal_ += record.amount2;
        }
        readListingParty(till_, record.keyRecordNumber);
        listTotal_ += record.amount2;
        engine::writeReportLine(
            till_, voucherMark(record) + " " + core::formatDateLong(record.eventTime) + "    " +
                       formatPaymentPartyColumns(till_) + "   " + kindText(record) +
                       core::formatAmount(record.amount2, 14));
    }

    void writeDayTotal() {
        // The 84 blanks put the subtotal under the amounts: a row has 7 + 1 + 10 + 4 + 40 + 3 + 19
        // = 84 characters before its own amount of 14.
        engine::writeReportLine(till_, std::string(84, ' ') + core::formatAmount(dayTotal_, 14));
        engine::writeReportLine(till_, run_.blankLine);
        dayTotal_ = Currency{};
    }

    // What the record was paid by (99) or charged to (115), in 19.
    std::string kindText(const core::LogRecord& record) const {
        const int16_t paidBy = record.attribute;
        std::string text;
        // In report 99 a kind without words, such as 5, leaves the column blank; report 115 prints
        // the number of such a kind instead.
        if (number_ == kAccountPayments) {
            if (paidBy == kind::kCash) {
                text = "KÄTEINEN"_w;
            } else if (paidBy == kind::kOtherMethod || paidBy == kind::kReferencePayment) {
                text = methodText(record);
            } else if (paidBy == kind::kBankCardTerminal || paidBy == 10 || paidBy == 19) {
                text = "PANKKIKORTTI";
            } else if (paidBy == 9 || paidBy == 20 || paidBy == 29) {
                text = "PANKKILUOTTOKORTTI ";
            } else if (paidBy == kind::kCreditCardTerminal || paidBy == 30 || paidBy == 39) {
                text = "LUOTTOKORTTI";
            }
        } else if (paidBy == kind::kCollectiveInvoice) {
            text = "LASKUUN (K)";
        } else if (paidBy == kind::kSalesAccount) {
            text = "MYYNTITILIIN";
        } else if (paidBy == kind::kInvoice) {
            text = "LASKUUN " + methodText(record);
        } else {
            text = std::to_string(paidBy);
        }
        // A longer text is cut to the column: "LASKUUN L-77  INVOICE" ends at "INVOI".
        return core::padRight(text, 19);
    }

    void finish() {
        // No later record follows to close the last day, so its subtotal is written here. With no
        // payment listed previousDay_ is still 0 and none is written.
        if (number_ == kAccountPayments && previousDay_ > 0) writeDayTotal();
        engine::writeReportLine(till_, run_.blankLine);
        engine::writeReportLine(till_, run_.ruleLine);
        switch (number_) {
            case kByColumn:
                writeColumnTotal("TOSITTEET YHTEENSÄ"_w, grand_);
                break;
            case kOtherMethods:
                engine::writeReportLine(
                    till_, core::padRight(
                               "VM TOSITTEET YHTEENSÄ "_w + std::to_string(listed_) + " KPL", 85) +
                               core::formatAmount(grand_[2], 13));
                break;
            case kAccountPayments:
                // 20 characters of words and 65 blanks make 85, and the amount of 13 then ends in
                // column 98, where the amounts of the rows end. The 21 characters and 64 blanks of
                // report 115 do the same.
                engine::writeReportLine(till_, "SUORITUKSET YHTEENSÄ"_w + std::string(65, ' ') +
                                                   core::formatAmount(listTotal_, 13));
                break;
            default:
                engine::writeReportLine(till_, "MYYNTITILIIN YHTEENSÄ"_w + std::string(64, ' ') +
                                                   core::formatAmount(listTotal_, 13));
                break;
        }
        engine::writeReportLine(till_, run_.doubleRuleLine);
        if (number_ == kAccountPayments || number_ == kAccountCharges) return;
        engine::writeReportLine(till_, run_.blankLine);
        engine::writeReportLine(till_, run_.blankLine);
        if (number_ != kByColumn) return;
        for (int till = 1; till <= kLastListedTill; ++till) {
            const PaymentColumns& columns = tills_[static_cast<std::size_t>(till)];
            Currency magnitudes;
            // Magnitudes are added rather than the amounts, so a till with 17.00 in one column and
            // -17.00 in another is still listed.
            for (const Currency amount : columns) magnitudes += platform::magnitude(amount);
            if (magnitudes == Currency{}) continue;
            char title[24];
            std::snprintf(title, sizeof title, "KASSA %02d  ", till);
            // "KASSA 03  " has 10 characters and the word 8, the same 18 as the words of the grand
            // total, so the columns line up.
            writeColumnTotal(title + "YHTEENSÄ"_w, columns);
        }
    }

    // The words (18), the sum of the columns (16) and the columns.
    void writeColumnTotal(const std::string& words, const PaymentColumns& columns) {
        std::string text = words;
        core::appendAmount(text, paymentColumnsSum(columns), 16);
        appendPaymentColumns(text, columns);
        engine::writeReportLine(till_, text);
    }

    core::Till& till_;
    engine::ReportRunState& run_;
    const int16_t number_;
    PaymentColumns grand_{};
    // Indexed by the till number that tillOf gives.
    std::array<PaymentColumns, kTillCount> tills_{};
    int32_t listed_ = 0;
    // Sum of amount2 over the rows of 99 or 115; the other two reports total in grand_.
    Currency listTotal_;
    Currency dayTotal_;
    // Event time of the last payment listed, time of day included, hence the floor when days are
    // compared; 0 means none yet.
    double previousDay_ = 0;
};

}  // namespace

bool isVoucherListing(int16_t reportNumber) {
    return reportNumber == kByColumn || reportNumber == kAccountPayments ||
           reportNumber == kAccountCharges || reportNumber == kOtherMethods;
}

// Ask isVoucherListing first, since a number it does not know would run as report 115.
void runVoucherListing(core::Till& till, int16_t reportNumber) {
    VoucherListing(till, reportNumber).produce();
}

}  // namespace reports
