#include "products/spare_part_price_list.h"

#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"

namespace products {

void lookUpSparePartCode(core::Till& till, const std::string& code) {
    core::recordStandInCall(till, "lookUpSparePartCode", platform::trimRight(code));
}

}  // namespace products
