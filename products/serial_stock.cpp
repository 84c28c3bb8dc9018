#include "products/serial_stock.h"

#include <vector>

#include "core/write_mode_scope.h"
#include "products/serial_files.h"
#include "ui/list_items.h"

namespace products {

void updateSerialStockAtSale(core::Till& till, int64_t quantity, const std::string& code,
                             const std::string& reference, const std::string& serial) {
    core::WriteModeScope bracket(till);
    // The serials are written back in the order of the sorted lists of the windows (case
    // ignored), the order the dialogs write them in too.
    ui::ListItems working;
    working.setSorted(true);
    for (std::string& listed : readSerialStock(till, code)) working.add(std::move(listed));
    char sign = '-';
    if (quantity < 0) {
        sign = '+';
        working.add(serial);
    } else {
        for (int row = 0; row < working.count(); ++row) {
            if (working.at(row).text == serial) {
                working.remove(row);
                break;
            }
        }
    }
    appendSerialLog(till, code, reference, {{sign, serial}});
    std::vector<std::string> serials;
    serials.reserve(static_cast<std::size_t>(working.count()));
    for (int row = 0; row < working.count(); ++row) serials.push_back(working.at(row).text);
    writeSerialStock(till, code, serials);
    bracket.leave();
}

}  // namespace products
