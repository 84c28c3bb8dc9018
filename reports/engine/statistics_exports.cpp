/*
 * Builds the tab-separated lines that certain statistics write to a file next to the report. The
 * report number picks the file name in the constructor, the add methods turn the current aggregate
 * or a party's key record into one line each, and put finishes the file once all lines are added.
 * Figures are formatted with a point and then converted to the desktop's decimal sign.
 */
#include "reports/engine/statistics_exports.h"

#include "core/amount_format.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/register_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/statistics_lines.h"

namespace reports::engine {

namespace {

// The empty name stands for a report without an export, and writesStatisticsExport tests for just
// that, so a new export needs its number here.
const char* statisticsExportName(int16_t reportNumber) {
    switch (reportNumber) {
        case 71:
            return "ASI-TIE.DAT";
        case 72:
            return "TOI-TIE.DAT";
        case 83:
            return "ASI-BON.DAT";
        case 144:
            return "ZAD.DAT";
        default:
            return "";
    }
}

// Right-aligned in the width and never cut: a large purchase keeps every digit.
std::string exportAmountField(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

bool writesStatisticsExport(int16_t reportNumber) {
    return *statisticsExportName(reportNumber) != '\0';
}

namespace {

// The decimal points of `out` from `from` on as the desktop writes them.
void toSystemNumbers(const core::Till& till, std::string& out, std::size_t from) {
    for (std::size_t at = from; at < out.size(); ++at) {
        if (out[at] == '.') out[at] = till.systemDecimalSeparator;
    }
}

}  // namespace

std::string generalSystemNumber(const core::Till& till, platform::Currency value) {
    std::string text = core::formatAmount(value, 100);
    toSystemNumbers(till, text, 0);
    return text;
}

std::string twoDecimalSystemNumber(const core::Till& till, platform::Currency value) {
    std::string text = core::formatTwoDecimals(value);
    toSystemNumbers(till, text, 0);
    return text;
}

StatisticsExport::StatisticsExport(core::Till& till, int16_t reportNumber)
    : till_(till),
      path_(till.workFolder + statisticsExportName(reportNumber)),
      file_(till, path_) {}

void StatisticsExport::addParty(int32_t keyRecordNumber) {
    file_.add(formatPartyExportLine(till_, keyRecordNumber));
}

void StatisticsExport::addBonus(int32_t keyRecordNumber) {
    const platform::Currency purchases = till_.reportEngine.currentAggregate.netValue;
    const std::string figures =
        "EUR\t" + exportAmountField(twoDecimalSystemNumber(till_, purchases), 10) + "\t" +
        exportAmountField(
            twoDecimalSystemNumber(till_, customerBonusOf(till_.reportEngine.run, purchases)), 10) +
        "\t";
    const auto key =
        core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot), keyRecordNumber);
    // The key's first character is not part of the code. When the key record cannot be read the
    // code is left empty, and the line is still written.
    const std::string code = key ? platform::trim(key->key.view().substr(1)) : std::string();
    file_.add(formatPartyAddressFields(till_, keyRecordNumber) +
              generalSystemNumber(till_, till_.reportEngine.run.bonusPercent) + "\t" + figures +
              figures + code + "\r\n");
}

void StatisticsExport::addProductSales(std::string_view names) {
    const auto& aggregate = till_.reportEngine.currentAggregate;
    // Every product sold is a line: laid into the room the export keeps.
    line_.assign(names);
    // Marks where the figures begin, so that a point inside a product name such as "1.5 L" is not
    // turned into a decimal sign.
    const std::size_t figures = line_.size();
    core::appendAmount(line_, aggregate.quantity, 100);
    line_.push_back('\t');
    line_.append(core::formatTwoDecimals(aggregate.netValue));
    toSystemNumbers(till_, line_, figures);
    line_.append("\r\n");
    file_.add(line_);
}

std::string StatisticsExport::put() {
    // The file may only be named to the caller once it is in place, so a failed put gives an empty
    // path.
    return file_.put() ? path_ : std::string();
}

}  // namespace reports::engine
