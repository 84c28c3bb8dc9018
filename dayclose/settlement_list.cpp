#include "dayclose/settlement_list.h"

#include <stdexcept>

#include "core/amount_format.h"
#include "core/till.h"
#include "reports/report_window.h"
#include "ui/application.h"

namespace dayclose {

ui::ListBox& settlementList(core::Till& till) {
    // The settlement lives in a window's list; a till without windows has nowhere to put it, and
    // losing the lines quietly would print an empty settlement.
    if (till.app == nullptr) throw std::logic_error("the cash settlement needs the report window");
    return till.app->form<reports::ReportWindow>(till).raplistc;
}

void appendSettlementLine(core::Till& till, std::string_view line) {
    settlementList(till).addItem(std::string(line));
}

void appendSectionHead(core::Till& till, std::string_view heading) {
    appendSettlementLine(till, kBlankLine);
    appendSettlementLine(till, heading);
    appendSettlementLine(till, kDoubleRule);
}

std::string totalLine(std::string_view label, platform::Currency count, platform::Currency amount) {
    return std::string(label) + core::formatIntegerOrGroupedAmount(count, 10) +
           core::formatAmount(amount, 14);
}

std::string otherPaymentsLine(platform::Currency count, platform::Currency amount) {
    return " Muu maksutapa" + core::formatIntegerOrGroupedAmount(count, 9) +
           core::formatAmount(amount, 14);
}

}  // namespace dayclose
