#include "app/program_start.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "app/escaped_error_box.h"
#include "app/finished_change_notice.h"
#include "app/program_frame.h"
#include "app/till_close.h"
#include "cards/emv_terminal.h"
#include "core/installation_options.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/program_exit.h"
#include "core/read_set_open.h"
#include "core/saved_setting.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "dayclose/day_close_plan.h"
#include "dayclose/resumable_day_close.h"
#include "devices/owed_goods_receipt.h"
#include "devices/owed_receipt.h"
#include "devices/start_hand_over.h"
#include "invoicing/owed_invoice.h"
#include "invoicing/owed_invoice_mark.h"
#include "platform/executable_folder.h"
#include "platform/file.h"
#include "platform/instance_lock.h"
#include "platform/locale_numbers.h"
#include "platform/text.h"
#include "reports/remembered_limits.h"
#include "sale/terminal_charge.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "users/login_window.h"

namespace app {
namespace {

using platform::literals::operator""_w;

// A folder as the program writes folders: Windows-1252 text ending with "/".
std::string folderText(const std::filesystem::path& folder) {
    std::string text = platform::toWindows1252(folder.string());
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// F1 in any window, and the toolbar's "Ohjeet", open dalmo.chm from beside the executable. The
// file is looked for at each press; without it the user is told which file was looked for. A
// viewer that cannot be started is answered with a beep.
void registerHelpFile(core::Till& till, const ProgramEnvironment& environment) {
    ui::Application& windows = *till.app;
    windows.onHelpKey = nullptr;
    if (environment.executableFolder.empty()) return;
    const std::string helpFile = folderText(environment.executableFolder) + "dalmo.chm";
    platform::ProcessLauncher& launcher = environment.launcher;
    windows.onHelpKey = [&till, &launcher, helpFile] {
        const std::string found = platform::resolvePath(helpFile);
        if (!platform::fileExists(found)) {
            till.boxes.show("Ohjetiedostoa "_w + helpFile + " ei löydy.\nOhjeita ei voi näyttää."_w,
                            ui::kOkOnly + ui::kIconExclamation, " Ohjeet");
            return;
        }
        if (!launcher.openDocument(platform::nativePath(found))) till.boxes.beep();
    };
}

// Other programs of the installation find the program folder under "Polku". A registry that
// cannot be written does not stop the till, but the user must know what is saved.
void saveProgramFolder(core::Till& till) {
    core::saveSetting(till, "Asiakas", "Polku", till.programFolder,
                      {"Ohjelmakansiota ei tallennettu kassan asetuksiin",
                       "Kassa toimii, mutta lisäohjelmat voivat etsiä kassaohjelmaa asetuksiin "
                       "aiemmin tallennetusta kansiosta. Kansio tallennetaan uudelleen, kun kassa "
                       "käynnistetään seuraavan kerran: vapauta levytilaa sitä ennen."_w,
                       "Ohjelmakansio on tallennettu"});
}

// A section written twice in the settings file is read as one, the later value of a name winning:
// whoever edited the file by hand may have meant the other one, so the start says so, once.
void tellRepeatedSettingSections(core::Till& till) {
    const std::vector<std::string> repeated = till.registry.repeatedSections();
    if (repeated.empty()) return;
    std::string names;
    for (const std::string& name : repeated) names += (names.empty() ? "[" : ", [") + name + "]";
    till.boxes.show("Asetustiedostossa "_w +
                        platform::toWindows1252(till.registry.file().string()) +
                        " on sama osio useammin kuin kerran: " + names +
                        ".\r\nOsion arvot on luettu yhteen; kahdesti annetusta nimestä on "
                        "voimassa myöhempi arvo."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

// The work names of the till's own files replaced whole (core/text_lines.h) that the last run's
// writes cut short left: the day marker, the day close's plan and the owed invoice's mark, which
// carry the till's number in the shared folder and which only this till writes, and the
// remembered limits of the reports in its work folder. The program folder's own replaced files
// (the last report's Raport.ini, the last new product's tuote.tmp, the card authorisation's
// request mpvar.dat) are shared by every till run from that folder, one of which may be writing
// one this moment: its work name stays, and the next write of its file takes it over.
void removeLeftReplacements(core::Till& till) {
    for (const std::string& path :
         {till.dataFolder + core::markerName(till),
          till.dataFolder + dayclose::dayClosePlanName(till), invoicing::owedInvoicePath(till)})
        core::removeLeftReplacementTold(till, path);
    reports::removeLeftRememberedLimitsWork(till);
}

// What the last run left undone, named right after the login, with the journal read as it
// stands (the login let the data files go).
void tellWhatTheLastRunLeft(core::Till& till) {
    const core::ReadSetOpen readable(till);
    // What the last run's writes cut short left under their work names goes before anything of
    // this run writes those files: this till holds its own lock now, so no other till of its
    // number writes them, and another till's work has names or folders of its own.
    devices::removeLeftSpoolWorkNames(till);
    sale::removeLeftTerminalRecordWork(till);
    cards::removeLeftTerminalReceiptWork(till);
    removeLeftReplacements(till);
    // A terminal call left open by the last run is named before anything else is done.
    if (const std::optional<std::string> notice = sale::openTerminalRecordNotice(till)) {
        till.boxes.show(*notice, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    // A stored change whose finishing the last run left (a box given up, a stop) and this start
    // finished: the user may not know it was stored.
    for (const core::FinishedChange& change : till.finishedAfterStop) {
        if (const std::optional<std::string> notice = finishedChangeNotice(till, change))
            till.boxes.show(*notice, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    till.finishedAfterStop.clear();
    // A goods receipt whose lines the last run stored and whose vouchers it never printed: offered
    // before the hand-overs are settled, so that a voucher the printer took before its print's
    // bracket was taken back is found by its print again and dropped there, not printed twice.
    devices::offerOwedGoodsReceipt(till);
    // A document the last run was handing to a printer when it stopped is looked for in its queue,
    // or the cashier asked whether it came out, now rather than at that printer's next document.
    devices::settleHandOversAtStart(till);
    // So is a sale stored whose receipt never reached the printer.
    devices::offerOwedReceipt(till);
    // And the invoice of a sale stored on invoice whose invoice was never made.
    invoicing::makeOwedInvoice(till, true);
    // And a day close stopped after it began to print or write: the cashier may hold its
    // settlement while the day is still open.
    if (dayclose::findPendingDayClose(till).plan) tellDayNotClosed(till);
}

}  // namespace

ProgramEnvironment processEnvironment(platform::ProcessLauncher& launcher) {
    return ProgramEnvironment{std::filesystem::current_path(), platform::executableFolder(),
                              platform::InstanceLock::defaultPath(), launcher,
                              platform::localeDecimalSeparator()};
}

void startProgram(core::Till& till, const ProgramEnvironment& environment) {
    if (till.app == nullptr) throw std::logic_error("the program start needs the till's windows");

    till.instanceLock = platform::InstanceLock::tryAcquire(environment.instanceLockFile);
    if (!till.instanceLock) throw core::ProgramExit(0);

    registerHelpFile(till, environment);
    till.app->onEscapedError = [&till](std::exception_ptr error) {
        return tellEscapedError(till, error);
    };
    core::readInstallationOptions(till);
    till.lineSeparator = "\r\n";
    till.systemDecimalSeparator = environment.decimalSeparator;
    till.programFolder = folderText(environment.currentFolder);
    tellRepeatedSettingSections(till);
    saveProgramFolder(till);
    till.signIn.loginCode = "";
    till.signIn.sellerCode.clear();
    till.currentModule = 'M';
    setProgramServices(till);
    till.launcher = &environment.launcher;

    users::LoginWindow& login = users::loginWindow(till);
    login.hide();
    core::MainWindow& main = core::mainWindow(till);
    // Only a successful login (which hides the login window) or the end of the program leaves
    // this; should the window system end the modal display otherwise, nobody is let in.
    login.showModal();
    if (till.signIn.loginCode.isBlank()) throw core::ProgramExit(0);
    tellWhatTheLastRunLeft(till);

    core::MenuWindow& menu = core::menuWindow(till);
    menu.move(0, 0, main.scaleWidth(), main.scaleHeight());
    menu.show();
    main.placeActiveChild();
}

}  // namespace app
