#include "products/serial_number_dialogs.h"

#include "core/till.h"
#include "core/window_views.h"

namespace products {
namespace {

void unloadWhenLoaded(ui::Form* dialog) {
    if (dialog != nullptr && dialog->isLoaded()) dialog->unload();
}

}  // namespace

void discardGoodsReceiptSerials(const core::Till& till) {
    unloadWhenLoaded(core::existingWindow<GoodsReceiptSerialDialog>(till));
}

void discardInventorySerials(const core::Till& till) {
    unloadWhenLoaded(core::existingWindow<InventorySerialDialog>(till));
}

}  // namespace products
