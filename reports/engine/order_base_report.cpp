/*
 * Prints the order base reports from the work file DALMO.tmp, which holds sale lines. Each record
 * is joined with its product from the snapshot, laid out in one of three forms and put to the row
 * conditions; a line that passes is written and its sums go to its group. A change of key between
 * neighbouring records closes the group into the grand total, so the file must arrive in group
 * order. After the last record the closing lines are written and the file is deleted.
 */
#include "reports/engine/order_base_report.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/party_columns.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"
#include "sale/sale_line_record.h"

namespace reports::engine {

namespace {

using namespace platform::literals;
using platform::Currency;
using sale::SaleLineRecord;

constexpr std::size_t kBaseCodeWidth = 13;
constexpr std::size_t kBaseNameWidth = 25;
constexpr std::size_t kRowSearchLead = 57;
constexpr std::size_t kSupplierTextWidth = 25;
constexpr int kAverageDecimals = 2;
// Seven characters, the width marginPercent gives its figure, so the column holds when there is no
// percentage.
const std::string kBaseNoPercent = "    @.@";

enum class BaseLayout { documents, supplierGroups, orderLines };

// A number other than 89 and 90 gets the documents layout, 77 and 91 among them.
BaseLayout baseLayout(int16_t number) {
    if (number == 89) return BaseLayout::supplierGroups;
    if (number == 90) return BaseLayout::orderLines;
    return BaseLayout::documents;
}

// What the group and the report sum; their meaning by report: 77 and 91 quantity, unit price x
// quantity, line total, margin; 89 value, stock, quantity, alert limit; 90 value.
struct BaseSums {
    Currency s1, s2, s3, s4;

    BaseSums& operator+=(const BaseSums& other) {
        s1 += other.s1;
        s2 += other.s2;
        s3 += other.s3;
        s4 += other.s4;
        return *this;
    }
};

// A sum of quantities of 0 gives an average of 0.00.
Currency baseAverage(Currency total, Currency quantity) {
    if (quantity == Currency{}) return Currency{};
    return platform::quotientShown(total, quantity, kAverageDecimals);
}

// Callers give the plain column width; the negative sign that asks formatAmount for this form is
// added here.
std::string generalIn(Currency value, int16_t width) {
    return core::formatAmount(value, static_cast<int16_t>(-width));
}

std::string wholeIn(Currency value, int16_t width) {
    return core::formatIntegerOrGroupedAmount(value, width);
}

// A total of zero cannot be divided by, so the placeholder is shown whatever the margin is.
std::string marginPercent(Currency margin, Currency total) {
    if (total == Currency{}) return kBaseNoPercent;
    return core::formatGroupedOrOneDecimal(platform::percentOfShown(margin, total, 1), -7);
}

std::string nameColumns(const products::ProductRecord& product) {
    return core::padRight(product.code.view(), kBaseCodeWidth) + " " +
           core::padRight(product.name.view(), kBaseNameWidth);
}

// The party columns as a line shows them: the first 13, a blank and characters 16-40.
std::string partyShown(const std::string& columns) {
    // Expects the full 40 characters: substr throws when fewer than 15 are there. Characters 14
    // and 15 give way to one blank, which makes 39 columns, as wide as nameColumns.
    return columns.substr(0, kBaseCodeWidth) + " " + columns.substr(15, kBaseNameWidth);
}

// One object serves one run: the layout is fixed when it is built, and the sums and the key caches
// start empty.
class OrderBaseReport {
  public:
    explicit OrderBaseReport(core::Till& till)
        : till_(till),
          engine_(till.reportEngine),
          run_(till.reportEngine.run),
          layout_(baseLayout(till.reportEngine.run.reportNumber)) {}

    void run() {
        const std::string path = till_.workFolder + "DALMO.tmp";
        if (!platform::fileExists(path)) return;
        {
            // The file and its reader live in this inner block so that they are gone before the
            // delete below. The returns inside it, for an empty file or a stopped run, leave the
            // file in place.
            const platform::File file =
                platform::File::open(path, platform::Access::Read, platform::Share::DenyNone);
            const int32_t count = core::recordCount(file, SaleLineRecord::kSize);
            if (count == 0) return;
            // Loaded before the first line is taken, since productOf reads from the snapshot.
            engine_.productSnapshot.load(till_);
            run_.progressExpected = count;
            run_.progressCount = 0;
            core::RecordReader<SaleLineRecord> lines(file, 1, count);
            SaleLineRecord line;
            int32_t position = 0;
            while (lines.next(line, position)) {
                if (!advanceProgress(till_)) return;
                // At position 1 previous_ holds no line yet, so there is nothing to compare with.
                if (position > 1 && groupChanges(line)) closeGroup();
                takeLine(line);
            }
            // Order lines form no groups, so the whole report has gathered in group_ and is added
            // here. In the other layouts the last group is still open, as no further line comes to
            // close it.
            if (layout_ == BaseLayout::orderLines) {
                writeReportLine(till_, run_.blankLine);
                grand_ += group_;
            } else {
                closeGroup();
            }
            // s1 is the quantity in 77 and 91 and the value in 89 and 90. When it comes to zero,
            // because no line was printed or the amounts cancel out, the report ends with the
            // double rule alone.
            if (grand_.s1 != Currency{}) {
                writeReportLine(till_, run_.doubleRuleLine);
                writeReportLine(till_, totalLine());
            }
            writeReportLine(till_, run_.doubleRuleLine);
        }
        platform::deleteFile(path);
    }

  private:
    // Compares with the line just before and no further back: item codes A, A, B, A make three
    // groups.
    bool groupChanges(const SaleLineRecord& line) const {
        switch (layout_) {
            case BaseLayout::documents:
                return line.itemCode != previous_.itemCode;
            case BaseLayout::supplierGroups:
                return line.benefitKeyRecord != previous_.benefitKeyRecord;
            case BaseLayout::orderLines:
                break;
        }
        return false;
    }

    // Runs before the next line is taken: product_ and previous_ are still the group's.
    // A group with a printed line ends with a rule, its line and an empty line; the sums are its
    // printed lines' alone, so a group of hidden lines writes nothing and adds nothing.
    void closeGroup() {
        if (groupPrinted_) {
            writeReportLine(till_, run_.ruleLine);
            writeReportLine(till_, groupLine());
            writeReportLine(till_, run_.blankLine);
        }
        grand_ += group_;
        group_ = {};
        groupPrinted_ = false;
    }

    void takeLine(const SaleLineRecord& line) {
        // Set before the row conditions are asked, so a hidden line counts as the previous one too
        // and can open a new group.
        previous_ = line;
        product_ = productOf(line.itemCode);
        BaseSums sums;
        std::string detail;
        std::string searched;
        switch (layout_) {
            case BaseLayout::documents:
                detail = documentLine(line, sums);
                break;
            case BaseLayout::supplierGroups:
                detail = supplierLine(line, sums);
                break;
            case BaseLayout::orderLines:
                detail = orderLine(line, sums, searched);
                break;
        }
        // For order lines the searched text is the supplier's, filled in by orderLine; the other
        // layouts search the start of the row with the product's whole code and name after it.
        if (layout_ != BaseLayout::orderLines) {
            searched = detail.substr(0, kRowSearchLead) + std::string(product_.code.view()) +
                       std::string(product_.name.view());
        }
        // Set again for each line, as a line hidden before would otherwise leave its flag behind.
        // A flag of zero or less after the conditions keeps the line out of the report and out of
        // the sums.
        run_.rowPrintFlag = 1;
        run_.lineText = searched;
        applyRowConditions(till_);
        if (run_.rowPrintFlag <= 0) return;
        writeReportLine(till_, detail);
        group_ += sums;
        groupPrinted_ = true;
    }

    std::string documentLine(const SaleLineRecord& line, BaseSums& sums) {
        // The cost is the product's average price in the snapshot, not a price from the line. With
        // quantity 3, unit price 6, line total 20 and average price 4, the margin is 20 - 12 = 8
        // and the sums are 3, 18, 20 and 8. A code the index lacks has no average price, so its
        // whole line total counts as margin.
        const Currency margin =
            line.lineTotal - platform::times(product_.averagePrice, line.quantity);
        sums = {line.quantity, platform::times(line.unitPrice, line.quantity), line.lineTotal,
                margin};
        // The fields fill 98 columns, with the quantity ending at column 60. groupLine and
        // totalLine repeat these positions, so a width changed here must change there too.
        return partyShown(partyColumns(line.benefitKeyRecord)) + " " +
               core::padRight(platform::left(line.lineText.view(), 11), 11) +
               generalIn(line.quantity, 9) + core::formatAmount(line.unitPrice, 10) +
               wholeIn(line.lineTotal, 11) + wholeIn(margin, 10) +
               marginPercent(margin, line.lineTotal);
    }

    std::string supplierLine(const SaleLineRecord& line, BaseSums& sums) {
        const Currency value = platform::times(line.quantity, line.unitPrice);
        const Currency alert = Currency::fromUnits(product_.alertLimit);
        // The order of the slots matters: supplierFigures picks them by position for the group and
        // total lines.
        sums = {value, product_.stockQuantity, line.quantity, alert};
        return nameColumns(product_) + " " +
               core::padRight(platform::left(line.lineText.view(), kBaseCodeWidth),
                              kBaseCodeWidth) +
               generalIn(alert, 8) + generalIn(product_.stockQuantity, 8) +
               generalIn(line.quantity, 8) + core::formatAmount(line.unitPrice, 10) +
               core::formatAmount(value, 11);
    }

    std::string orderLine(const SaleLineRecord& line, BaseSums& sums, std::string& supplier) {
        const Currency value = platform::times(line.quantity, line.unitPrice);
        sums = {value, {}, {}, {}};
        // The caller searches the supplier text as returned, while the row has room for its first
        // 21 characters.
        supplier = supplierText(product_.supplierKeyRecord);
        return nameColumns(product_) + " " + groupCode(product_.groupKeyRecord) + " " +
               platform::left(supplier, 21) + " " +
               core::padRight(platform::left(line.lineText.view(), 4), 4) +
               generalIn(line.quantity, 8) + core::formatAmount(line.unitPrice, 10) +
               core::formatAmount(value, 11);
    }

    std::string groupLine() {
        if (layout_ == BaseLayout::supplierGroups) {
            // The 14 blanks cover the separating blank and the 13 columns of line text in a detail
            // row: 39 + 14 = 53, so the figures start at column 54.
            return partyShown(partyColumns(previous_.benefitKeyRecord)) + std::string(14, ' ') +
                   supplierFigures(group_);
        }
        // A width of 21 spans the blank, the 11 columns of line text and the 9 of quantity in a
        // detail row, so the sum ends at column 60 under the quantities.
        return nameColumns(product_) + generalIn(group_.s1, 21) + documentFigures(group_);
    }

    std::string totalLine() const {
        // The label is 21 characters long, and the paddings below count on it: 21 + 39 = 60 for
        // documents, 21 + 32 = 53 for supplier groups and 21 + 66 = 87 for order lines.
        const std::string label = "TILAUSKANTA YHTEENSÄ "_w;
        switch (layout_) {
            case BaseLayout::documents:
                return label + generalIn(grand_.s1, 39) + documentFigures(grand_);
            case BaseLayout::supplierGroups:
                return label + std::string(32, ' ') + supplierFigures(grand_);
            case BaseLayout::orderLines:
                break;
        }
        return label + std::string(66, ' ') + core::formatAmount(grand_.s1, 11);
    }

    // Columns 61-98 of a group or total line of 77 and 91.
    static std::string documentFigures(const BaseSums& sums) {
        // The average price is weighted by quantity: 1 at 10 and 3 at 6 give 28 / 4 = 7.00. The
        // percentage likewise comes from the summed margin and total, not from the lines' own
        // percentages.
        return core::formatAmount(baseAverage(sums.s2, sums.s1), 10) + wholeIn(sums.s3, 11) +
               wholeIn(sums.s4, 10) + marginPercent(sums.s4, sums.s3);
    }

    // Columns 54-98 of a group or total line of 89.
    static std::string supplierFigures(const BaseSums& sums) {
        // Printed out of slot order to fall under supplierLine's columns: alert limit, stock,
        // quantity, average price, value. Lines of 2 at 10 and 8 at 5 give a value of 60 over a
        // quantity of 10, an average of 6.00.
        return generalIn(sums.s4, 8) + generalIn(sums.s2, 8) + generalIn(sums.s3, 8) +
               core::formatAmount(baseAverage(sums.s1, sums.s3), 10) +
               core::formatAmount(sums.s1, 11);
    }

    // The product of the line as the register has it now; a code the item index lacks shows
    // itself with a name of dots and no stock, alert limit or price.
    products::ProductRecord productOf(const platform::FixedString<13>& code) {
        products::ProductRecord product;
        if (!engine_.productSnapshot.read(code, product)) {
            product = products::ProductRecord{};
            product.code = code;
            product.name = std::string(kBaseNameWidth, '.');
        }
        return product;
    }

    std::optional<core::KeyRecord> keyRecord(int32_t number) {
        if (number < 1) return std::nullopt;
        return core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot), number);
    }

    // The 40 party columns of a key record number: a number of 0 or past the key file names the
    // empty party.
    const std::string& partyColumns(int32_t number) {
        const auto [at, added] = parties_.try_emplace(number);
        if (added) {
            // formatPartyColumns is handed just the till, so the key must be in the engine's
            // shared record before the call. That record changes when a party is first met; after
            // a repeat it still holds some earlier key.
            core::KeyRecord& key = engine_.journalKeyRecord;
            key = keyRecord(number).value_or(core::KeyRecord{});
            at->second = formatPartyColumns(till_);
        }
        return at->second;
    }

    // The first two characters of the group's key without its type letter.
    std::string groupCode(int32_t number) {
        // The two blanks stay for a number below 1, and a key that cannot be read is padded to the
        // same two.
        const auto [at, added] = groups_.try_emplace(number, "  ");
        if (added && number >= 1) {
            const auto key = keyRecord(number);
            const std::string code = key ? std::string(key->key.view().substr(1)) : std::string();
            at->second = core::padRight(platform::left(code, 2), 2);
        }
        return at->second;
    }

    // The first line of the supplier's information, or its key without the type letter when
    // that line is blank.
    const std::string& supplierText(int32_t number) {
        const auto [at, added] =
            suppliers_.try_emplace(number, std::string(kSupplierTextWidth, ' '));
        if (added && number >= 1) {
            const auto info = core::readRecord<customers::KeyInfoRecord>(
                till_.files.at(core::kKeyInfoSlot), number);
            const std::string_view text = info ? info->infoText.view() : std::string_view();
            // Without a line break find gives npos, and substr then takes the whole text.
            std::string first(text.substr(0, text.find("\r\n")));
            // Trimming serves the test alone: a text that is not blank keeps its leading blanks.
            // With neither text nor key the supplier shows as blanks.
            if (platform::trim(first).empty()) {
                const auto key = keyRecord(number);
                first = key ? std::string(key->key.view().substr(1)) : std::string();
            }
            at->second = core::padRight(first, kSupplierTextWidth);
        }
        return at->second;
    }

    core::Till& till_;
    ReportEngineState& engine_;
    ReportRunState& run_;
    const BaseLayout layout_;
    // The line last taken, printed or not; its key decides whether the next line opens a group,
    // and its party names the group line of 89.
    SaleLineRecord previous_;
    products::ProductRecord product_;
    BaseSums group_;
    BaseSums grand_;
    bool groupPrinted_ = false;
    // Texts by key record number, kept for the run so that a repeated key is not read again.
    // Numbers without a record are kept as well.
    std::unordered_map<int32_t, std::string> parties_;
    std::unordered_map<int32_t, std::string> groups_;
    std::unordered_map<int32_t, std::string> suppliers_;
};

}  // namespace

void runOrderBaseReport(core::Till& till) {
    OrderBaseReport(till).run();
}

}  // namespace reports::engine
