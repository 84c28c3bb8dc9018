#include "products/product_list_rows.h"

#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "search/search_state.h"
#include "ui/application.h"
#include "ui/text_box.h"

namespace products {

namespace {

constexpr int kCodeWidth = 13;

void pickProductForLine(core::Till& till, ui::TextBox& code, const std::string& row) {
    const std::string text = productRowCode(row);
    code.setText(text);
    if (core::holdFoundItem(till, core::findItemByCode(till, text)) == 0) {
        core::clearEntryFields(till);
        core::enableEntryFields(till, 0);
        // Nothing to show: the code field starts its line afresh.
        till.search.searchPickPending = 0;
    }
    search::makeNext(code, true);
    search::closeRegisterList(till);
    // The closing gives the calling window its focus back, and the code field, finding the pick
    // pending, shows the item in full and moves on to the field that still needs input. Only
    // when the focus came back elsewhere is the code field given it here: a second arrival would
    // find nothing pending and empty the line just shown.
    const ui::Control* back = till.app->activeControl();
    if (back == nullptr || &back->form() != &code.form() || till.search.searchPickPending != 0) {
        code.setFocus();
    }
}

}  // namespace

void previewProductRow(core::Till& till, ui::TextBox& code, const std::string& row) {
    search::notePickPending(till);
    const std::string text = productRowCode(row);
    code.setText(text);
    if (core::holdFoundItem(till, core::findItemByCode(till, text)) > 0) showFoundItem(till);
}

search::RegisterListCaller lineProductListCaller(core::Till& till, ui::TextBox& code,
                                                 const search::CallingField& marks,
                                                 search::CodeFieldReturn back) {
    search::RegisterListCaller caller;
    caller.field = marks;
    caller.preview = [&till, &code](const std::string& row) { previewProductRow(till, code, row); };
    caller.pick = [&till, &code](const std::string& row) { pickProductForLine(till, code, row); };
    caller.cancel = [&till, &code, back](const std::string&) {
        search::giveCodeFieldBack(till, code, back);
    };
    return caller;
}

std::string productRowCode(const std::string& row) {
    return platform::right(row, kCodeWidth);
}

}  // namespace products
