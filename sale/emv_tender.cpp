#include "sale/emv_tender.h"

#include "platform/text.h"

namespace sale {

using namespace platform::literals;

TenderOutcome payByEmvTerminal(core::Till& till, TenderStep& step) {
    return refuseUnavailableTender(till, "payByEmvTerminal", "Maksupäätemaksu"_w, step.code);
}

}  // namespace sale
