#include "reports/sale_line_listings.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/day_dates.h"
#include "core/log_record.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/kept_figure.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"
#include "reports/engine/summary_blocks.h"
#include "reports/line_room.h"
#include "reports/listing_products.h"
#include "reports/reports_state.h"

namespace reports {

namespace {

using namespace platform::literals;
using platform::Currency;

constexpr int16_t kAllLines = 1;
constexpr int16_t kWithTexts = 94;
constexpr int16_t kReturnsAndZeroLines = 95;
constexpr int16_t kDiscounts = 142;
constexpr int16_t kReturns = 143;
constexpr int kRowConditionBox = 9;
// The columns up to the product name: where 94 adds its extra text, and what 143 keeps of 142.
constexpr std::size_t kTextLineLead = 74;
constexpr std::size_t kDiscountLead = 66;
constexpr int16_t kPlainTotalAt = 84;
constexpr int16_t kDiscountTotalAt = 76;
const std::string kSeparator = "\xFE";  // þ

// The percent `part` is of `whole`, to one decimal; 0 without a whole.
Currency shownPercentOf(Currency part, Currency whole) {
    return whole > Currency{} ? platform::percentOfShown(part, whole, 1) : Currency{};
}

// A percent "0.0" with the desktop's decimal sign, right-aligned in 8.
std::string percentColumn(const core::Till& till, Currency percent) {
    return core::alignRight(core::formatInSystemNumbers(till, percent, "0.0"), 8);
}

class SaleLineListing {
  public:
    SaleLineListing(core::Till& till, int16_t number)
        : till_(till),
          listing_(till.reportEngine.listing),
          run_(till.reportEngine.run),
          number_(number),
          rowsTicked_(till.reportEngine.limitBoxStates[kRowConditionBox] != 0),
          products_(till),
          names_(till, products_),
          texts_(engine::journalFile(till)) {}

    void produce() {
        run_.progressExpected = engine::selectedEntryCount(till_);
        if (!engine::forEachSelectedLine(
                till_, [this](int32_t record, const core::LogRecord& line) { take(record, line); },
                [this](const core::LogRecord& ahead, int distance) {
                    // Without row conditions a line takes only its product's name.
                    if (rowsTicked_) {
                        products_.prefetch(ahead, distance);
                    } else if (distance == engine::kFarAhead) {
                        names_.prefetch(ahead);
                    }
                }))
            return;
        finish();
    }

  private:
    void take(int32_t record, const core::LogRecord& line) {
        // The row conditions search the product's unit and notes too, of the whole product the
        // listing's line gives; without them the line is read where it was decoded.
        if (rowsTicked_) {
            listing_.listingLogRecord = line;
            loadListingProductForLogRecord(till_, products_);
        } else {
            names_.load(record, line);
        }
        if (number_ == kReturnsAndZeroLines && line.amount3 > Currency{}) return;
        if (number_ == kReturns && line.documentText.view().substr(0, 1) != "-") return;
        const bool withText = number_ == kWithTexts || (rowsTicked_ && number_ == kAllLines);
        const std::string extraText =
            withText ? saleLineExtraText(till_, line, &texts_) : std::string();
        const Currency value = platform::times(line.amount2, line.amount3);
        if (rowsTicked_) {
            // The row conditions see the line before it is written.
            line_.clear();
            compose(line_, line, extraText);
            if (!engine::rowConditionsMet(till_, rowText(line_, extraText),
                                          platform::netOfVat(value, line.attribute)))
                return;
            engine::writeReportLine(till_, line_);
        } else {
            // Laid straight into the report text's gathered lines: a year's lines would
            // otherwise each be laid twice.
            engine::composeReportLine(till_,
                                      [&](std::string& out) { compose(out, line, extraText); });
        }
        ++count_;
        total_ += number_ == kReturns ? -value : value;
        if (number_ == kDiscounts && line.amount1 > Currency{}) {
            discountSum_ += platform::times(line.amount1 - line.amount2, line.amount3);
            listValueSum_ += platform::times(line.amount1, line.amount3);
        }
    }

    // The voucher, line number, seller and date that every layout begins with, and the time
    // after a blank where the layout shows it.
    void layLead(const core::LogRecord& line, bool withTime) {
        putVoucherMark(room_, line);
        room_.put(' ');
        room_.put(line.userCode);
        room_.put(' ');
        // Worked out once a day: a day's lines follow one another.
        if (withTime) {
            room_.put(dates_.shortDateAndTime(line.eventTime));
        } else {
            room_.put(dates_.shortDate(line.eventTime));
        }
    }

    void layProduct() {
        room_.put(listing_.listingProduct.code);
        room_.put(' ');
        room_.put(listing_.listingProduct.name);
    }

    void layQuantity(Currency quantity, std::size_t width) {
        if (char* const field = room_.field(width)) {
            quantities_.lay(field, quantity.raw(), width, [&](char* fresh) {
                layListingQuantity(fresh, till_, quantity, width);
            });
        }
    }

    void layAmount(Currency amount, std::size_t width) {
        if (char* const field = room_.field(width)) core::layAmount(field, amount, width);
    }

    // VAT, quantity and unit price.
    void layFigures(const core::LogRecord& line) {
        layVat(line.attribute);
        layQuantity(line.amount3, 9);
        layAmount(line.amount2, 12);
    }

    // The VAT class right-aligned in 3 columns: of a longer number its last characters.
    void layVat(int16_t vat) {
        constexpr std::size_t kWidth = 3;
        std::array<char, 8> digits{};
        const char* const end = std::to_chars(digits.begin(), digits.end(), vat).ptr;
        const auto length = static_cast<std::size_t>(end - digits.data());
        if (length < kWidth) {
            room_.padTo(room_.size() + kWidth - length);
            room_.put(std::string_view(digits.data(), length));
        } else {
            room_.put(std::string_view(end - kWidth, kWidth));
        }
    }

    // Appends the line's columns to `text`, laid first into the room kept for one line.
    void compose(std::string& text, const core::LogRecord& line, const std::string& extraText) {
        room_.clear();
        layLead(line, number_ != kWithTexts && number_ != kDiscounts && number_ != kReturns);
        switch (number_) {
            case kWithTexts:
                room_.put(' ');
                layProduct();
                // The extra text behind the name without its blanks, cut or blank-padded to the
                // figures' column, all laid where the line is.
                room_.trimRight();
                room_.put(" / ");
                room_.put(extraText);
                room_.padTo(kTextLineLead);
                layFigures(line);
                break;
            case kDiscounts:
            case kReturns:
                room_.put("   ");
                layProduct();
                if (number_ == kReturns) {
                    room_.padTo(kDiscountLead);
                    layQuantity(-line.amount3, 7);
                    layAmount(line.amount2, 11);
                    layAmount(-platform::times(line.amount2, line.amount3), 14);
                    break;
                }
                layFigures(line);
                room_.put(linePercent(shownPercentOf(line.amount1 - line.amount2, line.amount1)));
                break;
            default:
                room_.put("  ");
                layProduct();
                layFigures(line);
                break;
        }
        text += room_.view();
    }

    // A line's percent column, worked out again only when the percent changes: a shop gives
    // few discounts, the same on many lines.
    const std::string& linePercent(Currency percent) {
        if (!shownPercent_ || *shownPercent_ != percent) {
            shownPercent_ = percent;
            shownPercentText_ = percentColumn(till_, percent);
        }
        return shownPercentText_;
    }

    // What the row conditions search: for 1 and 94 the product with the extra text, for the
    // others the line as written.
    std::string rowText(const std::string& written, const std::string& extraText) const {
        if (number_ != kAllLines && number_ != kWithTexts) return written;
        const products::ProductRecord& product = listing_.listingProduct;
        return product.code.str() + kSeparator + product.unit.str() + kSeparator +
               product.name.str() + kSeparator + platform::upperCase(product.notes.view()) +
               platform::upperCase(extraText);
    }

    void finish() {
        engine::writeReportLine(till_, run_.blankLine);
        engine::writeReportLine(till_, run_.ruleLine);
        const std::string words = "TAPAHTUMIA YHTEENSÄ "_w + std::to_string(count_) + " KPL";
        if (number_ == kDiscounts) {
            engine::writeReportLine(
                till_, core::padRight(words, kDiscountTotalAt) + core::formatAmount(total_, 14) +
                           percentColumn(till_, shownPercentOf(discountSum_, listValueSum_)));
        } else {
            engine::writeReportLine(
                till_, core::padRight(words, kPlainTotalAt) + core::formatAmount(total_, 14));
        }
        engine::writeReportLine(till_, run_.doubleRuleLine);
        engine::writeReportLine(till_, run_.blankLine);
        if ((number_ == kAllLines || number_ == kWithTexts) && !rowsTicked_) {
            engine::writeSummaryBlock(till_, static_cast<int16_t>(engine::SummaryBlock::salesVat));
        }
    }

    core::Till& till_;
    engine::ListingBuffers& listing_;
    engine::ReportRunState& run_;
    const int16_t number_;
    const bool rowsTicked_;
    engine::JournalProducts products_;
    ListingNames names_;
    // The lines' extra texts, read a block of the journal at a time.
    core::RecordCache<core::LogTextRecord> texts_;
    int32_t count_ = 0;
    Currency total_;
    Currency discountSum_;
    Currency listValueSum_;
    core::DayDates dates_;
    // The quantity laid last: most lines show that of the line before.
    engine::KeptFigure quantities_;
    std::optional<Currency> shownPercent_;
    std::string shownPercentText_;
    // The line in hand while the row conditions test it.
    std::string line_;
    // Where each line is laid.
    LineRoom room_;
};

}  // namespace

bool isSaleLineListing(int16_t reportNumber) {
    return reportNumber == kAllLines || reportNumber == kWithTexts ||
           reportNumber == kReturnsAndZeroLines || reportNumber == kDiscounts ||
           reportNumber == kReturns;
}

void runSaleLineListing(core::Till& till, int16_t reportNumber) {
    SaleLineListing(till, reportNumber).produce();
}

}  // namespace reports
