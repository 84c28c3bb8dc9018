// Loading a report definition into the report window: the boxes it allows, the date layout and
// limits, and the chosen report that the engine and the selection pass read.

#include <array>
#include <string>

#include "core/period_dates.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/report_catalogue.h"
#include "reports/report_pick_list.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "ui/application.h"

namespace reports {

using namespace platform::literals;

namespace {

constexpr int16_t kSettlementReport = 58;
constexpr int16_t kCustomerGroupReport = 53;
constexpr int16_t kPickUpNoticeLog = 901;

// Reports whose end date or single date may lie up to 1800 days past the journal: the coming
// inventories, the open invoices and the orders.
bool reachesPastJournal(int16_t number) {
    for (const int16_t n : {22, 68, 82, 89, 90, 125})
        if (n == number) return true;
    return false;
}

// Which boxes 0 to 9 the definition allows, by its limit mask and row detail mode.
std::array<bool, 10> allowedBoxes(const ReportDefinitionRecord& d, const std::string& mask) {
    const auto on = [&mask](std::size_t position) { return mask.at(position - 1) != '0'; };
    std::array<bool, 10> allowed{};
    for (std::size_t box = 0; box <= 6; ++box) allowed[box] = on(box + 1);
    allowed[2] = on(3) || on(8);
    allowed[7] = allowed[1];
    allowed[8] = allowed[2];
    allowed[9] = d.rowDetailMode != 0;
    // The customer group list has no customers to limit, and the supplier group lists no
    // suppliers; their group boxes stay.
    if (d.reportNumber == kCustomerGroupReport) allowed[1] = false;
    if (d.reportNumber == 55 || d.reportNumber == 121) allowed[2] = false;
    return allowed;
}

}  // namespace

void ReportWindow::rappo(core::Till& till) {
    if (chosenReportRecord().empty()) return;
    const auto found = findReportDefinition(till, platform::leadingNumber(chosenReportRecord()));
    if (!found) {
        // The catalogue changed since the number was taken.
        akoodi3.setText("");
        setChosenReportRecord("");
        akoodi3.setFocus();
        return;
    }
    applyDefinition(*found);
}

void ReportWindow::applyDefinition(const ReportDefinition& found) {
    core::Till& till = till_;
    const ReportDefinitionRecord& d = found.definition;
    akoodi3.setBackColor(ui::kWhite);
    akoodi3.setForeColor(ui::kBlack);

    std::string mask = d.limitMask.str();
    if (d.reportNumber == kSettlementReport && till.registry.get("Tilit", "Erittely") == "1")
        mask = "01000000";
    till.reports.sortMark = static_cast<int16_t>(platform::leadingNumber(d.sortable.view()));

    const std::string dateMode = d.dateMode.str();
    core::stepPeriodDate(till, platform::leadingNumber(dateMode) != 0 ? -1 : -2, 0);
    for (ui::TextBox& text : app().form<RowConditionsDialog>(till).kysytxt) text.setText("");
    if (reachesPastJournal(d.reportNumber)) core::stepPeriodDate(till, -4, 0);

    const std::array<bool, 10> allowed = allowedBoxes(d, mask);
    for (int box = 0; box <= 9; ++box) {
        pvc[box].setEnabled(allowed[box]);
        setLimitBoxQuietly(box, ui::kUnchecked);
    }
    for (ui::TextBox& date : pvmin) date.setEnabled(true);
    till.reports.rowDetailMode = d.rowDetailMode;

    const char mode = dateMode.front();
    if (mode == '1') {
        for (const int field : {0, 1}) pvmin[field].setVisible(true);
        pktxt[1].setVisible(true);
        pvmin[4].setVisible(false);
        Label14.setCaption("Päivät väliltä "_w);
    } else if (mode < '3' || mode > '9') {
        pvmin[4].setVisible(true);
        for (const int field : {0, 1}) pvmin[field].setVisible(false);
        pktxt[1].setVisible(false);
        Label14.setCaption("Per päivämäärä "_w);
    }

    till.reportEngine.reportInfo = {found.heading.columnHeading.str(), d.reportName.str(),
                                    d.logSelection.str(), std::to_string(d.reportNumber),
                                    d.visibilityFlag.str()};
    till.reports.reportSelectionKey = threeDigits(d.reportNumber) + mask + d.selectionFlags.str();
    engine::emptyLimitSelection(till);
    rapo_raja_hae(till, d.reportNumber);
}

void ReportWindow::rappo901(core::Till& till) {
    const auto found = findReportByNumber(till, kPickUpNoticeLog);
    till.reportEngine.reportInfo[0] = found ? found->heading.columnHeading.str() : "";
}

}  // namespace reports
