/*
 * Drives the started program through the module switch and checks what the user would find: the
 * window in front, the module letter, the open files, the questions and the companion programs
 * started. The fixture logs in on temporary folders; the tests then call switchTo, press keys or
 * click the toolbar. Questions take the answers queued beforehand, or their default button when
 * none is queued, and the boxes shown add up through a test, so some checks compare with an
 * earlier count. Companion programs are recorded by the launcher, and time moves when a test
 * advances it.
 */
#include "app/module_switch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "app/program_start.h"
#include "cards/card_window.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/item_index.h"
#include "core/kassa_window.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "invoicing/invoice_window.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "products/products_state.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "sale/sale_window.h"
#include "search/search_state.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"
#include "users/password_scramble.h"
#include "users/person_record.h"
#include "users/responsible_seller_dialog.h"

namespace app {
namespace {

using namespace platform::literals;
using core::ModuleJob;
using platform::WindowStyle;
using testing_support::StartedCompanion;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;

// The program started on a new data set in the program folder, the main user "SYS" logged in
// with the code 1234 and the menu in front.
class ModuleSwitch : public testing::Test {
  protected:
    // The order matters: the shipped files must be in the program folder and the settings of
    // configure in the registry before startProgram reads them, and the login must be prepared
    // before the start shows its modal window.
    void SetUp() override {
        testing_support::installShippedTables(program.path());
        for (const char* shipped : {"DALMO.MSG", "DALMO.rpt"}) {
            std::filesystem::copy_file(testing_support::resourceFolder() + shipped,
                                       program.file(shipped));
        }
        configure();
        t.driver.whenModal("cfsala", [this] { t.driver.typeText("1234\r"); });
        startProgram(*t, environment);
    }
    // The installation's settings before the start.
    virtual void configure() {}

    core::MainWindow& main() { return core::mainWindow(*t); }
    core::MenuWindow& menu() { return core::menuWindow(*t); }
    users::LoginWindow& login() { return users::loginWindow(*t); }
    template <class Window>
    Window& window() {
        // Passes the till to the windows that are built with it, so the tests can name a window
        // type without knowing its constructor.
        if constexpr (std::is_constructible_v<Window, ui::Application&, core::Till&>) {
            return t.app.form<Window>(*t);
        } else {
            return t.app.form<Window>();
        }
    }
    // Goes through the core entry, as the subsystems do, so the tests also cover the program frame
    // that the start has set.
    void switchTo(ModuleJob job) { core::switchModule(*t, job); }
    std::string front() const {
        return t.app.activeForm() == nullptr ? "" : t.app.activeForm()->name();
    }
    // The slot of the item index stands for the data files as a whole.
    bool filesOpen() { return t->files.isOpen(core::kItemIndexSlot); }
    std::vector<StartedCompanion>& started() { return t.launcher.started; }
    std::string lastPrompt() const {
        return t.boxes.shown().empty() ? "" : t.boxes.shown().back().prompt;
    }
    // A person of the data set as the personnel register saves one.
    void addPerson(const std::string& code, const std::string& password,
                   const std::vector<users::AccessRight>& rights) {
        // Both the record and its index entry are written inside one stay in write mode. Without
        // the index entry the person could not be found by the key.
        core::enterWriteMode(*t);
        platform::File& items = t->files.at(core::kItemSlot);
        users::PersonRecord person;
        person.personKey = users::personKeyOf(code);
        person.personName = "MYYJÄ "_w + code;
        person.scrambledPassword = users::scramblePassword(password, users::kScramble);
        for (const users::AccessRight right : rights) person.rights[right] = 1;
        // Record numbers start at 1, so the count plus one is the first free place: after 12
        // records the new person becomes number 13.
        const int32_t number = core::recordCount(items, users::PersonRecord::kSize) + 1;
        core::writeRecord(items, number, person);
        core::insertItemIndexEntry(*t, person.personKey.view(), number);
        core::leaveWriteMode(*t);
    }

    // The codes of the responsible-seller list's rows.
    std::vector<std::string> sellerCodes() {
        // Each row ends with the three-character seller code, so the last three characters are
        // enough to tell the persons apart.
        const ui::ListBox& list = users::responsibleSellerDialog(*t).Lista;
        std::vector<std::string> codes;
        for (int row = 0; row < list.listCount(); ++row) {
            codes.push_back(platform::right(list.list(row), 3));
        }
        return codes;
    }
    // The user-log events ("3" to "7") of the journal.
    int sessionEvents() {
        // Counted from the journal file on disk, so an event shows up here once it has been
        // written.
        int events = 0;
        for (const auto& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(t->dataFolder + "DALMO.004"))) {
            const char type = record.recordType.view()[0];
            if (type >= '3' && type <= '7') ++events;
        }
        return events;
    }

    TestTill t;
    TempFolder program;
    TempFolder executable;
    // Made from the folders and the launcher above, so it must stay declared after them.
    ProgramEnvironment environment{program.path(), executable.path(), t.folder->file("noxwin.lock"),
                                   t.launcher};
};

TEST_F(ModuleSwitch, EachJobBringsItsWindowToTheFrontAtTheModulePlace) {
    struct Case {
        ModuleJob job;
        const char* window;
        char module;
        int16_t lastOption;
        // The person listed beside the main user as holding the module's right.
        const char* sellerRight;
    };
    // One person for each right.
    for (int right = 0; right < users::kAccessRightCount; ++right) {
        // Each person holds a single right, named by its number in the code, so the seller list
        // reveals which right a switch asked for.
        addPerson("PR" + std::to_string(right), "p" + std::to_string(right),
                  {static_cast<users::AccessRight>(right)});
    }
    // The cards need a settlement bank. The edit is not saved, and leaving the settings puts it
    // back, so the cards have to come before the settings in the cases below.
    window<admin::SettingsWindow>().yrtie[4].setText("01");
    for (const Case& c : {Case{1, "cfmyy", '0', 0, "0"}, Case{2, "cftuo", '1', 1, "1"},
                          Case{3, "cfost", '2', 2, "2"}, Case{4, "cfrap", '3', 3, "3"},
                          Case{5, "cfase", '4', 4, "4"}, Case{6, "cfkor", '9', 5, "5"},
                          Case{7, "cfmja", '5', 6, "6"}, Case{8, "kassa2", '6', 7, "7"},
                          Case{11, "cflku", '0', 10, "0"}}) {
        switchTo(c.job);
        // A failed check has to stop the test here, since the active form is used on the next
        // line.
        ASSERT_EQ(front(), c.window) << c.job;
        const ui::Form& shown = *t.app.activeForm();
        EXPECT_TRUE(shown.isShown()) << c.job;
        EXPECT_EQ(shown.mdiParent(), &main()) << c.job;
        EXPECT_EQ(t->currentModule, c.module) << c.job;
        EXPECT_EQ(main().lastModuleOption, c.lastOption) << c.job;
        // For the benefits, job 5, the list must be PR4 and SYS: the person holding right 4 and
        // the main user. For the invoicing it is PR0, as for the sale.
        EXPECT_EQ(sellerCodes(),
                  (std::vector<std::string>{"PR" + std::string(c.sellerRight), "SYS"}))
            << c.job;
        EXPECT_TRUE(filesOpen()) << c.job;
        // Invoicing takes the whole client area less 50 twips, the others stand in from the edge.
        const int margin = c.job == core::kInvoicingJob ? 50 : 150;
        EXPECT_EQ(shown.left(), c.job == core::kInvoicingJob ? 0 : 75) << c.job;
        EXPECT_EQ(shown.top(), c.job == core::kInvoicingJob ? 0 : 90) << c.job;
        // With 75 twips on the left and 150 taken from the width, 75 remain on the right. The
        // height also loses 150, of which 90 lie above the window and 60 below it.
        EXPECT_EQ(shown.width(), main().scaleWidth() - margin) << c.job;
        EXPECT_EQ(shown.height(), main().scaleHeight() - margin) << c.job;
    }

    switchTo(core::kMenuJob);
    EXPECT_EQ(front(), "vbmenu");
    EXPECT_EQ(t->currentModule, 'M');
    EXPECT_FALSE(filesOpen());
    EXPECT_EQ(menu().left(), 75);
    EXPECT_EQ(menu().width(), main().scaleWidth() - 150);
    // The menu leaves the list as invoicing filled it.
    EXPECT_EQ(sellerCodes(), (std::vector<std::string>{"PR0", "SYS"}));
    // The menu is no module, so the option of the invoicing, the last case, is still noted.
    EXPECT_EQ(main().lastModuleOption, 10);
    // None of the files that bring a question were laid out, so the whole round must pass in
    // silence.
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_TRUE(started().empty());
}

TEST_F(ModuleSwitch, TheHelpLineIsThatOfTheWindowInFront) {
    // The payment cards open with a card settlement bank.
    window<admin::SettingsWindow>().yrtie[4].setText("01");
    for (const ModuleJob job :
         {core::kSaleJob, core::kProductsJob, core::kGoodsReceiptJob, core::kReportsJob,
          core::kBenefitsJob, core::kCardsJob, core::kUsersJob, core::kSettingsJob}) {
        switchTo(job);
        // The same help number goes to a different label each time: the one named ohje on the
        // window that the switch brought forward.
        core::showFieldHelp(*t, 42);
        const ui::Form& front = *t.app.activeForm();
        const auto* ohje = dynamic_cast<const ui::Label*>(front.findControl("ohje"));
        ASSERT_NE(ohje, nullptr) << front.name();
        EXPECT_EQ(ohje->caption(), "   INFO : Vastaa kysymykseen") << front.name();
    }
    switchTo(core::kMenuJob);
    core::showFieldHelp(*t, 45);
    // In the menu the help goes to the label of the kassa window instead.
    EXPECT_EQ(core::kassaWindow(*t).ohje.caption(), "INFO : Odota hetkinen .......");
}

TEST_F(ModuleSwitch, EverySwitchReloadsTheInvoicingWindowHiddenButForTheLoginScreen) {
    // A mark on the hidden window, which is lost if the switch really unloads and loads it again.
    window<invoicing::InvoiceWindow>().ohje.setCaption("puolivalmis");
    switchTo(core::kSaleJob);
    auto& invoices = window<invoicing::InvoiceWindow>();
    EXPECT_EQ(invoices.ohje.caption(), "");
    EXPECT_FALSE(invoices.visible());
    testing_support::writeBytes(t->dataFolder + "00042.lku", std::string(84 * 31, ' '));
    switchTo(core::kInvoicingJob);
    EXPECT_TRUE(invoices.visible());
    ASSERT_EQ(invoices.List1.listCount(), 1);
    // The row begins with the file's name without its extension, filled with blanks to ten
    // characters.
    EXPECT_EQ(invoices.List1.list(0).substr(0, 10), "00042     ");
    EXPECT_EQ(invoices.List1.listIndex(), 0);
    switchTo(core::kMenuJob);
    EXPECT_TRUE(invoices.isLoaded());
    EXPECT_FALSE(invoices.visible());
    switchTo(core::kLoginScreenJob);
    // Asked through the reference taken earlier, because window would load the invoicing window
    // again.
    EXPECT_FALSE(invoices.isLoaded());
}

TEST_F(ModuleSwitch, WhileAReportIsProducedNoSwitchHappensButTheReportIsCancelled) {
    switchTo(core::kSaleJob);
    // The visible progress frame is what the switch takes as a report in progress, so no report
    // has to be run.
    window<reports::ReportWindow>().pbframe.setVisible(true);
    // Goes through the jobs from the menu to the invoicing. Among them are the till close, which
    // would end the program, and the login screen, which would hide the main window, if they were
    // not refused.
    for (ModuleJob job = 0; job <= 11; ++job) {
        // Reset in each round, so that the -1 checked below comes from this switch and not from
        // the one before.
        t->reportEngine.reportCancelled = 0;
        switchTo(job);
        EXPECT_EQ(t->reportEngine.reportCancelled, -1) << job;
        EXPECT_EQ(front(), "cfmyy") << job;
        EXPECT_EQ(t->currentModule, '0') << job;
        EXPECT_EQ(main().lastModuleOption, 0) << job;
        EXPECT_TRUE(main().visible()) << job;
    }
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ModuleSwitch, TheDataFilesFollowTheMainWindowAndEverySwitchReopensThem) {
    // The start ended in the menu, and the menu leaves the data files closed.
    EXPECT_FALSE(filesOpen());
    switchTo(core::kSaleJob);
    EXPECT_TRUE(filesOpen());
    main().setWindowState(ui::kWindowMinimized);
    EXPECT_FALSE(filesOpen());
    EXPECT_FALSE(t->files.isOpen(core::kTillLockSlot));
    main().setWindowState(ui::kWindowNormal);
    EXPECT_TRUE(filesOpen());
    // Minimised once more, so that the files are closed and the switch itself has to open them,
    // without the window being restored first.
    main().setWindowState(ui::kWindowMinimized);
    switchTo(core::kProductsJob);
    EXPECT_TRUE(filesOpen());
    EXPECT_EQ(front(), "cftuo");
}

TEST_F(ModuleSwitch, EnteringTheMenuAfterAnExportOffersTheTransfers) {
    struct Case {
        std::optional<std::string> autoStart;  // nullopt: not in the registry
        bool installed;                        // ZidadIdo.Exe in its folder
        std::optional<std::string> argument;   // nullopt: nothing started
        std::string autoStartAfter;            // "<absent>": still not in the registry
    };
    TempFolder transfer;
    // The transfer program is looked for in this folder of its own, apart from the program folder,
    // so the test also shows that the registry's folder is used.
    t->registry.set("ZidadIdo", "DizerIvo", transfer.path());
    const std::string dat = t->programFolder + "V-IZIRED.DAT";
    // "ftp" lacks GEN, so nothing starts and the value keeps its lower case. With no value the
    // default applies and is stored as GEN+FTP. In the last case the value would allow the start,
    // but the program is not there.
    for (const Case& c :
         {Case{"GEN", true, "", "GEN"}, Case{"ftp", true, std::nullopt, "ftp"},
          Case{std::nullopt, true, dat, "GEN+FTP"}, Case{"gen+ftp", true, dat, "GEN+FTP"},
          Case{"GEN", false, std::nullopt, "GEN"}}) {
        const std::string label = c.autoStart.value_or("<absent>");
        if (c.autoStart) {
            t->registry.set("ZidadIdo", "AutoStart", *c.autoStart);
        } else {
            t->registry.remove("ZidadIdo", "AutoStart");
        }
        // Removed first, so that the program laid out for one case does not count as installed in
        // the next.
        platform::deleteFile(transfer.file("ZidadIdo.Exe"));
        if (c.installed) writeBytes(transfer.file("ZidadIdo.Exe"), "");
        started().clear();
        // The menu is entered from another module each time, with the export marked as pending in
        // between.
        switchTo(core::kSaleJob);
        t->reportEngine.exportPending = true;
        switchTo(core::kMenuJob);

        EXPECT_FALSE(t->reportEngine.exportPending) << label;
        EXPECT_EQ(t->registry.get("ZidadIdo", "AutoStart", "<absent>"), c.autoStartAfter) << label;
        if (c.argument) {
            const StartedCompanion expected{transfer.file("ZidadIdo.Exe"), *c.argument,
                                            WindowStyle::MinimisedNoFocus};
            EXPECT_EQ(started(), std::vector<StartedCompanion>{expected}) << label;
        } else {
            EXPECT_TRUE(started().empty()) << label;
        }
        // Without a web shop nothing is asked.
        EXPECT_TRUE(t.boxes.shown().empty()) << label;
        EXPECT_EQ(front(), "vbmenu") << label;
    }
    // Without an export the transfer is not offered.
    started().clear();
    // The last round cleared the mark, so this visit to the menu has nothing to offer.
    switchTo(core::kSaleJob);
    switchTo(core::kMenuJob);
    EXPECT_TRUE(started().empty());
}

TEST_F(ModuleSwitch, TheWebShopTransferIsAskedForAfterAnExport) {
    TempFolder webShop;
    t->registry.set("V-Izired", "Datat", webShop.path());
    writeBytes(webShop.file("V-IZIRED.DAT"), "tuotteet");
    writeBytes(t->programFolder + "V-Izired.Exe", "");

    t->reportEngine.exportPending = true;
    // Queued before the switch, because the question is asked and answered while switchTo runs.
    t.boxes.queueAnswer(ui::kAnswerYes);
    switchTo(core::kMenuJob);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(lastPrompt(), " Haluatko siirtää valitut tuotteet V-Iziredan?  "_w);
    EXPECT_EQ(t.boxes.shown().back().title, " Kysymys");
    EXPECT_EQ(t.boxes.shown().back().style, ui::kYesNo + ui::kIconQuestion);
    EXPECT_EQ(started(), (std::vector<StartedCompanion>{
                             {t->programFolder + "V-Izired.Exe", "", WindowStyle::NormalFocus}}));
    EXPECT_TRUE(platform::fileExists(webShop.file("V-IZIRED.DAT")));

    t->reportEngine.exportPending = true;
    t.boxes.queueAnswer(ui::kAnswerNo);
    switchTo(core::kMenuJob);
    // Both counts run on from the first round: a second question was asked, but the one program
    // started is still that of the Yes.
    EXPECT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_EQ(started().size(), 1u);
    EXPECT_FALSE(platform::fileExists(webShop.file("V-IZIRED.DAT")));
}

TEST_F(ModuleSwitch, InventoryCountFilesAreOfferedOnEnteringTheProducts) {
    t->registry.set("Asiakas", "AlvKannat", "10 14 24");
    switchTo(core::kProductsJob);
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t->products.allowedVatRates, "10 14 24");

    // The ending is in capitals while the switch looks for "*.inv", so the file is found whatever
    // its case.
    writeBytes(t->workFolder + "laskenta.INV", "1234;5\r\n");
    switchTo(core::kProductsJob);  // answered with the default button, No
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(lastPrompt(), "Haluatko kirjata inventointitapahtumat ?");
    EXPECT_EQ(t.boxes.shown().back().title, "Kysymys");
    EXPECT_EQ(t.boxes.shown().back().style, ui::kYesNo + ui::kDefaultButton2);
    EXPECT_TRUE(platform::fileExists(t->workFolder + "laskenta.INV"));
    EXPECT_EQ(front(), "cftuo");

    t.boxes.queueAnswer(ui::kAnswerYes);
    // Starts as false, so the check below also fails when the window is never activated.
    bool countFileAtTheFront = false;
    window<products::ProductWindow>().onActivate = [this, &countFileAtTheFront] {
        countFileAtTheFront = platform::fileExists(t->workFolder + "laskenta.INV");
    };
    // Leaves the products first, so that entering them activates the window and runs the handler
    // above.
    switchTo(core::kMenuJob);
    switchTo(core::kProductsJob);
    // The count files are taken in with the product window in front.
    EXPECT_TRUE(countFileAtTheFront);
    // The import has taken the file away; after the No above it was still there.
    EXPECT_FALSE(platform::fileExists(t->workFolder + "laskenta.INV"));
    EXPECT_EQ(front(), "cftuo");
}

TEST_F(ModuleSwitch, ArrivedGoodsAreCheckedWithTheCompanionFromTheMenu) {
    struct Case {
        std::string seller;
        std::string file;  // the arrived-goods file, under the work or the data folder
        std::string argumentStart;
    };
    // The first round has a full three-character seller code and a file in the work folder. The
    // second has a two-character code, which must be filled with a blank, and a file under
    // download with its name in capitals.
    for (const Case& c : {Case{"SYS", "era1.din", "SYS"}, Case{"AB", "download/ERA2.DIN", "AB "}}) {
        const std::string& file = c.file;
        if (file.find('/') != std::string::npos)
            core::makeDirectoryQuietly(t->dataFolder + "download");
        // Both paths start from the work folder, while the switch looks for download under the
        // data folder, so the second round relies on the two being the same folder here.
        writeBytes(t->workFolder + file, "");
        t->signIn.sellerCode = c.seller;
        started().clear();
        // A product open in the product window, which is in front when the goods arrive.
        switchTo(core::kProductsJob);
        // Opens the entry fields, so that finding them locked afterwards is the work of the
        // switch.
        core::enableEntryFields(*t, -1);
        t.boxes.queueAnswer(ui::kAnswerYes);
        switchTo(core::kGoodsReceiptJob);

        ASSERT_FALSE(t.boxes.shown().empty()) << c.file;
        EXPECT_EQ(lastPrompt(), "Haluatko tarkistaa saapuneet tavaraerät ?"_w) << c.file;
        EXPECT_EQ(t.boxes.shown().back().title, "Myymälään on saapunut tavaraa"_w);
        EXPECT_EQ(t.boxes.shown().back().style, ui::kYesNo + ui::kDefaultButton2);
        EXPECT_EQ(front(), "vbmenu") << c.file;
        EXPECT_EQ(t->currentModule, 'M') << c.file;
        EXPECT_FALSE(window<goodsin::GoodsReceiptWindow>().visible());
        // Its fields were locked before the menu came.
        EXPECT_EQ(window<products::ProductWindow>().codeState, core::CodeFieldState::Locked)
            << c.file;
        EXPECT_FALSE(window<products::ProductWindow>().tryh[6].enabled()) << c.file;
        EXPECT_EQ(started(),
                  (std::vector<StartedCompanion>{
                      {"dal04.exe", c.argumentStart + t->workFolder, WindowStyle::NormalFocus}}))
            << c.file;
        // Removed, so that the next round is offered its own file and not this one.
        platform::deleteFile(t->workFolder + file);
    }

    // Answered No, the goods receipt comes as usual.
    writeBytes(t->workFolder + "era3.din", "");
    started().clear();
    // No answer is queued, so the question takes its default button, No.
    switchTo(core::kGoodsReceiptJob);
    EXPECT_EQ(front(), "cfost");
    EXPECT_EQ(t->currentModule, '2');
    EXPECT_TRUE(started().empty());
}

TEST_F(ModuleSwitch, TheGoodsReceiptComesBackWithTheFieldUsedLastAndItsWork) {
    switchTo(core::kGoodsReceiptJob);
    auto& goods = window<goodsin::GoodsReceiptWindow>();
    // On the first visit the focus falls on this field, so returning to Tkoodi2 later cannot be
    // mistaken for the starting state.
    ASSERT_EQ(t.driver.focusedName(), "akoodi2");
    // The field with the focus is drawn black with white text, and the others are white, so the
    // colours must follow the focus.
    EXPECT_EQ(goods.akoodi2.backColor(), ui::kBlack);
    goods.akoodi2.setText("100");
    // A purchase voucher open: its picture stays as it is when the code field is entered again.
    t->goodsin.supplierLinePosted = true;
    goods.captionPartyFrame("Tukku Oy");
    goods.ostlista.addItem("1 KAHVI");
    goods.ostkuitti.print("TOSITE");
    goods.Tkoodi2.setFocus();

    // Passes through two other modules, so the work has to survive more than one switch and the
    // focus must come from the window itself.
    switchTo(core::kMenuJob);
    switchTo(core::kSaleJob);
    switchTo(core::kGoodsReceiptJob);
    EXPECT_EQ(front(), "cfost");
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi2");
    EXPECT_EQ(goods.Tkoodi2.backColor(), ui::kBlack);
    EXPECT_EQ(goods.Tkoodi2.foreColor(), ui::kWhite);
    EXPECT_EQ(goods.akoodi2.backColor(), ui::kWhite);
    EXPECT_EQ(goods.akoodi2.text(), "100");
    EXPECT_EQ(goods.toFrame.caption(), "Tukku Oy");
    EXPECT_EQ(goods.ostlista.listCount(), 1);
    EXPECT_EQ(goods.ostkuitti.lines(), std::vector<std::string>{"TOSITE"});
}

TEST_F(ModuleSwitch, PaymentCardsNeedACardSettlementBankOrGoToTheTerminalProgram) {
    // With the terminal program beside the till the card window never comes.
    window<admin::SettingsWindow>().yrtie[4].setText("02");
    // A bank is set as well, so it is the terminal program alone that keeps the card window away.
    writeBytes(t->programFolder + "EmvCard.Exe", "");
    switchTo(core::kCardsJob);
    EXPECT_EQ(front(), "vbmenu");
    EXPECT_EQ(t->currentModule, 'M');
    EXPECT_FALSE(window<cards::CardWindow>().visible());
    EXPECT_EQ(started(), (std::vector<StartedCompanion>{
                             {t->programFolder + "EmvCard.Exe", "", WindowStyle::NormalFocus}}));
    // Taken away again, as it would be chosen before the bank is even looked at.
    platform::deleteFile(t->programFolder + "EmvCard.Exe");

    // No settlement bank: message 76 and the menu.
    window<admin::SettingsWindow>().yrtie[4].setText("00");
    // Filled in to show that the search kind is cleared even when the job ends in the menu.
    t->search.searchKind = "K";
    switchTo(core::kCardsJob);
    EXPECT_NE(lastPrompt().find("Tilityspankkia ei ole asetettu"), std::string::npos)
        << lastPrompt();
    EXPECT_EQ(front(), "vbmenu");
    EXPECT_EQ(t->currentModule, 'M');
    EXPECT_FALSE(window<cards::CardWindow>().visible());
    EXPECT_TRUE(t->search.searchKind.empty());

    // With one: the card window with the card ranges of DALMO.009 reloaded.
    window<admin::SettingsWindow>().yrtie[4].setText("02");
    // Of the three lines the one beginning with # is left out, and the other two come back with
    // 1234 first.
    writeBytes(t->dataFolder + "DALMO.009", "4920570000 VISA ELECTRON\r\n# kommentti\r\n1234\r\n");
    switchTo(core::kCardsJob);
    EXPECT_EQ(front(), "cfkor");
    const core::CardTableLines& ranges = t->cardTables.ranges;
    ASSERT_EQ(ranges.size(), 2U);
    // Lines are filled with blanks to 70 characters: 4 digits and 66 blanks.
    EXPECT_EQ(ranges[0], "1234" + std::string(66, ' '));
    EXPECT_EQ(ranges[1].size(), 70u);
    EXPECT_EQ(ranges[1].substr(0, 10), "4920570000");
    // The single start is still that of the terminal program in the first part.
    EXPECT_EQ(started().size(), 1u);
}

TEST_F(ModuleSwitch, WaitingEInvoicesMayBeSentInsteadOfOpeningTheInvoicing) {
    // An empty file is enough, as the switch goes by the name alone.
    writeBytes(t->dataFolder + "00012.lkx", "");
    t.boxes.queueAnswer(ui::kAnswerYes);
    switchTo(core::kInvoicingJob);
    EXPECT_EQ(lastPrompt(), " Haluatko nyt lähettää e-laskut asiakkaille? "_w);
    EXPECT_EQ(t.boxes.shown().back().title, " Kysymys");
    EXPECT_EQ(started(), (std::vector<StartedCompanion>{
                             {t->programFolder + "Finvoice.exe", "/J", WindowStyle::NormalFocus}}));
    EXPECT_FALSE(window<invoicing::InvoiceWindow>().visible());
    EXPECT_EQ(front(), "vbmenu");
    // The job returned before touching the module letter, so the menu stays the current module.
    EXPECT_EQ(t->currentModule, 'M');

    // The file is still waiting, so the question comes again, and this time the invoicing opens.
    t.boxes.queueAnswer(ui::kAnswerNo);
    switchTo(core::kInvoicingJob);
    EXPECT_EQ(front(), "cflku");
    EXPECT_EQ(t->currentModule, '0');
    EXPECT_EQ(started().size(), 1u);
}

TEST_F(ModuleSwitch, ACompanionThatCannotStartIsNamedAndTheSwitchStaysWhereItWas) {
    t.launcher.companionsStart = false;
    writeBytes(t->workFolder + "era.din", "");
    t.boxes.queueAnswer(ui::kAnswerYes);
    EXPECT_NO_THROW(switchTo(core::kGoodsReceiptJob));
    // The message about the failed start comes after the question, so it is the last box shown.
    EXPECT_NE(lastPrompt().find("dal04.exe"), std::string::npos) << lastPrompt();
    EXPECT_EQ(t.boxes.shown().back().title, " VIRHETILANNE");
    // The switch to the menu was done before the companion was tried, so the menu is where the
    // user is left.
    EXPECT_EQ(front(), "vbmenu");
    EXPECT_EQ(t->currentModule, 'M');
    // The till goes on.
    switchTo(core::kSaleJob);
    EXPECT_EQ(front(), "cfmyy");
}

TEST_F(ModuleSwitch, ReportsOpenTheReportTextAndClearTheCancelMark) {
    // The mark that a refused switch leaves behind; entering the reports must clear it.
    t->reportEngine.reportCancelled = -1;
    switchTo(core::kReportsJob);
    EXPECT_EQ(t->reportEngine.reportCancelled, 0);
    // Slot 10 is where the report view reads its text. The file is created when it is missing, so
    // no report has to be run first.
    ASSERT_TRUE(t->files.isOpen(10));
    EXPECT_EQ(t->files.at(10).path(), t->workFolder + "DALMO.txt");
    EXPECT_EQ(t->files.at(10).share(), platform::Share::DenyNone);
}

// The report window tells at once why its pick list would stay empty or short, naming the file.
TEST_F(ModuleSwitch, ReportsTellOfAMissingOrCutShortCatalogue) {
    const std::string catalogue = program.file("DALMO.rpt");
    const std::string shipped = testing_support::readBytes(catalogue);
    struct Case {
        const char* what;
        std::string bytes;  // nothing written when empty: the file is removed
        const char* told;   // "" when nothing is told
    };
    for (const Case& c : {
             Case{"whole", shipped, ""},
             Case{"missing", "", "DALMO.rpt puuttuu ohjelmakansiosta "},
             // The last definition lacks its heading record, or a record is cut.
             Case{"without heading", shipped.substr(0, shipped.size() - 104), " on vajaa"},
             Case{"cut record", shipped.substr(0, shipped.size() - 1), " on vajaa"},
         }) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(catalogue);
        if (!c.bytes.empty()) writeBytes(catalogue, c.bytes);
        // Boxes add up over the cases, so each case is judged by how many came after this point.
        const std::size_t before = t.boxes.shown().size();
        // Through the menu, so that the reports are entered anew and the catalogue is looked at in
        // each case.
        switchTo(core::kMenuJob);
        switchTo(core::kReportsJob);
        EXPECT_EQ(front(), "cfrap");
        if (*c.told == 0) {
            EXPECT_EQ(t.boxes.shown().size(), before);
            continue;
        }
        ASSERT_EQ(t.boxes.shown().size(), before + 1);
        EXPECT_NE(lastPrompt().find(c.told), std::string::npos) << lastPrompt();
        // Only the case called missing starts with m. Its message names the program folder, while
        // the messages of the damaged files give the path of the catalogue itself.
        const std::string named = *c.what == 'm' ? program.path() : catalogue;
        EXPECT_NE(lastPrompt().find(named), std::string::npos) << lastPrompt();
    }
}

TEST_F(ModuleSwitch, TheSaleLooksUpItsProductAgainAndOffersAutomaticInvoices) {
    // A value to recognise: the sale's code field is blank, so nothing may be looked up and the 2
    // has to remain.
    t->itemFoundState = 2;
    switchTo(core::kSaleJob);
    EXPECT_EQ(t->itemFoundState, 2);
    switchTo(core::kMenuJob);
    sale::saleWindow(*t).Tkoodi0.setText("6400000000001");
    // A waiting automatic-invoice file brings the question, answered No here.
    testing_support::writeBytes(t->dataFolder + "1001.bil", "ABC\tMONTHLY FEE\t1\r\n");
    const std::size_t before = t.boxes.shown().size();
    switchTo(core::kSaleJob);
    // With a code in the field the lookup ran and replaced the 2.
    EXPECT_EQ(t->itemFoundState, 0);
    ASSERT_EQ(t.boxes.shown().size(), before + 1);
    EXPECT_EQ(t.boxes.shown().back().prompt, platform::w(" Tehdäänkö nyt automaattilaskut?  "));
    // The No leaves the file in place.
    EXPECT_TRUE(platform::fileExists(t->dataFolder + "1001.bil"));
}

TEST_F(ModuleSwitch, SettingsTakeThePeriodDatesFromTheJournal) {
    switchTo(core::kSettingsJob);
    EXPECT_EQ(front(), "kassa2");
    EXPECT_FALSE(window<admin::SettingsWindow>().pvmix.text().empty());
}

// An edit of the settings that was not saved is put back when another module comes to the front,
// not while the settings stay in front; the print dispatcher prints the settings' slips.
TEST_F(ModuleSwitch, LeavingTheSettingsReloadsTheirPagesAndTheStatisticsSlipPrints) {
    switchTo(core::kSettingsJob);
    auto& settings = window<admin::SettingsWindow>();
    EXPECT_EQ(t.driver.focused(), &settings.mlyopt[6]);
    // Return on the option opens its page, and the text typed next lands in the shop name, field
    // 30.
    t.driver.pressKey(ui::kKeyReturn);
    t.driver.typeText("KAUPPA\r");
    // From the settings to the settings: this switch must not reload the pages, so the typed name
    // has to survive it.
    switchTo(core::kSettingsJob);
    EXPECT_EQ(settings.yrtie[30].text(), "KAUPPA");
    switchTo(core::kMenuJob);
    // Now another window came forward, and the field shows the saved store record again.
    EXPECT_EQ(settings.yrtie[30].text(), t->storeRecord.companyName.trimmed());
    EXPECT_EQ(settings.mlyfra.foreColor(), core::frameCaptionColour(*t));

    switchTo(core::kSettingsJob);
    settings.mlyopt[1].setFocus();
    const double stamped = t->controlRecord.settingsChangedTime;
    // Moves the clock on by a minute, so that a new stamp is certain to be greater than the one
    // kept above.
    t.clock->advanceMs(60'000);
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_GT(t->controlRecord.settingsChangedTime, stamped);
}

TEST_F(ModuleSwitch, DownOnTheFocusedSaleOptionOpensTheTillSale) {
    ASSERT_EQ(t.driver.focused(), &menu().Opt[0]);
    t.driver.pressKey(ui::kKeyDown);
    EXPECT_EQ(front(), "cfmyy");
    EXPECT_EQ(t->currentModule, '0');
    switchTo(core::kMenuJob);
    menu().Opt[2].setFocus();
    // Alt with a letter must not act as a choice, so the menu has to stay in front.
    t.driver.pressKey('X', ui::kAltMask);
    EXPECT_EQ(front(), "vbmenu");
}

TEST_F(ModuleSwitch, TheMenusSalasanaHidesTheMainWindowAndTheSameCodeBringsTheMenuBack) {
    menu().Opt[8].setFocus();
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_FALSE(main().visible());
    EXPECT_TRUE(login().visible());
    // The menu's way to the login screen is an ordinary window, while the toolbar's, tested
    // further down, is modal and needs whenModal.
    EXPECT_FALSE(login().isModal());
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "1234");

    // The text is in two pieces because a hexadecimal escape takes in the digits that follow it:
    // written together, 1234 would become part of the escape instead of the code after it.
    t.driver.typeText(
        "\x1b"
        "1234\r");
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(login().visible());
    EXPECT_EQ(front(), "vbmenu");
    // The person was never logged out, so typing the code again is no new login: the count stays
    // at 1, and the journal keeps the single event of the start.
    EXPECT_EQ(t->loginRunCount, 1);
    EXPECT_EQ(sessionEvents(), 1);
}

TEST_F(ModuleSwitch, TheIdleMenuGoesToTheLoginScreenKeepingThePersonLoggedIn) {
    // One millisecond short of a minute, and the next step completes it, which fixes the limit at
    // exactly 60000.
    t.driver.advanceMs(59999);
    EXPECT_TRUE(main().visible());
    t.driver.advanceMs(1);
    EXPECT_FALSE(main().visible());
    EXPECT_TRUE(login().visible());
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "1234");
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    // The login window has the focus now: the menu's timer stopped.
    t.driver.advanceMs(120000);
    EXPECT_TRUE(login().visible());
}

// A switch started from the menu asks its question with the option still focused; however long
// the answer takes, the idle return must not break into the switch.
TEST_F(ModuleSwitch, TheIdleMenuWaitsWhileASwitchAsksItsQuestion) {
    // Shortens the idle time to 5 seconds, as the last part of the test shows with 5000
    // milliseconds.
    t->registry.set("Asiakas", "AutoSala", "5");
    menu().Opt[1].setFocus();
    writeBytes(t->workFolder + "laskenta.inv", "1234;5\r\n");
    // Lets 12 seconds pass while the question is open, more than twice the idle time, so the
    // menu's timer has run out before the answer comes.
    t.boxes.onShow = [this](const ui::ShownBox&) { t.driver.advanceMs(12000); };
    t.boxes.queueAnswer(ui::kAnswerYes);
    t.driver.pressKey(ui::kKeyReturn);

    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(front(), "cftuo");
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(login().visible());
    EXPECT_EQ(t->currentModule, '1');
    EXPECT_TRUE(filesOpen());
    // Back at zero, or the idle return would stay held off for good.
    EXPECT_EQ(t->moduleSwitchDepth, 0);

    // Back in the menu, left alone, the till goes to the login screen as before.
    t.boxes.onShow = nullptr;
    switchTo(core::kMenuJob);
    t.driver.advanceMs(5000);
    EXPECT_FALSE(main().visible());
    EXPECT_TRUE(login().visible());
}

TEST_F(ModuleSwitch, TheToolbarsSalasanaKeepsTheModuleInFrontForTheSamePerson) {
    switchTo(core::kSaleJob);
    // Starts as true, so the test also fails when the login window never came and the handler did
    // not run.
    bool mainVisibleUnderLogin = true;
    t.driver.whenModal("cfsala", [this, &mainVisibleUnderLogin] {
        // Looked at while the login window is open, because the main window is back in sight once
        // the click returns.
        mainVisibleUnderLogin = main().visible();
        t.driver.typeText(
            "\x1b"
            "1234\r");
    });
    t.driver.clickButton(main().Toolbar1, 10);
    EXPECT_FALSE(mainVisibleUnderLogin) << "the previous person's screen is not left in sight";
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(login().visible());
    EXPECT_EQ(front(), "cfmyy");
    EXPECT_EQ(t->currentModule, '0');
    EXPECT_TRUE(filesOpen());
    EXPECT_EQ(t->loginRunCount, 1);
}

TEST_F(ModuleSwitch, TheToolbarsSalasanaShowsTheMenuWhenTheNewPersonLacksTheRight) {
    switchTo(core::kSaleJob);
    // This person may use the products but not the sale, which is the module in front.
    addPerson("MYY", "5678", {users::AccessRight::Products});
    t.driver.whenModal("cfsala", [this] {
        t.driver.typeText(
            "\x1b"
            "5678\r");
    });
    t.driver.clickButton(main().Toolbar1, 10);
    EXPECT_EQ(t->signIn.sellerCode, "MYY");
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(front(), "vbmenu");
    // The sale option is closed to this person, so the focus rests on option 8, the one that leads
    // to the login screen.
    EXPECT_EQ(t.driver.focused(), &menu().Opt[8]);
    EXPECT_FALSE(menu().Opt[0].enabled());
    EXPECT_FALSE(main().Toolbar1.button(1).enabled());
    // Only the menu came to the front: the module letter stays.
    EXPECT_EQ(t->currentModule, '0');
}

class WithoutBenefits : public ModuleSwitch {
  protected:
    // Runs inside SetUp before the program starts, so the menu already finds the benefits turned
    // off when it loads.
    void configure() override { t->registry.set("Asiakas", "Asiakasedut", "Ei"); }
};

TEST_F(WithoutBenefits, TheRightsDecideTheBenefitsAfterTheMenuHasLoaded) {
    // The menu loaded disabling the benefits during the start's login, whose rights came after.
    EXPECT_TRUE(menu().Opt[4].enabled());
    switchTo(core::kSaleJob);
    // Holds the sale right alone. The module in front may stay, and what closes the benefits is
    // the missing right.
    addPerson("ALE", "999", {users::AccessRight::Sale});
    t.driver.whenModal("cfsala", [this] {
        t.driver.typeText(
            "\x1b"
            "999\r");
    });
    t.driver.clickButton(main().Toolbar1, 10);
    EXPECT_FALSE(menu().Opt[4].enabled());
    EXPECT_FALSE(main().Toolbar1.button(6).enabled());
}

TEST_F(ModuleSwitch, TheCloseBoxClosesTheTill) {
    // The till close ends the program by throwing, and the exception has to pass through the
    // window's close event to reach the test.
    EXPECT_THROW(t.driver.close(main()), core::ProgramExit);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, "Päätetäänkö päivän myynti ?"_w);
    // Closing logs the person out and closes the files, unlike the way to the login screen, which
    // keeps the login code.
    EXPECT_TRUE(t->signIn.loginCode.isBlank());
    EXPECT_FALSE(filesOpen());
}

}  // namespace
}  // namespace app
