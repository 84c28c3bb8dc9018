#include "products/store_stocks.h"

#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace products {

void showStoreStocks(core::Till& till, const std::string& code) {
    if (platform::trim(code).empty()) return;
    if (!platform::fileExists(platform::resolvePath(till.dataFolder + "Varasto.Lst"))) return;
    core::recordStandInCall(till, "showStoreStocks", code);
}

}  // namespace products
