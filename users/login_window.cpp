#include "users/login_window.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/saved_setting.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "users/data_set_folder.h"
#include "users/data_set_name.h"
#include "users/login_check.h"
#include "users/responsible_seller_dialog.h"
#include "users/user_log.h"
#include "users/users_state.h"

namespace users {

using namespace platform::literals;

namespace {

constexpr int kWidth = 4500;
constexpr int kHeight = 1830;
constexpr int kShortHeight = 1425;
constexpr int kShortCodeTop = 285;
constexpr int kShortLabelTop = 345;
constexpr int kListClosedHeight = 330;
constexpr int kListOpenHeight = 1020;
constexpr int kBelowCentre = 100;
constexpr int kCodeIdleMs = 5000;

const char* const kDataSetFolder = "DATASET";

// Which menu option and toolbar button each right governs.
struct RightControl {
    AccessRight right;
    int option;
    int button;
};
constexpr std::array<RightControl, 8> kRightControls = {{
    {AccessRight::Sale, 0, 1},
    {AccessRight::Sale, 10, 4},
    {AccessRight::Products, 1, 2},
    {AccessRight::GoodsReceipt, 2, 3},
    {AccessRight::Reports, 3, 5},
    {AccessRight::CustomerBenefits, 4, 6},
    {AccessRight::Users, 6, 7},
    {AccessRight::Settings, 7, 8},
}};

}  // namespace

LoginWindow::LoginWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfsala"), till_(till) {
    onLoad = [this] { loadWindow(); };
    wireDataSetList();
    wireCodeField();
    wireCodeKeys();

    // The close box logs out and ends the program at once; closing the window from code does not.
    onQueryUnload = [this](int& /*cancel*/, int unloadMode) {
        if (unloadMode != ui::kUnloadFromControlMenu) return;
        hloexit();
        till_.files.closeAll();
        throw core::ProgramExit(0);
    };
}

void LoginWindow::loadWindow() {
    const ui::Screen& screen = this->app().screen();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + kBelowCentre, width(),
         height());
    offerDataSets();
}

void LoginWindow::offerDataSets() {
    listDataSets();
    if (plku.listCount() == 0) {
        // Not even the default data set could be made: there is nothing to log in to.
        till_.boxes.show("Ohjelmakansioon "_w + till_.programFolder +
                             " ei voi luoda tietokansiota DATASET. Tarkista kansion oikeudet."_w,
                         ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        throw core::ProgramExit(1);
    }
    showDataSetChoice();
}

// One data set is taken at once, in the short window; two or more are offered in the list.
void LoginWindow::showDataSetChoice() {
    // Hidden first: a list hidden while it has the focus lets its selection go.
    if (plku.listCount() < 2) plku.setVisible(false);
    plku.setListIndex(0);
    keptDataSetIndex_ = 0;
    if (plku.listCount() < 2) {
        takeDataSet(false);
        Text1.setTop(kShortCodeTop);
        Label1.setTop(kShortLabelTop);
        setHeight(kShortHeight);
        Text1.setBackColor(ui::kBlack);
        Text1.setForeColor(ui::kWhite);
    } else {
        plku.setVisible(true);
        plku.setTabIndex(0);
        Text1.setBackColor(ui::kWhite);
        Text1.setForeColor(ui::kBlack);
    }
    // Whoever loads the window shows it (the program start modally, after loading the main
    // window), so the load does not show it by itself.
    if (till_.registry.get("Asiakas", "OnTop", "On") == "On") setTopmost(true);
}

void LoginWindow::wireDataSetList() {
    plku.onDblClick = [this] { takeDataSet(true); };
    plku.onKeyDown = [this](int& key, int& /*shift*/) {
        if (key != ui::kKeyReturn) return;
        key = 0;
        takeDataSet(true);
    };
    plku.onKeyPress = [](int& ascii) {
        if (ascii == '\r') ascii = 0;
    };
    plku.onClick = [this] { logOutByDataSetChoice(); };
    plku.onGotFocus = [this] {
        if (keptDataSetIndex_ >= 0 && keptDataSetIndex_ < plku.listCount()) {
            plku.setListIndex(keptDataSetIndex_);
        }
        setCaption(" Valitse myymälä"_w);
        // Open, the list reaches over the code label and field: every row must stay visible.
        plku.zOrder();
        plku.setHeight(kListOpenHeight);
        plku.setBackColor(ui::kWhite);
        plku.setForeColor(ui::kBlack);
    };
    plku.onLostFocus = [this] {
        plku.setHeight(kListClosedHeight);
        if (plku.listIndex() >= 0) keptDataSetIndex_ = plku.listIndex();
        plku.setListIndex(-1);
    };
}

void LoginWindow::wireCodeField() {
    Text1.onGotFocus = [this] {
        const std::string shown = till_.signIn.loginCode.trimmed();
        Text1.setText(shown);
        codeShownOnEntry_ = shown;
        Text1.setSelStart(static_cast<int>(shown.size()));
        restartTimer();
        Text1.setBackColor(ui::kBlack);
        Text1.setForeColor(ui::kWhite);
        setCaption(" Anna käyttäjätunnuksesi"_w);
        // The login box stands alone, also for a change of user from the toolbar: what the
        // previous person had on the screen is not left for the next one to read. The login
        // shows the main window again.
        if (core::MainWindow* main = core::existingMainWindow(this->app())) main->hide();
    };
    Text1.onLostFocus = [this] {
        stime.setEnabled(false);
        Text1.setBackColor(ui::kWhite);
        Text1.setForeColor(ui::kBlack);
    };
    Text1.onChange = [this] {
        if (Text1.hasFocus()) restartTimer();
    };
    stime.onTimer = [this] { Text1.setText(""); };
}

void LoginWindow::wireCodeKeys() {
    Text1.onKeyDown = [this](int& key, int& shift) {
        const bool ctrlOnly =
            (shift & ui::kCtrlMask) != 0 && (shift & (ui::kShiftMask | ui::kAltMask)) == 0;
        if (ctrlOnly) {
            key = 0;
            Text1.setText("");
            till_.users.openDrawerAfterLogin = true;
        } else if (key == ui::kKeyReturn) {
            key = 0;
            if (platform::trim(Text1.text()).empty()) return;
            checkLoginCode(till_);
            // A failed login empties the field; after a successful one the files are let go
            // until a module is entered.
            if (!platform::trim(Text1.text()).empty()) core::manageDataFiles(till_, 5);
        } else if (key == ui::kKeyEscape) {
            Text1.setText("");
        } else if (key == ui::kKeyUp && plku.visible()) {
            plku.setFocus();
        }
    };
    // Enter does its work in KeyDown; its character would only beep in the field.
    Text1.onKeyPress = [](int& ascii) {
        if (ascii == '\r') ascii = 0;
    };
}

void LoginWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    codeShownOnEntry_.clear();
    keptDataSetIndex_ = -1;
    setCaption(" Anna käyttäjätunnuksesi"_w);
    setBorderStyle(ui::kBorderFixedSingle);
    setMaxButton(false);
    setMinButton(false);
    move(0, 0, kWidth, kHeight);
    plku.setVisible(false);
    plku.setBackColor(ui::rgb(128, 128, 128));
    plku.setForeColor(ui::kWhite);
    plku.setFontSize(9.75);
    plku.move(240, 120, 3900, kListClosedHeight);
    Dir1.setVisible(false);
    Label1.setCaption("Kassan käyttäjätunnus"_w);
    Label1.move(240, 705, 2000, 255);
    Label2.setCaption("L");
    Label2.setVisible(false);
    Text1.setBackColor(ui::kBlack);
    Text1.setForeColor(ui::kWhite);
    Text1.setPasswordChar('#');
    Text1.setMaxLength(10);
    Text1.setFontSize(9.75);
    Text1.move(2400, 645, 1740, 330);
    stime.setInterval(kCodeIdleMs);
    stime.setEnabled(false);
    hlolista.setVisible(false);
}

void LoginWindow::listDataSets() {
    const std::string& folder = till_.programFolder;
    const auto dataSetFolders = [&folder] {
        std::vector<std::string> names;
        for (const std::string& name : platform::listFolder(folder, "*", true)) {
            if (isDataSetFolder(folder, name)) names.push_back(name);
        }
        return names;
    };
    // A program folder without a data set (none at all, or only backups) gets the default one.
    if (dataSetFolders().empty()) core::makeDirectoryQuietly(folder + kDataSetFolder);

    Dir1.clear();
    plku.clear();
    for (const std::string& name : platform::listFolder(folder, "*", true)) {
        Dir1.addItem(folder + name);
        if (!isDataSetFolder(folder, name)) continue;
        plku.addItem(dataSetName(name));
        plku.setItemData(plku.newIndex(), Dir1.newIndex());
    }
}

void LoginWindow::takeDataSet(bool moveFocus) {
    const int row = plku.listIndex();
    if (row < 0) return;
    const int position = plku.itemData(row);
    Dir1.setListIndex(position);
    // The folder was a data set when listed; anyone may have changed it since.
    const std::string chosen = Dir1.list(position);
    if (!isDataSetFolder(till_.programFolder, chosen.substr(till_.programFolder.size()))) {
        till_.boxes.show(
            "Kansio "_w + chosen +
                " ei ole myymälän tietokanta: siinä ei ole tietokannan tiedostoja "
                "(DALMO.*), eikä se ole tyhjä uusi kansio.\nValitse myymälä uudelleen."_w,
            ui::kOkOnly + ui::kIconExclamation, " Valitse myymälä"_w);
        offerDataSets();
        if (plku.visible()) {
            plku.setFocus();
        } else {
            Text1.setFocus();
        }
        return;
    }
    till_.workFolder = Dir1.list(position) + "/";
    // The choice holds for this session whatever the settings file keeps of it.
    // A single data set is taken without a list: its choice is saved again at the next start.
    const std::string again = plku.visible()
                                  ? "Kun levyllä on tilaa, valitse myymälä uudelleen."_w
                                  : "Valinta tallennetaan uudelleen, kun kassa käynnistetään "
                                    "seuraavan kerran: vapauta levytilaa sitä ennen."_w;
    core::saveSetting(till_, "Asiakas", "Lähtö"_w, till_.workFolder,
                      {"Valittua myymälää ei tallennettu kassan asetuksiin"_w,
                       "Myymälä "_w + till_.workFolder +
                           " on käytössä nyt, mutta seuraava käynnistys ehdottaa aiempaa "
                           "myymälää. "_w +
                           again,
                       "Valittu myymälä on tallennettu"_w});
    till_.dataFolder = till_.workFolder;
    if (moveFocus) Text1.setFocus();
}

void LoginWindow::logOutByDataSetChoice() {
    if (!till_.signIn.loginCode.isBlank()) {
        hloexit();
        if (till_.app != nullptr) core::mainWindow(till_).lastModuleOption = -1;
    }
    till_.signIn.loginCode = "";
    till_.settingsLoadedTime = 0;
}

void LoginWindow::restartTimer() {
    stime.setEnabled(false);
    stime.setEnabled(true);
}

void LoginWindow::oikeudet() {
    core::MenuWindow& menu = core::menuWindow(till_);
    core::MainWindow& main = core::mainWindow(till_);
    for (const RightControl& control : kRightControls) {
        const bool granted = person.rights[control.right] == 1;
        menu.Opt[control.option].setEnabled(granted);
        main.Toolbar1.button(control.button).setEnabled(granted);
    }
}

void LoginWindow::hloexit() {
    // The seller outlives a log-out; only a person still logged in can log out once more.
    if (platform::trim(till_.signIn.sellerCode).empty() || till_.signIn.loginCode.isBlank()) return;
    core::LogRecord& event = till_.users.userLogRecord;
    event.setType(core::LogRecordType::SystemClosed);
    event.lineNumber = till_.signIn.loggedInUserCode.view();
    event.userCode = till_.signIn.loggedInUserCode.view();
    event.eventTime = till_.clock.now();
    event.storeId = till_.storeRecord.storeId.view();
    event.tillId = till_.storeRecord.tillId.view();
    event.itemCode = personKeyOf(till_.signIn.loggedInUserCode.view());
    writeUserLogEvent(till_);
    till_.signIn.loginCode = "";
}

void LoginWindow::mjaupd(int16_t rightIndex) {
    responsibleSellerDialog(till_).fill(rightIndex);
}

LoginWindow& loginWindow(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the login window needs the till's windows");
    return till.app->form<LoginWindow>(till);
}

}  // namespace users
