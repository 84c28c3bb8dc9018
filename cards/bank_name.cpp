#include "cards/bank_name.h"

#include "core/menu_window.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"

namespace cards {

std::string lookUpBankName(const core::Till& till, const std::string& code) {
    const auto* menu = core::existingWindow<core::MenuWindow>(till);
    if (menu == nullptr || code.empty()) return {};
    constexpr long kNameColumn = 5;
    const ui::ListBox& banks = menu->L[3];
    for (int row = 0; row < banks.listCount(); ++row) {
        const std::string line = banks.list(row);
        if (line.compare(0, code.size(), code) == 0) {
            return platform::trimRight(platform::mid(line, kNameColumn));
        }
    }
    return {};
}

}  // namespace cards
