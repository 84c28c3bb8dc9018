/*
 * Runs the picking program on the work folder and passes the first list it left to
 * importItemListIntoSale; without a list the sale stays as it was and the code field is made ready
 * again.
 */
#include "sale/item_list_companion.h"

#include <string>
#include <vector>

#include "core/companion_wait.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "sale/stored_documents.h"

namespace sale {

using namespace platform::literals;

namespace {

void backToCodeField(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    w.Tkoodi0.setText("");
    w.Tkoodi0.setEnabled(true);
    w.Tkoodi0.setFocus();
}

}  // namespace

void takeItemListFromCompanion(core::Till& till) {
    if (!core::runReleasingCompanion(till, "ZOZ_Idad.Exe", "§"_w + till.workFolder, "ZOZ_Idad.Ret",
                                     "Tuotteita ei siirretty myyntiin."_w)) {
        backToCodeField(till);
        return;
    }
    // The names come without their folder, so the work folder is put in front again below. An
    // empty result is no error and shows no message here.
    const std::vector<std::string> lists = platform::listFolder(till.workFolder, "*.inv");
    if (lists.empty()) {
        backToCodeField(till);
        return;
    }
    importItemListIntoSale(till, till.workFolder + lists.front());
}

}  // namespace sale
