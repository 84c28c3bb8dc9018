#include "core/main_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/menu_window.h"
#include "core/module_switch.h"
#include "core/program_frame.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr int kWidth = 11950;
constexpr int kHeight = 8710;
// The window is centred as if it were 12000 x 8600 twips, and stays at the top of a screen too
// low to leave it 500 twips of room above.
constexpr int kCentringWidth = 12000;
constexpr int kCentringHeight = 8600;
constexpr int kLowestCentredTop = 500;

constexpr int kChildLeft = 75;
constexpr int kChildTop = 90;
constexpr int kChildMargin = 150;

// The menu options that are not a module of the switch.
constexpr int kChangeUserOption = 8;
constexpr int kHelpOption = 11;

struct ToolbarButton {
    const char* caption;  // null: a separator
    const char* toolTip;
    const char* image;
    int option;
};
constexpr std::array<ToolbarButton, 13> kButtons = {{
    {"Kassa", "Kassamyynti", "kassa", 0},
    {"Tuotetiedot", "Tuotetiedot", "tuotteet", 1},
    {"Tavarantulo", "Tavarantulo", "tavarantulo", 2},
    {"Laskutus", "Laskutus", "laskutus", 10},
    {"Raportointi", "Raportointi", "raportit", 3},
    {"Asiakasedut", "Asiakasedut", "asiakasedut", 4},
    {"Käyttöluvat"_utf8, "Käyttöluvat"_utf8, "kayttoluvat", 6},
    {"Määrittelyt"_utf8, "Määrittelyt"_utf8, "maarittelyt", 7},
    {nullptr, nullptr, nullptr, -1},
    {"Salasana", "Salasana", "salasana", kChangeUserOption},
    {"Sulje", "Sulje Kassa", "sulje", 9},
    {nullptr, nullptr, nullptr, -1},
    {"Ohjeet", "Käyttöohjeet"_utf8, "ohjeet", kHelpOption},
}};

}  // namespace

int toolbarOption(int button) {
    if (button < 1 || button > static_cast<int>(kButtons.size())) return -1;
    return kButtons[static_cast<std::size_t>(button - 1)].option;
}

MainWindow::MainWindow(ui::Application& app, Till& till) : Form(app, "MF"), till_(till) {
    onLoad = [this] {
        const ui::Screen& screen = this->app().screen();
        const int left = std::max(0, (screen.width() - kCentringWidth) / 2);
        int top = static_cast<int>(std::nearbyint((screen.height() - kCentringHeight) / 2.0));
        if (top < kLowestCentredTop) top = 0;
        move(left, top, kWidth, kHeight);
    };
    // The data files are let go while the till lies minimised; a resize before the first login
    // shows the window changes nothing. Nor does one that arrives while a write-mode bracket is
    // open (the window was minimised while a box of the bracket waited): the bracket's files
    // stay its own until it is left.
    onResize = [this] {
        if (!visible()) return;
        if (till_.writeModeDepth > 0) return;
        if (windowState() == ui::kWindowNormal) manageDataFiles(till_, 6);
        if (windowState() == ui::kWindowMinimized) manageDataFiles(till_, 5);
    };
    // Only the user's close box closes the till; the program ending closes the window quietly.
    // The card part of a split payment still to be paid holds the close and keeps the window.
    onQueryUnload = [this](int& cancel, int unloadMode) {
        if (unloadMode != ui::kUnloadFromControlMenu) return;
        const bool held = programFrame(till_).cardPartPaymentOpen(till_);
        switchModule(till_, kCloseTillJob);
        if (held) cancel = 1;
    };
    Toolbar1.onButtonClick = [this](int button) { buttonClicked(button); };
}

void MainWindow::design() {
    // What the window kept goes with its caption when it is loaded again.
    sessionName_.clear();
    setCaption("NoxWin myymäläkassajärjestelmä"_w);
    setMdiContainer(true);
    setMaxButton(false);
    setMenuBar(true);
    move(0, 0, kWidth, kHeight);
    Toolbar1.setImageList(ImageList1.name());
    for (const ToolbarButton& button : kButtons) {
        if (button.caption == nullptr) {
            Toolbar1.addSeparator();
            continue;
        }
        ImageList1.add(button.image);
        Toolbar1.addButton(platform::w(button.caption), platform::w(button.toolTip), button.image);
    }
}

void MainWindow::buttonClicked(int button) {
    const int option = toolbarOption(button);
    if (option < 0) return;
    if (option == kHelpOption) {
        app().sendKey(ui::kKeyF1);
    } else if (option == kChangeUserOption) {
        changeUser();
    } else {
        switchModule(till_, static_cast<ModuleJob>(option + 1));
    }
}

// The login window comes up over the main window, which stays visible; the module in front stays
// there for whoever logs in, as far as that person may use it.
void MainWindow::changeUser() {
    const int16_t remembered = lastModuleOption < 0 ? int16_t{0} : lastModuleOption;
    programFrame(till_).askForLogin(till_);
    MenuWindow& menu = menuWindow(till_);
    if (!menu.Opt[remembered].enabled() || lastModuleOption < 0) {
        menu.zOrder();
        menu.show();
        menu.Opt[kChangeUserOption].setFocus();
        return;
    }
    if (till_.currentModule != 'M') manageDataFiles(till_, 6);
}

void MainWindow::showSession(std::string name, const std::string& person) {
    sessionName_ = std::move(name);
    showSessionPerson(person);
}

void MainWindow::showSessionPerson(const std::string& person) {
    setCaption("NoxWin - " + sessionName_ + " / " + person);
}

void MainWindow::placeActiveChild() {
    ui::Form* child = app().activeForm();
    if (child == nullptr || child->mdiParent() != this) return;
    child->move(kChildLeft, kChildTop, scaleWidth() - kChildMargin, scaleHeight() - kChildMargin);
}

void MainWindow::fillWithActiveChild(int margin) {
    ui::Form* child = app().activeForm();
    if (child == nullptr || child->mdiParent() != this) return;
    child->move(0, 0, scaleWidth() - margin, scaleHeight() - margin);
}

MainWindow& mainWindow(Till& till) {
    if (till.app == nullptr) throw std::logic_error("the main window needs the till's windows");
    return till.app->form<MainWindow>(till);
}

MainWindow* existingMainWindow(const ui::Application& windows) {
    return windows.existingForm<MainWindow>();
}

void attachToMainWindow(ui::Form& window) {
    // Only the module switch changes the window in front: no frame may close, minimise or
    // maximise a child, or currentModule would name a window that is not in front.
    window.setBorderStyle(ui::kBorderNone);
    window.setControlBox(false);
    MainWindow* main = existingMainWindow(window.app());
    if (main != nullptr && main->isLoaded() && main->isMdiContainer()) window.setMdiParent(*main);
}

void centreOnMainWindow(ui::Form& dialog) {
    const MainWindow* main = existingMainWindow(dialog.app());
    if (main == nullptr) return;
    dialog.move(main->left() + (main->width() - dialog.width()) / 2,
                main->top() + (main->height() - dialog.height()) / 2, dialog.width(),
                dialog.height());
}

}  // namespace core
