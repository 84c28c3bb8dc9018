/*
 * Carries the till from one window to another. switchModule refuses while a report is being
 * produced; otherwise it prepares files, rights and records and hands the job to performJob, which
 * picks an enter function. That function sets currentModule, brings its window to the front and
 * does what belongs to arriving there, and a true result makes switchModule place the window. Some
 * jobs end in the menu instead: they call switchModule from inside and return false, because the
 * inner switch has already placed the menu.
 */
#include "app/module_switch.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "admin/settings_window.h"
#include "app/till_close.h"
#include "cards/card_window.h"
#include "core/companion_start.h"
#include "core/customer_display.h"
#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/messages.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/saved_setting.h"
#include "core/system_records.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "goodsin/goods_receipt_window.h"
#include "invoicing/automatic_invoices.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "products/inventory_count_files.h"
#include "products/product_window.h"
#include "products/products_state.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_catalogue.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "sale/new_sale.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "search/search_state.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "users/login_window.h"
#include "users/personnel_window.h"

namespace app {

using namespace platform::literals;
using core::ModuleJob;
using core::Till;
using platform::WindowStyle;

namespace {

// The report view reads the report text through this file slot.
constexpr int kReportTextSlot = 10;
constexpr int kInvoicingOption = 10;
constexpr int kInvoicingMargin = 50;

// Marks a switch as running for as long as it runs, however it ends.
class SwitchRunning {
  public:
    // A counter and not a flag, because switches nest: arrived goods handed to the companion run
    // the menu switch inside the goods receipt's own, so the depth goes 1, 2, 1, 0 and reaches
    // zero when the outermost switch ends.
    explicit SwitchRunning(Till& till) : till_(till) { ++till_.moduleSwitchDepth; }
    ~SwitchRunning() { --till_.moduleSwitchDepth; }
    SwitchRunning(const SwitchRunning&) = delete;
    SwitchRunning& operator=(const SwitchRunning&) = delete;

  private:
    Till& till_;
};

bool isModuleJob(ModuleJob job) {
    // Relies on the jobs from the sale to the settings being numbered without a gap. The menu, the
    // login screen and the till close are no modules and leave the option noted last as it was.
    return (job >= core::kSaleJob && job <= core::kSettingsJob) || job == core::kInvoicingJob;
}

// A report is being produced while the report window shows its progress frame.
bool reportInProgress(const Till& till) {
    const auto* report = till.app->existingForm<reports::ReportWindow>();
    return report != nullptr && report->producingReport();
}

template <class Window>
Window& moduleWindow(Till& till) {
    if constexpr (std::is_constructible_v<Window, ui::Application&, Till&>) {
        return till.app->form<Window>(till);
    } else {
        return till.app->form<Window>();
    }
}

// Put first among the main window's children, shown and given the focus.
void bringToFront(ui::Form& window) {
    window.zOrder();
    window.show();
    window.setFocus();
}

void hideInvoicing(Till& till) {
    moduleWindow<invoicing::InvoiceWindow>(till).hide();
}

// The product in a window's code field is read afresh, as another till may have changed it.
void lookUpAgain(Till& till, const ui::TextBox& codeField) {
    // With a blank field nothing is looked up, and the item found last stays as it is. The trim
    // serves the test alone; the lookup gets the text with its blanks.
    if (!platform::trim(codeField.text()).empty())
        core::holdFoundItem(till, core::findItemByCode(till, codeField.text()));
}

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// A folder named in the registry, ready to have a file name appended: the program folder when it
// is empty, and with a separator at its end.
std::string registryFolder(const Till& till, std::string folder) {
    if (folder.empty()) return till.programFolder;
    // Either kind of separator counts, so "/srv/data" becomes "/srv/data/" and a name ending in a
    // backslash stays as it is.
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

bool anyFile(const std::string& folder, const char* pattern) {
    return !platform::listFolder(folder, pattern).empty();
}

bool askYesNo(Till& till, const std::string& question, int32_t icon, bool noByDefault,
              const std::string& title) {
    // The parts of the style add up to one number. An answer other than Yes counts as No.
    const int32_t style = ui::kYesNo + icon + (noByDefault ? ui::kDefaultButton2 : 0);
    return till.boxes.show(question, style, title) == ui::kAnswerYes;
}

// After an export report: the chain's transfer program and the web shop's product transfer.
void offerTransfers(Till& till) {
    const std::string transferFolder =
        registryFolder(till, till.registry.get("ZidadIdo", "DizerIvo", ""));
    // Upper case makes the two searches independent of how the value was written. GEN decides
    // whether the program is started and FTP whether it gets the file name: "gen+ftp" starts it
    // with V-IZIRED.DAT, "GEN" starts it without an argument, and "ftp" alone starts nothing.
    const std::string autoStart =
        platform::upperCase(till.registry.get("ZidadIdo", "AutoStart", "Gen+Ftp"));
    const std::string argument =
        contains(autoStart, "FTP") ? till.programFolder + "V-IZIRED.DAT" : std::string();
    if (platform::fileExists(platform::resolvePath(transferFolder + "ZidadIdo.Exe")) &&
        contains(autoStart, "GEN")) {
        // Saved before the start, because the transfer program may read its way of starting from
        // this setting. An absent value is stored as the default in upper case, GEN+FTP.
        core::saveSetting(till, "ZidadIdo", "AutoStart", autoStart,
                          {"Siirto-ohjelman käynnistystapaa (AutoStart) ei tallennettu kassan "
                           "asetuksiin"_w,
                           "Siirto-ohjelma käynnistetään silti, mutta se voi lukea asetuksista "
                           "aiemman käynnistystavan. Kun levyllä on tilaa, käynnistystapa "
                           "tallennetaan seuraavan vientiraportin jälkeen."_w,
                           "Siirto-ohjelman käynnistystapa on tallennettu"_w});
        core::startCompanion(till, transferFolder + "zidadido", argument,
                             WindowStyle::MinimisedNoFocus);
    }
    // Cleared whether or not anything was started, and before the return below, so one export is
    // offered once.
    till.reportEngine.exportPending = false;

    const std::string webShopData = till.registry.get("V-Izired", "Datat", "");
    if (webShopData.empty()) return;
    if (askYesNo(till, " Haluatko siirtää valitut tuotteet V-Iziredan?  "_w, ui::kIconQuestion,
                 false, " Kysymys")) {
        core::startCompanion(till, "V-Izired.Exe", "", WindowStyle::NormalFocus);
    } else {
        // A No also removes the product file from the web shop's folder, while a Yes leaves it in
        // place.
        core::deleteFileQuietly(till, registryFolder(till, webShopData) + "V-IZIRED.DAT");
    }
}

void enterMenu(Till& till) {
    hideInvoicing(till);
    till.currentModule = 'M';
    core::MenuWindow& menu = core::menuWindow(till);
    bringToFront(menu);
    menu.refresh();
    if (till.reportEngine.exportPending) offerTransfers(till);
    // Comes last, so the files are still open while the transfers are offered. They stay closed
    // until the next switch reopens them or the main window does.
    core::manageDataFiles(till, 5);
}

void enterSale(Till& till) {
    auto& sale = sale::saleWindow(till);
    // The lookup needs the data files, which the menu leaves closed, so it depends on switchModule
    // having reopened them.
    lookUpAgain(till, sale.Tkoodi0);
    hideInvoicing(till);
    till.currentModule = '0';
    bringToFront(sale);
    invoicing::makeAutomaticInvoices(till);
}

// The close waits for the card part of a split payment: with no voucher being entered, the
// "Korttimaksu" frame opens for the rest as at the start of a sale.
void enterSaleForCardPartRest(Till& till) {
    enterSale(till);
    if (till.sale.saleLineCount == 0 && till.sale.paymentOnlyMode == 0) sale::startNewSale(till);
}

void enterProducts(Till& till) {
    auto& products = moduleWindow<products::ProductWindow>(till);
    lookUpAgain(till, products.Tkoodi1);
    till.products.allowedVatRates = till.registry.get("Asiakas", "AlvKannat", "");
    hideInvoicing(till);
    till.currentModule = '1';
    // The question is asked while the window being left is still in front, and only when count
    // files are there. The import itself waits until the product window has come forward.
    const bool takeCounts =
        anyFile(till.workFolder, "*.inv") &&
        askYesNo(till, "Haluatko kirjata inventointitapahtumat ?", 0, true, "Kysymys");
    bringToFront(products);
    // A receipt left over brings the import without a question, and even after a No.
    if (takeCounts || products::inventoryReceiptLeft(till))
        products::importInventoryCountFiles(till);
}

bool goodsHaveArrived(const Till& till) {
    return anyFile(till.workFolder, "*.din") ||
           anyFile(platform::resolvePath(till.dataFolder + "download") + "/", "*.din");
}

// false when the arrived goods are checked instead, from the menu.
bool enterGoodsReceipt(Till& till) {
    auto& goods = moduleWindow<goodsin::GoodsReceiptWindow>(till);
    lookUpAgain(till, goods.Tkoodi2);
    hideInvoicing(till);
    if (goodsHaveArrived(till) && askYesNo(till, "Haluatko tarkistaa saapuneet tavaraerät ?"_w, 0,
                                           true, "Myymälään on saapunut tavaraa"_w)) {
        // The fields are locked while currentModule still names the module being left; the switch
        // below changes it to 'M'.
        core::enableEntryFields(till, 0);
        // A whole switch inside this one. When it returns, the menu is in front and placed, and
        // the false below keeps the outer switch from placing it again.
        app::switchModule(till, core::kMenuJob);
        // The seller code is filled up to three characters, so that the folder starts at a fixed
        // place: "AB" gives "AB " followed by the work folder.
        core::startCompanion(till, "dal04.exe",
                             platform::left(till.signIn.sellerCode + "   ", 3) + till.workFolder,
                             WindowStyle::NormalFocus);
        return false;
    }
    till.currentModule = '2';
    bringToFront(goods);
    return true;
}

// The report view reads the report text, which a report run writes, while others may write it.
void openReportText(Till& till) {
    // The slot may still hold the file of an earlier visit. When the opening below fails, the user
    // is told and the report window opens all the same.
    till.files.close(kReportTextSlot);
    const std::string path = platform::resolvePath(till.workFolder + "DALMO.txt");
    try {
        till.files.put(kReportTextSlot,
                       platform::File::open(path, platform::Access::Read, platform::Share::DenyNone,
                                            platform::Create::IfMissing));
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    }
}

void enterReports(Till& till) {
    // A switch refused during a report sets this to -1, and that mark must not outlive the report
    // it was meant for.
    till.reportEngine.reportCancelled = 0;
    hideInvoicing(till);
    openReportText(till);
    till.currentModule = '3';
    bringToFront(moduleWindow<reports::ReportWindow>(till));
    reports::warnOfReportCatalogueProblem(till);
}

// false when the card window is not shown.
bool enterCards(Till& till) {
    hideInvoicing(till);
    till.currentModule = '9';
    till.search.searchKind.clear();
    const bool terminal =
        platform::fileExists(platform::resolvePath(till.programFolder + "EmvCard.Exe"));
    if (terminal) {
        app::switchModule(till, core::kMenuJob);
        core::startCompanion(till, "EmvCard.exe", "", WindowStyle::NormalFocus);
        return false;
    }
    auto& settings = moduleWindow<admin::SettingsWindow>(till);
    // The field is read as a number, so "00" counts as no bank and "02" as one.
    if (platform::leadingDecimal(settings.yrtie[4].text()) == 0) {
        core::showMessage(till, core::Message::settlementBankNotSet);
        app::switchModule(till, core::kMenuJob);
        return false;
    }
    auto& cards = moduleWindow<cards::CardWindow>(till);
    cards.lue009(till);
    bringToFront(cards);
    return true;
}

void enterSettings(Till& till) {
    hideInvoicing(till);
    till.currentModule = '6';
    auto& settings = moduleWindow<admin::SettingsWindow>(till);
    settings.zOrder();
    settings.show();
    // Stands between the show and the focus, which is why bringToFront does not serve here.
    core::stepPeriodDate(till, -1, 0);
    settings.setFocus();
}

void showLoginScreen(Till& till) {
    users::loginWindow(till).show();
    core::mainWindow(till).hide();
}

void enterInvoicing(Till& till) {
    if (anyFile(till.dataFolder, "*.lkx") &&
        askYesNo(till, " Haluatko nyt lähettää e-laskut asiakkaille? "_w, 0, false, " Kysymys")) {
        core::startCompanion(till, till.programFolder + "Finvoice.exe", "/J",
                             WindowStyle::NormalFocus);
        // Leaves before currentModule is set, so the module that was in front stays the current
        // one.
        return;
    }
    till.currentModule = '0';
    auto& invoices = moduleWindow<invoicing::InvoiceWindow>(till);
    bringToFront(invoices);
    // Sizes the window here. performJob answers false for this job, as placeActiveChild would
    // otherwise give it the ordinary module place.
    core::mainWindow(till).fillWithActiveChild(kInvoicingMargin);
    invoices.refresh();
    invoicing::listInvoiceFiles(till);
}

// Runs the job; true when the window it brought to the front takes the module place.
bool performJob(Till& till, ModuleJob job) {
    switch (job) {
        case core::kMenuJob:
            enterMenu(till);
            return true;
        case core::kSaleJob:
            enterSale(till);
            return true;
        case core::kProductsJob:
            enterProducts(till);
            return true;
        case core::kGoodsReceiptJob:
            return enterGoodsReceipt(till);
        case core::kReportsJob:
            enterReports(till);
            return true;
        case core::kBenefitsJob:
            hideInvoicing(till);
            till.currentModule = '4';
            bringToFront(moduleWindow<customers::BenefitWindow>(till));
            return true;
        case core::kCardsJob:
            return enterCards(till);
        case core::kUsersJob:
            hideInvoicing(till);
            till.currentModule = '5';
            bringToFront(moduleWindow<users::PersonnelWindow>(till));
            return true;
        case core::kSettingsJob:
            enterSettings(till);
            return true;
        case core::kLoginScreenJob:
            showLoginScreen(till);
            return false;
        case core::kInvoicingJob:
            enterInvoicing(till);
            return false;
        case core::kCloseTillJob:
            if (holdCloseForCardPartRest(till)) {
                enterSaleForCardPartRest(till);
                return true;
            }
            closeTill(till);  // ends the program
        default:
            return false;
    }
}

}  // namespace

void switchModule(Till& till, ModuleJob job) {
    if (till.app == nullptr) throw std::logic_error("the module switch needs the till's windows");
    if (reportInProgress(till)) {
        till.reportEngine.reportCancelled = -1;
        return;
    }
    const SwitchRunning running(till);
    // An edit of the settings not saved stays live only while the settings are in front.
    if (till.currentModule == core::kSettingsModule && job != core::kSettingsJob) {
        if (auto* settings = till.app->existingForm<admin::SettingsWindow>()) {
            settings->leaveFront(till);
        }
    }
    // Has to precede the steps that may read records, since the menu and a minimised main window
    // leave the files closed.
    core::manageDataFiles(till, 6);
    users::LoginWindow& login = users::loginWindow(till);
    login.oikeudet();
    core::MainWindow& main = core::mainWindow(till);
    if (isModuleJob(job)) {
        // Options count from zero: job 1, the sale, is option 0 and job 8, the settings, is option
        // 7, while the invoicing is noted as 10.
        const auto option =
            static_cast<int16_t>(job == core::kInvoicingJob ? kInvoicingOption : job - 1);
        main.lastModuleOption = option;
        // For the invoicing the list is filled as for the sale, with the persons holding right 0.
        login.mjaupd(job == core::kInvoicingJob ? int16_t{0} : option);
    }
    core::setCustomerDisplayText(till, core::CustomerDisplayOperation::Reset, "");
    core::refreshSystemRecords(till);
    // existingForm is asked, as form would load the window just to unload it. For the login screen
    // and the till close it then stays unloaded.
    if (auto* invoices = till.app->existingForm<invoicing::InvoiceWindow>()) invoices->unload();
    if (job != core::kLoginScreenJob && job != core::kCloseTillJob) {
        moduleWindow<invoicing::InvoiceWindow>(till);
    }
    // A false means that the job sized its window itself, went through a nested switch or shows no
    // module window.
    if (performJob(till, job)) main.placeActiveChild();
}

}  // namespace app
