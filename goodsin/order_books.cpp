#include "goodsin/order_books.h"

#include <string>

#include "core/stand_in_call.h"

namespace goodsin {

bool extractOpenOrderRows(core::Till& till, std::string_view itemCode) {
    core::recordStandInCall(till, "extractOpenOrderRows", std::string(itemCode));
    return false;
}

}  // namespace goodsin
