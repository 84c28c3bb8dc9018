/*
 * Opens the store-stock dialog for a code with its lines filled before it appears, and leaves
 * without creating the dialog when the code is blank or Varasto.Lst is absent.
 */
#include "products/store_stocks.h"

#include "core/hot_key_dialog.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/store_stocks_dialog.h"

namespace products {

bool showStoreStocks(core::Till& till, const std::string& code) {
    if (platform::trim(code).empty()) return false;
    if (!platform::fileExists(till.dataFolder + "Varasto.Lst")) return false;
    StoreStocksDialog& dialog = till.app->form<StoreStocksDialog>(till);
    // Loading clears productCode in design(), so it has to come before the code is set.
    if (!dialog.isLoaded()) dialog.load();
    dialog.productCode = code;
    dialog.haemuut();
    // Lives until the function returns, so it covers the whole modal showing.
    const core::HotKeyDialog showing(till);
    dialog.showModal();
    return true;
}

}  // namespace products
