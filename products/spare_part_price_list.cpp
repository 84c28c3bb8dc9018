#include "products/spare_part_price_list.h"

#include "core/named_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"

namespace products {

void lookUpSparePartCode(core::Till& till) {
    const auto sale = core::namedWindow(till, "cfmyy");
    core::recordStandInCall(till, "lookUpSparePartCode",
                            sale ? platform::trimRight(sale->text("Tkoodi0").text()) : "");
}

}  // namespace products
