#include "cards/bank_name.h"

#include "core/lookup_list.h"
#include "core/menu_window.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"

namespace cards {

namespace {
constexpr int16_t kBankCodeList = 3;
constexpr int16_t kBankCodeLength = 2;
constexpr long kBankNameColumn = 5;
}  // namespace

std::string lookUpBankName(core::Till& till, const std::string& code) {
    auto* menu = core::existingWindow<core::MenuWindow>(till);
    if (menu == nullptr) return {};
    if (platform::trim(code).empty()) {
        menu->L[kBankCodeList].setListIndex(-1);
        return {};
    }
    if (!core::findInLookupList(till, code, kBankCodeLength, kBankCodeList)) return {};
    return platform::trimRight(platform::mid(menu->L[kBankCodeList].text(), kBankNameColumn));
}

bool isDomesticBankCode(const std::string& code) {
    const std::string kept = platform::trim(code);
    return kept.empty() || (platform::isDigit(kept.front()) && platform::isDigit(kept.back()));
}

}  // namespace cards
