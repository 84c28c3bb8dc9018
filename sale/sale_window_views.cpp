// The facts of the sale window's payment frame as the receipt texts read them
// (devices/sale_receipt_view.h): the amounts are read from the captions and tags where the tender
// step keeps them, the way the receipt texts have always read them.

#include "devices/receipt_lines.h"
#include "sale/sale_window.h"

namespace sale {

bool SaleWindow::hasGoodsLines() const {
    return akoodi0.tag() == "T";
}

platform::Currency SaleWindow::paidAmount() const {
    return devices::amountOfText(Annettu[0].text());
}

platform::Currency SaleWindow::amountToPay() const {
    return devices::amountOfText(ASYHT.tag());
}

platform::Currency SaleWindow::voucherAmount() const {
    return devices::amountOfText(ASYHT.caption());
}

platform::Currency SaleWindow::tenderedAmount() const {
    return devices::amountOfText(maots.tag());
}

platform::Currency SaleWindow::changeOrRest() const {
    return devices::amountOfText(takaisin.caption());
}

}  // namespace sale
