/*
 * Reads the settings that steer a card settlement batch: whether card payments are settled at all,
 * the run code and the file name. The batch number is only looked up, so a name can be composed
 * repeatedly without using up a number.
 */
#include "cards/settlement_batch.h"

#include <cstdio>

#include "cards/settlement_batch_lines.h"
#include "core/number_series.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr int16_t kCardBatchSeries = 8;
constexpr std::string_view kBatchNumberMark = "XXXX";

}  // namespace

bool cardSettlementInUse(const core::Till& till) {
    const core::SettingsView* settings = core::loaded(core::settingsView(till));
    return settings != nullptr && settings->settlementBankChosen();
}

std::string settlementRunCode(const core::Till& till) {
    const std::string key = "Tilityserä"_w;
    // The presence of the value decides, not its content: a stored but empty value does not fall
    // back to the suffix.
    const std::string value = till.registry.contains("Tilit", key)
                                  ? till.registry.get("Tilit", key)
                                  : std::string(till.bankSettings.identificationSuffix.view());
    return settlementDigits(platform::leadingNumber(value), 3);
}

std::string composeBatchFileName(core::Till& till) {
    // The field while the settings window is loaded, so that the bank page checks the name being
    // typed; the record's copy in a run without it.
    const core::SettingsView* settings = core::loaded(core::settingsView(till));
    const std::string setting = settings != nullptr
                                    ? settings->settlementFileName()
                                    : std::string(till.bankSettings.settlementFile.view());
    // Upper-casing before the search lets a mark typed as "xxxx" be found too.
    std::string name = platform::upperCase(platform::trimRight(setting));
    const std::size_t mark = name.find(kBatchNumberMark);
    if (mark == std::string::npos) return name;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d",
                  static_cast<int>(core::advanceNumberSeries(till, kCardBatchSeries, 0)));
    // Number 42 turns "TILXXXX.DAT" into "TIL0042.DAT"; 12345 is cut to "1234", so the name keeps
    // its length.
    name.replace(mark, kBatchNumberMark.size(),
                 std::string(digits).substr(0, kBatchNumberMark.size()));
    return name;
}

}  // namespace cards
