#include "app/till_close.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/sales_export.h"
#include "cards/settlement_batch.h"
#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/kassa_window.h"
#include "core/main_window.h"
#include "core/program_end.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "core/write_mode_scope.h"
#include "dayclose/cash_settlement.h"
#include "dayclose/reference_payment_export.h"
#include "dayclose/resumable_day_close.h"
#include "dayclose/settlement_file.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "sale/field_value.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "users/login_window.h"

namespace app {

using namespace platform::literals;

namespace {

bool asksToCloseDay(const core::Till& till) {
    const std::string answer = till.registry.get("Asiakas", "PäätäMyynti"_w, "On");
    return answer == "On" || answer == "Yhteen";
}

void deleteInvoiceDrafts(core::Till& till) {
    std::vector<std::string> kept;
    for (const std::string& name : platform::listFolder(till.dataFolder, "K-*.LKU")) {
        const std::string path = till.dataFolder + name;
        if (!platform::deleteFile(path) && platform::fileExists(path)) kept.push_back(name);
    }
    if (kept.empty()) return;
    std::string prompt =
        "Näitä laskuluonnoksia ei voitu poistaa kansiosta "_w + till.dataFolder + ":";
    for (const std::string& name : kept) prompt += "\r\n " + name;
    prompt += "\r\nPoista ne, kun mikään ohjelma ei enää käytä niitä."_w;
    till.boxes.show(prompt, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

void startTransferCompanion(core::Till& till) {
    std::string emvFolder = till.registry.get("Asiakas", "EMV", till.programFolder);
    if (emvFolder.empty() || emvFolder.back() != '/') emvFolder += '/';
    if (platform::fileExists(platform::resolvePath(emvFolder + "EmvCard.exe"))) return;
    if (core::findCompanion(till, "NoxLink.Exe").empty()) return;
    if (till.registry.get("NoxLink", "Start", "") == "Auto") return;
    core::startCompanion(till, "NoxLink.Exe", "", platform::WindowStyle::MinimisedFocus);
}

}  // namespace

bool holdCloseForCardPartRest(core::Till& till) {
    const platform::Currency rest = sale::amountValue(till.sale.cardPartPaymentRest);
    if (rest <= platform::Currency{}) return false;
    till.boxes.show("Edellisen ostokuitin korttiosuus "_w + core::formatTwoDecimals(rest) +
                        " euroa on vielä maksamatta. Ota korttimaksu vastaan tai kirjaa erotus "
                        "käteismaksuksi ennen kassan sulkemista."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    return true;
}

void closeTill(core::Till& till) {
    core::KassaWindow& kassa = core::kassaWindow(till);
    kassa.piFrame.setCaption("Kuitti");
    core::WriteModeScope bracket(till);
    cards::formSettlementBatch(till);
    users::loginWindow(till).hloexit();
    bracket.leave();
    core::mainWindow(till).hide();

    if (!asksToCloseDay(till)) {
        // The day ends unsettled: the journal says so too, so that a marker repaired from it
        // does not bring the day back.
        core::WriteModeScope markBracket(till);
        core::markDayClosed(till);
        markBracket.leave();
        core::deleteTillMarker(till);
        core::exitProgram(till);
    }
    const int answer =
        till.boxes.show("Päätetäänkö päivän myynti ?"_w,
                        ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, "Kassan sulkeminen");
    if (answer == ui::kAnswerYes) closeDay(till);
    core::exitProgram(till);
}

void closeDay(core::Till& till) {
    const bool secondTillRuns =
        platform::fileExists(platform::resolvePath(till.dataFolder + "DALMO.02H"));
    till.currentModule = secondTillRuns ? 'B' : 'A';
    core::kassaWindow(till).piFrame.setCaption("Päivän lopetus"_w);

    dayclose::PendingDayClose pending = dayclose::findPendingDayClose(till);
    if (pending.unreadable) return;
    const bool repeat = pending.plan.has_value();
    dayclose::DayClosePlan plan =
        std::move(repeat ? *pending.plan : pending.carried.value_or(dayclose::DayClosePlan{}));
    // What earlier closes could not write goes out first, before anything of this day.
    {
        dayclose::ResumingAppender carried(till, plan);
        dayclose::showExportMessages(till, carried.writeCarried());
    }
    if (repeat) {
        dayclose::restoreSettlementAsRepeat(till, plan);
    } else {
        const std::optional<dayclose::SettledDay> day = dayclose::composeDayCloseSettlement(till);
        if (!day) return;
        const std::vector<dayclose::PlannedAppend> stillCarried = std::move(plan.carried);
        plan = dayclose::planDayClose(till, *day);
        plan.carried = dayclose::carriedOnly(stillCarried).carried;
        plan.salesExport = admin::composeDataOutExport(till);
        if (!dayclose::recordDayClosePlan(till, plan)) return;
    }
    auto* report = till.app->existingForm<reports::ReportWindow>();
    devices::dispatchPrintList(till, devices::print_list::kCashSettlement,
                               report == nullptr ? nullptr : &report->raplistc);

    dayclose::ResumingAppender appender(till, plan);
    dayclose::appendReferencePayments(till, plan.references, appender);
    dayclose::appendSettlementFile(till, plan.settlement, appender);
    admin::appendDataOutExport(till, plan.salesExport, appender);
    dayclose::showExportMessages(till, appender.notes());
    dayclose::endDayClose(till, plan, repeat);
    deleteInvoiceDrafts(till);
    startTransferCompanion(till);
}

}  // namespace app
