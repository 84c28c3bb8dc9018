#include "products/store_stocks.h"

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/store_stocks_dialog.h"

namespace products {

namespace {

// The field leave checks of the windows stand aside while the dialog is shown, also when it
// ends by an exception.
class StoreStocksShowing {
  public:
    explicit StoreStocksShowing(core::Till& till) : till_(till) { till_.dialogOpenFlag = -1; }
    ~StoreStocksShowing() { till_.dialogOpenFlag = 0; }
    StoreStocksShowing(const StoreStocksShowing&) = delete;
    StoreStocksShowing& operator=(const StoreStocksShowing&) = delete;

  private:
    core::Till& till_;
};

}  // namespace

void showStoreStocks(core::Till& till, const std::string& code) {
    if (platform::trim(code).empty()) return;
    if (!platform::fileExists(till.dataFolder + "Varasto.Lst")) return;
    StoreStocksDialog& dialog = till.app->form<StoreStocksDialog>(till);
    if (!dialog.isLoaded()) dialog.load();
    dialog.setTag(code);
    dialog.haemuut();
    const StoreStocksShowing showing(till);
    dialog.showModal();
}

}  // namespace products
