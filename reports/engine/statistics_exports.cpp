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

std::string generalSystemNumber(const core::Till& till, platform::Currency value) {
    std::string text = core::formatAmount(value, 100);
    for (char& c : text) {
        if (c == '.') c = till.systemDecimalSeparator;
    }
    return text;
}

std::string twoDecimalSystemNumber(const core::Till& till, platform::Currency value) {
    return core::formatInSystemNumbers(till, value, "0.00");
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
    const std::string code = key ? platform::trim(key->key.view().substr(1)) : std::string();
    file_.add(formatPartyAddressFields(till_, keyRecordNumber) +
              generalSystemNumber(till_, till_.reportEngine.run.bonusPercent) + "\t" + figures +
              figures + code + "\r\n");
}

void StatisticsExport::addProductSales(std::string_view names) {
    const auto& aggregate = till_.reportEngine.currentAggregate;
    file_.add(std::string(names) + generalSystemNumber(till_, aggregate.quantity) + "\t" +
              twoDecimalSystemNumber(till_, aggregate.netValue) + "\r\n");
}

std::string StatisticsExport::put() {
    return file_.put() ? path_ : std::string();
}

}  // namespace reports::engine
