#include "sale/card_tender.h"

#include "platform/text.h"

namespace sale {

using namespace platform::literals;

TenderOutcome payByCard(core::Till& till, TenderStep& step) {
    return refuseUnavailableTender(till, "payByCard", "Korttimaksu", step.code);
}

}  // namespace sale
