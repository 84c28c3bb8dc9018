// The register lists of the sale window: what their rows do in the customer frame and the line.

#include <string>

#include "customers/customer_sales_total.h"
#include "customers/party_list_caller.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "products/product_list_rows.h"
#include "sale/customer_code_field.h"
#include "sale/sale_window.h"
#include "search/list_callers.h"

using namespace platform::literals;

namespace sale {

search::RegisterListCaller SaleWindow::registerListCaller(std::string_view kind) {
    if (kind == "A") return customerListCaller();
    if (kind == "C") return customerGroupListCaller();
    return productListCaller();
}

search::CallingField SaleWindow::productCodeField() {
    return {&Tkoodi0, &Nuoli[12], nullptr, &piFrame, "Tuotehaku"};
}

// A customer picked leads on to the line, which starts afresh.
search::RegisterListCaller SaleWindow::customerListCaller() {
    search::RegisterListCaller caller = customers::partyListCaller(
        till_, {&akoodi0, &Nuoli[10], &Asframe, &piFrame, "Asiakashaku"}, akoodi0, Tkoodi0,
        productCodeField(), [this] { customers::showCustomerSalesTotal(till_); });
    // A pick leads on to the product code, and the customer field shows it has let go.
    caller.pick = [this, pick = caller.pick](const std::string& row) {
        pick(row);
        // A row without a name leaves the field to be typed into; a customer goes on to the
        // product code, which takes the keys and shows its own help, so that a code typed next
        // is a product and never lands in the customer's code.
        const bool picked = !platform::trim(akoodi0.text()).empty();
        markCustomerCode(*this, !picked);
        if (!picked) return;
        customerInForce.searching = false;
        customerInForce.settled = true;
        Tkoodi0.setFocus();
    };
    // Esc leaves the customer field open for typing.
    caller.cancel = [this](const std::string& typed) {
        search::giveFieldBack(till_, akoodi0, typed, true);
        markCustomerCode(*this, true);
    };
    return caller;
}

search::RegisterListCaller SaleWindow::customerGroupListCaller() {
    return search::groupListCaller(
        till_, {&aryhma[11], &Nuoli[22], nullptr, &piFrame, "Asiakasryhmähaku"_utf8}, aryhma[11],
        asrek[1], Tkoodi0, productCodeField());
}

// The code field is one of the line fields, which show their own colours when it is back.
search::RegisterListCaller SaleWindow::productListCaller() {
    return products::lineProductListCaller(till_, Tkoodi0, productCodeField(),
                                           search::CodeFieldReturn::enabled);
}

}  // namespace sale
