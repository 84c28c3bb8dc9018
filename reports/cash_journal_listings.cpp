#include "reports/cash_journal_listings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/field_help.h"
#include "core/log_record.h"
#include "core/till.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/kept_figure.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/engine/summary_blocks.h"
#include "reports/line_room.h"
#include "reports/listing_products.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/voucher_lines.h"

namespace reports {

namespace {

using namespace platform::literals;
using platform::Currency;
namespace kind = payment_kind;

constexpr int16_t kCashJournal = 32;
constexpr int16_t kMoneyMovements = 131;
constexpr int16_t kHelpComposingLines = 95;  // "Rivien muodostus "
constexpr int16_t kPendingWidth = 84;
constexpr int16_t kPostingTextWidth = 24;
constexpr std::size_t kSaleNameWidth = 30;

// The posting texts in the report text's own letters, made once.
const std::string kDepositText = "/ KÄTEISPANO KASSAAN"_w;
const std::string kWithdrawalText = "/ KÄTEISOTTO KASSASTA"_w;
const std::string kPaidInCashText = "/ MAKSETTU KÄTEISELLÄ"_w;
const std::string kInCashText = " KÄTEISELLÄ"_w;
const std::string kCashWithdrawalByCard = "VIENTISELITE: KÄTEISNOSTO KORTILLA "_w;
const std::string kRestInCashText = "/ EROTUS KÄTEISENÄ      "_w;
const std::string kPartInCashText = "/ MAKSETTU KÄTEISELLÄ   "_w;

enum class PostingClass : char { none = ' ', card = 'x', closed = 'y', invoice = 'z' };

// The text a journal record holds when it is a "Q" or "T" record.
core::LogTextRecord asJournalTextRecord(const core::LogRecord& record) {
    const auto bytes = platform::encodeRecord(record);
    core::LogTextRecord text;
    platform::decodeRecordInto(bytes, text);
    return text;
}

// The text without its trailing blanks, as a view of it.
std::string_view withoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Lays the product name of a sale line with its extra text into the 30 columns at `field`: a
// final "/" of the name dropped; the extra text behind a blank, its last 30 characters when it
// fills the column, else behind as much of the name as leaves room, a leading " / " then dropped.
void laySaleNameColumn(char* field, std::string_view productName, std::string_view extraText) {
    // Mostly a name without "/" and no extra text: the name's own blanks then fill the column.
    if (extraText.empty() && productName.size() <= kSaleNameWidth &&
        productName.find('/') == std::string_view::npos) {
        std::copy(productName.begin(), productName.end(), field);
        std::fill(field + productName.size(), field + kSaleNameWidth, ' ');
        return;
    }
    std::string_view name = withoutTrailingBlanks(productName);
    if (name.ends_with('/')) name = withoutTrailingBlanks(name.substr(0, name.size() - 1));
    std::array<char, kSaleNameWidth> column;
    column.fill(' ');
    std::size_t used = 0;
    const auto put = [&](std::string_view text) {
        const std::size_t n = std::min(text.size(), kSaleNameWidth - used);
        std::copy_n(text.data(), n, column.data() + used);
        used += n;
    };
    if (extraText.empty()) {
        put(name);
    } else {
        const auto first = extraText.find_first_not_of(' ');
        const std::string_view extra =
            first == std::string_view::npos
                ? std::string_view()
                : extraText.substr(first, extraText.find_last_not_of(' ') - first + 1);
        const std::size_t extraWidth = extra.size() + 1;  // with its blank in front
        if (extraWidth > kSaleNameWidth) {
            put(extra.substr(extra.size() - kSaleNameWidth));
        } else {
            if (extraWidth < kSaleNameWidth) put(name.substr(0, kSaleNameWidth - extraWidth));
            put(" ");
            put(extra);
        }
        const std::string_view laid(column.data(), used);
        if (extraWidth < kSaleNameWidth && laid.starts_with(" / ")) {
            std::copy(column.begin() + 3, column.end(), column.begin());
            std::fill(column.end() - 3, column.end(), ' ');
        }
    }
    std::copy(column.begin(), column.end(), field);
}

// The VAT class of a sale line right-aligned in the 2 columns at `field`: of a longer number its
// last digits.
void layVatColumn(char* field, int16_t vat) {
    std::array<char, 8> digits{};
    const char* end = std::to_chars(digits.begin(), digits.end(), vat).ptr;
    const auto length = static_cast<std::size_t>(end - digits.data());
    field[0] = length < 2 ? ' ' : end[-2];
    field[1] = length < 1 ? ' ' : end[-1];
}

class CashJournalListing {
  public:
    CashJournalListing(core::Till& till, int16_t number)
        : till_(till),
          listing_(till.reportEngine.listing),
          run_(till.reportEngine.run),
          number_(number),
          products_(till),
          names_(till, products_),
          texts_(engine::journalFile(till)) {}

    void produce() {
        core::showFieldHelp(till_, kHelpComposingLines);
        if (till_.app != nullptr) reportWindow(till_).refresh();
        run_.progressExpected = engine::selectedEntryCount(till_);
        listing_.listingKeyRecord = {};
        if (!engine::forEachSelectedLine(
                till_, [this](int32_t number, const core::LogRecord& line) { take(number, line); },
                [this](const core::LogRecord& ahead, int distance) {
                    const std::string_view type = ahead.recordType.view();
                    if (distance == engine::kFarAhead && (type == "M" || type == "m"))
                        names_.prefetch(ahead);
                }))
            return;
        finish();
    }

  private:
    // A sale line is read where it was decoded; any other record is copied, as its posting may
    // turn its amounts.
    void take(int32_t number, const core::LogRecord& line) {
        const char type = engine::upperKind(line);
        if (number_ == kMoneyMovements && type != 'N') return;
        if (type == 'Q') {
            writePending();
            const core::LogTextRecord text = asJournalTextRecord(line);
            pending_.put(voucherMark(line) + "-" + text.lineNumber.str() + "   ..            " +
                         text.lineText.str() + "..");
            return;
        }
        readParty(line.keyRecordNumber);
        if (line.recordType.view() == "M" || line.recordType.view() == "m") {
            names_.load(number, line);
            takeSaleLine(line);
        } else {
            listing_.listingLogRecord = line;
            close(listing_.listingLogRecord);
        }
    }

    // The party of a record, read again only when another is named: a year's lines name the
    // same one, or none, line after line.
    void readParty(int32_t keyRecordNumber) {
        const int32_t party = std::max(keyRecordNumber, 0);
        if (partyRead_ && party == partyNumber_) return;
        readListingParty(till_, keyRecordNumber);
        partyRead_ = true;
        partyNumber_ = party;
    }

    void writePending() {
        if (pending_.size() == 0) return;
        engine::writeReportLine(till_, pending_.view());
        pending_.clear();
    }

    void takeSaleLine(const core::LogRecord& line) {
        writePending();
        // Laid where the pending line is kept: a year's journal has a million.
        putVoucherMark(pending_, line);
        pending_.put("   ");
        pending_.put(line.itemCode);
        pending_.put(' ');
        if (char* const field = pending_.field(kSaleNameWidth))
            laySaleNameColumn(field, listing_.listingProduct.name.view(),
                              saleLineExtraText(till_, line, &texts_));
        pending_.put(' ');
        if (line.documentText.view().starts_with('-')) {
            pending_.put("MT");
        } else if (char* const field = pending_.field(2)) {
            layVatColumn(field, line.attribute);
        }
        if (char* const field = pending_.field(10)) {
            quantities_.lay(field, line.amount3.raw(), 10, [&](char* fresh) {
                layListingQuantity(fresh, till_, line.amount3, 10);
            });
        }
        if (char* const field = pending_.field(13)) core::layAmount(field, line.amount2, 13);
        voucherSum_ += platform::times(line.amount2, line.amount3);
    }

    // The closing record of a voucher, a money movement or whatever else the selection holds.
    // An account payment or a collective posting opens the voucher's line, which the record that
    // closes the voucher ("A") writes with its sum; the closed class then. A collective posting
    // is paid by the external invoice from here on.
    PostingClass closeVoucher(const core::LogRecord& record, int16_t& paidBy) {
        PostingClass postingClass = PostingClass::none;
        if (record.accountEventKind == kAccountPayment || paidBy == kind::kCollectivePosting) {
            if (paidBy == kind::kCollectivePosting) paidBy = kind::kInvoiceExternal;
            voucherSum_ = -record.amount2;
            const char* event = std::abs(paidBy) == kind::kInvoiceExternal ? "KOKOOMALASKU ON TEHTY"
                                : paidBy == kind::kReferencePayment ? "VIITESIIRTO ON KIRJATTU"
                                                                    : "SUORITUS ON TEHTY";
            pending_.clear();
            pending_.put(core::padRight(voucherMark(record) + "-001   " + listingKeyName13(till_) +
                                            " MYYNTITILITAPAHTUMA -> " + event,
                                        kPendingWidth));
        }
        if (record.recordType.view() == "A") {
            closingLine_.assign(pending_.view());
            core::appendAmount(closingLine_, voucherSum_, 14);
            engine::writeReportLine(till_, closingLine_);
            postingClass = PostingClass::closed;
        }
        // The sum goes with the lines it summed, written or dropped.
        voucherSum_ = Currency{};
        pending_.clear();
        return postingClass;
    }

    void close(core::LogRecord& record) {
        const bool movement = engine::upperKind(record) == 'N';
        int16_t paidBy = record.attribute;
        // Each record names its own posting and party; nothing of the one before shows on it.
        std::string postingText;
        PostingClass postingClass = closeVoucher(record, paidBy);
        const std::string method = methodText(record);
        if (isReadCardKind(paidBy)) {
            if (movement) writeCardLine(record);
            postingText = "/ " + method;
            postingClass = PostingClass::card;
        } else if (paidBy == kind::kOtherMethod || paidBy == kind::kReferencePayment) {
            postingText = "/ " + method;
        } else if (paidBy == kind::kCash) {
            postingText = cashText(record, movement);
        } else if (paidBy == kind::kInvoiceExternal || paidBy == kind::kInvoiceInternal ||
                   paidBy == kind::kInvoice) {
            postingText = "/ LASKU " + method;
            if (platform::trimRight(postingText) == "/ LASKU") postingText = "/ RESKONTRA";
            postingClass = PostingClass::invoice;
        } else if (paidBy == kind::kCollectiveInvoice) {
            postingText = "/ KOKOOMALASKUTUKSEEN ";
            postingClass = PostingClass::invoice;
        } else if (paidBy == kind::kSalesAccount) {
            postingText = "/ MYYNTITILIIN ";
            postingClass = PostingClass::invoice;
        } else if (paidBy == kind::kBankCardTerminal || paidBy == kind::kCreditCardTerminal) {
            if (movement) writeCardLine(record);
            postingText = !record.itemCode.isBlank()          ? "/ EMV " + record.itemCode.str()
                          : paidBy == kind::kBankCardTerminal ? "/ PK MANKELI"
                                                              : "/ LK MANKELI";
            postingClass = PostingClass::card;
        } else {
            postingText = "/ MAKSUTAPA " + std::to_string(paidBy);
        }
        writePostings(record, core::padRight(postingText, kPostingTextWidth), postingClass);
        engine::writeReportLine(till_, run_.blankLine);
    }

    // The posting text of a cash payment; a cash money movement first writes its own line and
    // turns its amounts to the till's side.
    std::string cashText(core::LogRecord& record, bool movement) {
        if (movement) {
            engine::writeReportLine(
                till_, voucherMark(record) + "-001" + std::string(17, ' ') + "VIENTISELITE: " +
                           core::padRight(platform::upperCase(record.itemCode.view()) +
                                              record.documentText.str(),
                                          19) +
                           std::string(23, ' ') + core::formatAmount(record.amount2, 14));
            record.amount4 = -record.amount4;
            record.amount5 = -record.amount5;
            return record.amount2 <= Currency{} ? kDepositText : kWithdrawalText;
        }
        if (record.amount5 == Currency{} || record.amount5 == record.amount4)
            return kPaidInCashText;
        return ("/ " + platform::trim(core::formatAmount(record.amount5, 14)) + kInCashText)
            .substr(0, 21);
    }

    void writeCardLine(const core::LogRecord& record) {
        const std::string what = record.amount3 == Currency::fromUnits(-1)
                                     ? "VIENTISELITE: OSASUORITUS MAKSUKORTILLA "
                                     : kCashWithdrawalByCard;
        engine::writeReportLine(
            till_, core::padRight(voucherMark(record) + "-001" + std::string(17, ' ') + what,
                                  kPendingWidth) +
                       core::formatAmount(-record.amount4, 14));
    }

    void writePostings(const core::LogRecord& record, const std::string& postingText,
                       PostingClass postingClass) {
        std::string& line = postingLine_;
        line.assign(1, 'M');
        line += record.voucherNumber.view();
        line += " ***   ";
        line += listingKeyName13(till_);
        line += ' ';
        line += record.userCode.view();
        line += '-';
        line += record.tillId.view();
        line += ' ';
        line += dateAndTime(record.eventTime);
        line += "  ";
        const std::size_t headSize = line.size();
        const auto post = [&](std::string_view text, Currency amount) {
            line.resize(headSize);
            line += text;
            line += " ***";
            core::appendAmount(line, amount, 14);
            engine::writeReportLine(till_, line);
        };
        if (postingClass == PostingClass::card && record.amount4 != record.amount5) {
            post(postingText, record.amount5);
            post(kRestInCashText, record.amount4 - record.amount5);
        } else if (postingClass == PostingClass::closed &&
                   platform::magnitude(record.amount5) < platform::magnitude(record.amount4) &&
                   record.amount4 > Currency{}) {
            post(kPartInCashText, record.amount5);
            post("/ EROTUS MAKSUKORTEILLA ", record.amount4 - record.amount5);
        } else {
            post(postingText, record.amount4);
        }
    }

    // "DD.MM.YYYY hh:mm:ss", worked out again only when the time changes: a voucher's records
    // share one.
    const std::string& dateAndTime(double time) {
        if (time != shownTime_ || shownDateAndTime_.empty()) {
            shownTime_ = time;
            shownDateAndTime_ = core::formatDateLong(time) + " " + core::formatTime(time);
        }
        return shownDateAndTime_;
    }

    void finish() {
        engine::writeReportLine(till_, run_.ruleLine);
        const DayTotals& totals = till_.reportEngine.dayTotals;
        if (number_ == kCashJournal) {
            const DayTotalRow& vouchers = totals[DayTotalKind::saleVouchers];
            engine::writeReportLine(
                till_, core::padRight("KASSATOSITTEITA YHTEENSÄ    "_w +
                                          core::formatAmount(vouchers.count, 100) + " KPL",
                                      80) +
                           core::formatAmount(vouchers.amount, 18));
            engine::writeReportLine(till_, run_.doubleRuleLine);
            engine::writeReportLine(till_, run_.blankLine);
            engine::writeReportLine(till_, run_.blankLine);
            engine::writeSummaryBlock(till_, static_cast<int16_t>(engine::SummaryBlock::payments));
            engine::writeReportLine(till_, run_.blankLine);
            engine::writeSummaryBlock(till_, static_cast<int16_t>(engine::SummaryBlock::salesVat));
            return;
        }
        const DayTotalRow& withdrawals = totals[DayTotalKind::cashWithdrawals];
        const DayTotalRow& deposits = totals[DayTotalKind::cashDeposits];
        writeMovementTotal("KASSAAN PANOT YHTEENSÄ"_w, deposits.count, -deposits.amount);
        writeMovementTotal("KASSASTA OTOT YHTEENSÄ"_w, withdrawals.count, -withdrawals.amount);
        engine::writeReportLine(till_, run_.ruleLine);
        writeMovementTotal("SIIRTOVIENNIT YHTEENSÄ"_w, withdrawals.count + deposits.count,
                           -(withdrawals.amount + deposits.amount));
        engine::writeReportLine(till_, run_.doubleRuleLine);
    }

    void writeMovementTotal(const std::string& title, Currency count, Currency amount) {
        engine::writeReportLine(
            till_, core::padRight(
                       title + core::alignRight(core::formatAmount(count, 100), 45) + " KPL", 80) +
                       core::formatAmount(amount, 18));
    }

    core::Till& till_;
    engine::ListingBuffers& listing_;
    engine::ReportRunState& run_;
    const int16_t number_;
    engine::JournalProducts products_;
    ListingNames names_;
    core::RecordCache<core::LogTextRecord> texts_;
    // The line written once the next record shows what becomes of it.
    LineRoom pending_;
    // The quantity laid last: most lines show that of the line before.
    engine::KeptFigure quantities_;
    // A voucher's last line with its sum.
    std::string closingLine_;
    // The party number readParty read last, none below 1.
    bool partyRead_ = false;
    int32_t partyNumber_ = 0;
    // The posting lines of a record, laid down in one string kept for the run.
    std::string postingLine_;
    Currency voucherSum_;
    double shownTime_ = 0;
    std::string shownDateAndTime_;
};

}  // namespace

bool isCashJournalListing(int16_t reportNumber) {
    return reportNumber == kCashJournal || reportNumber == kMoneyMovements;
}

void runCashJournalListing(core::Till& till, int16_t reportNumber) {
    CashJournalListing(till, reportNumber).produce();
}

}  // namespace reports
