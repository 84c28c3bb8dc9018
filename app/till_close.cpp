#include "app/till_close.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/sales_export.h"
#include "app/day_close_mode.h"
#include "cards/settlement_batch.h"
#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/journal.h"
#include "core/kassa_window.h"
#include "core/main_window.h"
#include "core/print_after_commit.h"
#include "core/program_end.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "core/write_mode_scope.h"
#include "dayclose/bookkeeping_entry_file.h"
#include "dayclose/cash_settlement.h"
#include "dayclose/reference_payment_export.h"
#include "dayclose/resumable_day_close.h"
#include "dayclose/settlement_file.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/terminal_charge.h"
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

// A charge the terminal approved for a voucher never stored is money the day's vouchers do not
// show: the close names it until a voucher takes it or the terminal refunds it.
void noteOpenTerminalCharge(core::Till& till) {
    const std::optional<std::string> notice = sale::openTerminalRecordNotice(till);
    if (!notice) return;
    till.boxes.show(*notice, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

// A day with nothing to settle since the till's last close is closed already: its close (a
// second one, or one finding the plan of a close stopped at its very end) prints and writes
// nothing, neither an empty batch nor the bookkeeping entry file anew and empty, and only ends the
// day, after what earlier closes kept has been written.
dayclose::DayCloseEnd endSettledDay(core::Till& till, dayclose::DayClosePlan plan) {
    till.boxes.show(
        "Päivän myynti on jo päätetty: kassalla ei ole edellisen päivän lopetuksen "
        "jälkeen mitään päätettävää, joten kassatilitystä ei tulostettu eikä päivän "
        "tiedostoja kirjoitettu."_w,
        ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
    plan.dayEnd = core::committedLogRecordCount(till);
    return dayclose::DayCloseEnd(std::move(plan), false);
}

// What a day close has left once its exports are written.
void endDay(core::Till& till, dayclose::DayCloseEnd& end) {
    end.finish(till);
    deleteInvoiceDrafts(till);
    startTransferCompanion(till);
}

// A day close that a file error stopped is offered again once the cause is mended: its plan,
// kept beside the marker, lets the next run finish what this one began. One stopped at the day's
// end makes only the steps of the end not yet made, so that the day ends as an uncut close ends
// it. Cancel leaves the rest for the next close, as No does.
void closeDayUntilDone(core::Till& till) {
    std::optional<dayclose::DayCloseEnd> end;
    for (;;) {
        std::string failure;
        bool begun = true;
        std::string cancelLeaves =
            "Peruuta jättää päivän auki: seuraava kassan sulkeminen päättää sen."_w;
        try {
            if (!end) end = writeDayClose(till);
            if (end) endDay(till, *end);
            return;
        } catch (const dayclose::DayEndUnfinished& error) {
            failure = error.what();
            cancelLeaves =
                platform::fileExists(till.dataFolder + core::markerName(till))
                    ? "Peruuta jättää päivän auki: seuraava kassan sulkeminen päättää sen "
                      "kirjoittamatta päivän tiedostoja uudelleen."_w
                    : "Peruuta jättää loput seuraavalle kassan sulkemiselle, joka ei kirjoita "
                      "päivän tiedostoja uudelleen."_w;
        } catch (const core::WriteDeclined&) {
            // The cashier gave the close up in the box that named the cause, which spoke of one
            // change only: what stands of the day is told here. The day's end is never declined
            // (its failures are told as DayEndUnfinished), so the day is still open.
            tellDayNotClosed(till);
            return;
        } catch (const core::ProgramExit&) {
            // The cashier ended the program in a box that spoke of a file only: a day whose
            // marker still stands is told as open before the program ends.
            if (platform::fileExists(till.dataFolder + core::markerName(till)))
                tellDayNotClosed(till);
            throw;
        } catch (const DayCloseModeUnknown& error) {
            // Nothing of the close was begun: its box says so itself.
            failure = error.what();
            begun = false;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // A day's end that stopped tells a whole sentence of what stands; a file's failure does
        // not.
        if (!failure.ends_with('.')) failure += '.';
        const int answer =
            till.boxes.show(failure + (begun ? "\r\nPäivän lopetus jäi kesken. "_w : "\r\n"_w) +
                                "Korjaa syy ja valitse Uudelleen. "_w + cancelLeaves,
                            ui::kRetryCancel + ui::kIconStop, " VIRHETILANNE");
        if (answer != ui::kAnswerRetry) return;
    }
}

}  // namespace

void tellDayNotClosed(core::Till& till) {
    till.boxes.show(
        "Päivää ei päätetty: päivän lopetus jäi kesken, ja seuraava kassan sulkeminen päättää "
        "sen."_w,
        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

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
    const bool closesDay = asksToCloseDay(till);
    // A log-out the bracket took back leaves the person logged in, so that closing again logs
    // them out.
    const auto loginCode = till.signIn.loginCode;
    const uint64_t commits = till.rollbackJournal.commitCount();
    try {
        core::WriteModeScope bracket(till);
        cards::formSettlementBatch(till);
        users::loginWindow(till).hloexit();
        if (!closesDay) {
            // The day ends unsettled: the journal says so too, so that a marker repaired from it
            // does not bring the day back. Mark and marker go together, or neither does.
            // The marker goes at the commit; one whose delete fails there waits in the journal
            // for the next start, which deletes it before it could open the closed day again.
            // A day with no log-out to mark keeps its marker.
            if (core::markDayClosed(till)) {
                core::deleteWithBracket(till, till.dataFolder + core::markerName(till),
                                        "Kassa on suljettu ja päivä merkitty päättyneeksi."_w);
            }
        }
        bracket.commit();
    } catch (...) {
        // A failure after the commit point (the slip printed after it) leaves the log-out stored.
        if (till.rollbackJournal.commitCount() == commits) till.signIn.loginCode = loginCode;
        throw;
    }
    core::mainWindow(till).hide();

    if (!closesDay) {
        core::exitProgram(till);
    }
    const int answer =
        till.boxes.show("Päätetäänkö päivän myynti ?"_w,
                        ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, "Kassan sulkeminen");
    if (answer == ui::kAnswerYes) closeDayUntilDone(till);
    core::exitProgram(till);
}

std::optional<dayclose::DayCloseEnd> writeDayClose(core::Till& till) {
    till.currentModule = dayCloseModule(till);
    core::kassaWindow(till).piFrame.setCaption("Päivän lopetus"_w);

    dayclose::PendingDayClose pending = dayclose::findPendingDayClose(till);
    if (pending.unreadable) return std::nullopt;
    const bool repeat = pending.plan.has_value();
    dayclose::DayClosePlan plan =
        std::move(repeat ? *pending.plan : pending.carried.value_or(dayclose::DayClosePlan{}));
    // What earlier closes could not write goes out first, before anything of this day.
    dayclose::renewBookkeepingEntryFileForCarried(till, plan);
    bool entriesCarried = repeat && dayclose::wroteCarriedBookkeepingEntries(till, plan);
    {
        dayclose::ResumingAppender carried(till, plan);
        dayclose::showExportMessages(till, carried.writeCarried());
        entriesCarried =
            entriesCarried || carried.wroteCarried(dayclose::bookkeepingEntryPath(till));
    }
    if (repeat) {
        dayclose::restoreSettlementAsRepeat(till, plan);
    } else {
        if (const std::optional<int32_t> start = dayclose::dayStartRecord(till);
            start && core::dayHasNothingToSettle(till, *start)) {
            return endSettledDay(till, std::move(plan));
        }
        const std::optional<dayclose::SettledDay> day = dayclose::composeDayCloseSettlement(till);
        if (!day) return std::nullopt;
        const std::vector<dayclose::PlannedAppend> stillCarried = std::move(plan.carried);
        plan = dayclose::planDayClose(till, *day);
        plan.carried = dayclose::carriedOnly(stillCarried).carried;
        if (entriesCarried) {
            const auto written = dayclose::writtenCarriedBookkeepingEntries(till, stillCarried);
            plan.carried.insert(plan.carried.begin(), written.begin(), written.end());
        }
        plan.salesExport = admin::composeDataOutExport(till);
        dayclose::recordDayClosePlan(till, plan);
    }
    auto* report = till.app->existingForm<reports::ReportWindow>();
    {
        // The plan recorded above carries the close on: only its slip can be lost now.
        const core::PrintAfterCommit printing(
            till, "Päivän tilitys on tallennettu, ja kassan sulkeminen jatkuu."_w,
            "Kun kirjoitin ja levy toimivat, tulosta tilitys uudelleen raporttien ryhmästä "
            "KASSA JA MAKSUT: KASSATILITYS (58). Älä sulje kassaa uudelleen tämän vuoksi."_w);
        devices::dispatchPrintList(till, core::DocumentKind::cashSettlement,
                                   report == nullptr ? nullptr : &report->raplistc);
    }

    dayclose::ResumingAppender appender(till, plan);
    dayclose::appendReferencePayments(till, plan.references, appender);
    dayclose::appendSettlementFile(till, plan.settlement, appender);
    admin::appendDataOutExport(till, plan.salesExport, appender);
    dayclose::appendBookkeepingEntries(till, plan, entriesCarried, appender);
    dayclose::showExportMessages(till, appender.notes());
    noteOpenTerminalCharge(till);
    return dayclose::DayCloseEnd(std::move(plan), repeat);
}

}  // namespace app
