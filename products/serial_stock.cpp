#include "products/serial_stock.h"

#include <algorithm>
#include <vector>

#include "core/write_mode_scope.h"
#include "products/serial_files.h"
#include "ui/list_items.h"

namespace products {

namespace {

bool listsBefore(const std::string& a, const std::string& b) {
    return ui::compareListText(a, b) < 0;
}

}  // namespace

void updateSerialStockAtSale(core::Till& till, int64_t quantity, const std::string& code,
                             const std::string& reference, const std::string& serial) {
    core::WriteModeScope bracket(till);
    // The serials are written back in the order of the sorted lists of the windows (case
    // ignored, equal ones in the order they came), the order the dialogs write them in too. The
    // file is normally in that order already, so it is sorted only when it is not.
    std::vector<std::string> serials = readSerialStock(till, code);
    if (!std::is_sorted(serials.begin(), serials.end(), listsBefore)) {
        std::stable_sort(serials.begin(), serials.end(), listsBefore);
    }
    char sign = '-';
    if (quantity < 0) {
        sign = '+';
        serials.insert(std::upper_bound(serials.begin(), serials.end(), serial, listsBefore),
                       serial);
    } else if (const auto sold = std::find(serials.begin(), serials.end(), serial);
               sold != serials.end()) {
        serials.erase(sold);
    }
    writeSerialMovements(till, code, serials, reference, {{sign, serial}});
    bracket.commit();
}

}  // namespace products
