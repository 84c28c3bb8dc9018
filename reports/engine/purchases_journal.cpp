#include "reports/engine/purchases_journal.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/day_dates.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/engine/summary_blocks.h"
#include "ui/message_box.h"

namespace reports::engine {

namespace {

using namespace platform::literals;
using platform::Currency;

// The placeholder sales price of a product not yet priced.
constexpr Currency kPlaceholderPrice = Currency::fromRaw(100);
constexpr int32_t kCashPurchase = 1;
constexpr int16_t kQuantityWidth = 8;
constexpr int16_t kValueWidth = 11;
constexpr int16_t kTotalTextWidth = 60;
constexpr int16_t kPartyNameWidth = 25;
constexpr int16_t kReferenceWidth = 47;
// Columns 1 to 12 of a footer: "H", the voucher and " *** ".
constexpr std::size_t kFooterLeadWidth = 12;
constexpr int16_t kHighestVatPercent = 99;

const std::string kNoCashMark(17, ' ');
const std::string kUnknownReference = "TUNTEMATON VY-VIITE";
const std::string kVariantDamageCase = "ZUZEDIZ";

// The plain number, right-aligned: of a longer one its last columns.
std::string quantityText(Currency quantity) {
    return core::alignRight(core::formatAmount(quantity, 100), kQuantityWidth);
}

// The voucher reference of the damage-case footer, from the party's upper-cased address block:
// the text after the first "VY:" (else "VY-", else "VY ") up to the line's end.
std::string voucherReference(const std::string& infoText) {
    for (const char* marker : {"VY:", "VY-", "VY "}) {
        const std::size_t at = infoText.find(marker);
        if (at == std::string::npos) continue;
        const std::size_t from = at + 3;
        const std::size_t end = infoText.find("\r\n", from);
        return "VY:" + infoText.substr(from, end == std::string::npos ? end : end - from);
    }
    return kUnknownReference;
}

class PurchasesJournal {
  public:
    explicit PurchasesJournal(core::Till& till)
        : till_(till),
          engine_(till.reportEngine),
          run_(till.reportEngine.run),
          number_(till.reportEngine.run.reportNumber),
          products_(till) {}

    void produce() {
        start();
        if (!forEachSelectedLine(
                till_, [this] { take(engine_.journalLogRecord); },
                [this](const core::LogRecord& ahead, int distance) {
                    products_.prefetch(ahead, distance);
                }))
            return;
        finish();
    }

  private:
    void start() {
        if (number_ == 2) {
            const std::string costing =
                platform::upperCase(till_.registry.get("Asiakas", "Katelaskenta", ""));
            if (costing == "KYSY" || till_.installationVariant == kVariantDamageCase) {
                useCurrentPurchasePrice_ =
                    till_.boxes.show(" Käytetääkö nykyistä ostohintaa? "_w,
                                     ui::kYesNo + ui::kIconQuestion, " Kysymys") == ui::kAnswerYes;
            }
        }
        if (number_ == 101) engine_.historyLookupOff = 1;
        till_.reportEngine.vatTotals = {};
    }

    void take(core::LogRecord& line) {
        if (number_ == 74) {
            if (line.attribute != kCashPurchase) return;
            const Currency paid = Currency::fromRaw(static_cast<int64_t>(line.link) * 100);
            line.amount2 =
                line.amount3 == Currency{} ? paid : platform::quotient(paid, line.amount3);
        }
        switch (upperKind(line)) {
            case 'V':
                takePriceChange(line);
                break;
            case 'H':
                takeGoodsIn(line);
                break;
            default:
                break;
        }
    }

    // A product's placeholder price replaced by a real one: its stock then is listed as if it
    // had come in, at half today's price. A product the register no longer holds has no
    // versions to compare, and such a change lists nothing.
    void takePriceChange(const core::LogRecord& line) {
        products::ProductRecord current;
        if (!products_.current(line.itemCode, current)) return;
        const Currency currentPrice = current.salesPrice;
        const products::VersionStep step = products_.aroundChange(current, line.eventTime);
        engine_.journalProduct = step.reached;
        const products::ProductRecord& newer = step.newer;
        if (!(newer.salesPrice > kPlaceholderPrice && step.reached.salesPrice == kPlaceholderPrice))
            return;
        quantityTotal_ += newer.stockQuantity;
        const Currency value =
            platform::scaled(platform::times(currentPrice, newer.stockQuantity), 1, 2);
        valueTotal_ += value;
        voucherTotal_ += value;
        std::string text(kFooterLeadWidth, ' ');
        appendEventColumns(text, line);
        text += quantityText(newer.stockQuantity);
        text += core::formatAmount(platform::scaled(currentPrice, 1, 2), kValueWidth);
        writeReportLine(till_, text);
        previousPartyKey_ = newer.supplierKeyRecord;
        std::string footer = voucherFooter();
        footer.replace(0, kFooterLeadWidth, kFooterLeadWidth, ' ');
        writeReportLine(till_, footer);
        writeReportLine(till_, run_.blankLine);
        // The footer closed whatever group was open: its lines are in that total.
        voucherTotal_ = Currency{};
        openVoucher_.reset();
        groupHasLines_ = false;
    }

    void takeGoodsIn(core::LogRecord& line) {
        products::ProductRecord current;
        if (number_ == 113 || number_ == 129) {
            currentSalesPrice_ =
                products_.current(line.itemCode, current) ? current.salesPrice : Currency{};
        }
        if (useCurrentPurchasePrice_) {
            line.amount2 =
                products_.current(line.itemCode, current) ? current.averagePrice : Currency{};
        }
        products_.loadForLogRecord(till_);
        const products::ProductRecord& product = engine_.journalProduct;
        const std::string voucher = line.voucherNumber.str();
        if (openVoucher_ &&
            (voucher != *openVoucher_ || line.keyRecordNumber != previousPartyKey_)) {
            if (groupHasLines_) {
                writeReportLine(till_, voucherFooter());
                writeReportLine(till_, run_.blankLine);
            }
            groupHasLines_ = false;
            voucherTotal_ = Currency{};
        }
        cashMark_ = line.attribute == kCashPurchase ? "  KÄTEISMAKSUOSTO"_w : kNoCashMark;
        previousPartyKey_ = line.keyRecordNumber;
        openVoucher_ = voucher;

        if (number_ == 2 || number_ == 74) {
            const Currency value = platform::times(line.amount2, line.amount3);
            addToVatTable(value, product.vatPercent);
            list(line, value, line.amount2);
        } else if (number_ == 101) {
            const Currency value = platform::times(product.salesPrice, line.amount3);
            valueTotal_ += value;
            list(line, value, product.salesPrice);
        } else if (product.salesPrice != kPlaceholderPrice) {
            const int64_t tenths = number_ == 113 ? 5 : 3;
            const Currency value =
                platform::scaled(platform::times(currentSalesPrice_, line.amount3), tenths, 10);
            valueTotal_ += value;
            list(line, value, platform::scaled(currentSalesPrice_, tenths, 10));
        }
    }

    // A percent outside the table is damage: the line is listed and counted, and its value
    // stays out of the VAT table rather than in a rate it does not have.
    void addToVatTable(Currency value, int16_t percent) {
        if (percent < 0 || percent > kHighestVatPercent) return;
        auto& cell = till_.reportEngine.vatTotals[static_cast<std::size_t>(percent)];
        cell += platform::grossOfVat(value, percent);
    }

    void list(const core::LogRecord& line, Currency value, Currency shownValue) {
        groupHasLines_ = true;
        voucherTotal_ += value;
        quantityTotal_ += line.amount3;
        std::string text;
        text.reserve(kReportLineWidth);
        text += 'H';
        text += line.voucherNumber.view();
        text += '-';
        text += line.lineNumber.view();
        text += ' ';
        appendEventColumns(text, line);
        text += quantityText(line.amount3);
        core::appendAmount(text, shownValue, kValueWidth);
        writeReportLine(till_, text);
    }

    // Seller, till, date, time, code and name, as a goods-in line and a price change share them;
    // laid down in the line being built, a year's goods-in lines being a line each.
    void appendEventColumns(std::string& text, const core::LogRecord& line) {
        text += line.userCode.view();
        text += '-';
        text += line.tillId.view();
        text += ' ';
        appendDateTimeCodeAndName(text, line, engine_.journalProduct.name, dates_);
    }

    // The footer of the open group, from its supplier and total. A supplier the key register
    // does not hold is named by full stops and has no reference.
    std::string voucherFooter() {
        const std::optional<core::KeyRecord>& key = supplierKey(previousPartyKey_);
        if (key) engine_.journalKeyRecord = *key;
        const std::string name = key ? std::string(key->key.view().substr(1, kPartyNameWidth))
                                     : std::string(kPartyNameWidth, '.');
        const std::string lead =
            "H" + core::padRight(openVoucher_.value_or(""), 6) + " *** " + name;
        if (till_.installationVariant != kVariantDamageCase || number_ == 74) {
            return lead + " " + cashMark_ + core::formatAmount(voucherTotal_, 43);
        }
        std::string reference = kUnknownReference;
        if (key) reference = referenceOf(previousPartyKey_);
        return lead + "   " + core::padRight(reference, kReferenceWidth) +
               core::formatAmount(voucherTotal_, kValueWidth);
    }

    // The suppliers are read once in the run: a year's vouchers name the same few again and again.
    const std::optional<core::KeyRecord>& supplierKey(int32_t keyRecordNumber) {
        const auto [at, added] = suppliers_.try_emplace(keyRecordNumber);
        if (added) {
            at->second =
                core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot), keyRecordNumber);
        }
        return at->second;
    }

    std::string referenceOf(int32_t keyRecordNumber) {
        const auto info = core::readRecord<customers::KeyInfoRecord>(
            till_.files.at(core::kKeyInfoSlot), keyRecordNumber);
        if (!info) return kUnknownReference;
        engine_.journalKeyInfo = *info;
        engine_.journalKeyInfo.infoText = platform::upperCase(info->infoText.view());
        return voucherReference(engine_.journalKeyInfo.infoText.str());
    }

    void finish() {
        if (openVoucher_ && groupHasLines_) writeReportLine(till_, voucherFooter());
        writeReportLine(till_, run_.blankLine);
        writeReportLine(till_, run_.ruleLine);
        const auto& totals = till_.reportEngine.dayTotals;
        const DayTotalRow& counted =
            number_ == 74 ? totals[DayTotalKind::cashPurchases] : totals[DayTotalKind::purchases];
        const std::string text = core::padRight(
            "TAPAHTUMIA YHTEENSÄ "_w + std::to_string(counted.count.roundedUnits()) + " KPL",
            kTotalTextWidth);
        if (number_ == 74) {
            writeReportLine(till_, text + core::formatAmount(counted.amount, 38));
        } else {
            const Currency value = number_ == 2 ? counted.amount : valueTotal_;
            writeReportLine(till_, text + core::formatIntegerOrGroupedAmount(quantityTotal_, 27) +
                                       core::formatAmount(value, kValueWidth));
        }
        writeReportLine(till_, run_.doubleRuleLine);
        if (number_ == 2) {
            writeReportLine(till_, run_.blankLine);
            writeSummaryBlock(till_, static_cast<int16_t>(SummaryBlock::purchasesVat));
        }
    }

    core::Till& till_;
    ReportEngineState& engine_;
    ReportRunState& run_;
    const int16_t number_;
    JournalProducts products_;
    core::DayDates dates_;
    std::unordered_map<int32_t, std::optional<core::KeyRecord>> suppliers_;

    bool useCurrentPurchasePrice_ = false;
    // The voucher of the open group; none when no group is open.
    std::optional<std::string> openVoucher_;
    int32_t previousPartyKey_ = 0;
    bool groupHasLines_ = false;
    std::string cashMark_ = kNoCashMark;
    Currency voucherTotal_;
    Currency quantityTotal_;
    Currency valueTotal_;
    Currency currentSalesPrice_;
};

}  // namespace

void runPurchasesJournal(core::Till& till) {
    PurchasesJournal(till).produce();
}

}  // namespace reports::engine
