#include "core/menu_window.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/main_window.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr int kMenuWidth = 11835;
constexpr int kMenuHeight = 8025;

// The options top to bottom.
constexpr std::array<int, 10> kShownOptions = {0, 1, 2, 10, 3, 4, 6, 7, 8, 9};
constexpr int kHiddenOption = 5;
constexpr int kBenefitsOption = 4;
constexpr int kBenefitsButton = 6;
constexpr int kLastModuleOption = 9;
constexpr int kScratchList = 0;
constexpr int kPrintBufferList = 5;

constexpr std::array<const char*, 11> kCaptions = {
    "Kassamyynti", "Tuotetiedot", "Tavarantulo",      "Raportointi",
    "Asiakasedut", "Maksukortit", "Käyttöluvat"_utf8, "Määrittelyt"_utf8,
    "Salasana",    "Sulje kassa", "Laskutus"};
constexpr std::size_t kCaptionWidth = 16;
constexpr char kNonBreakingSpace = '\xA0';

constexpr ui::Color kPanelColor = ui::rgb(32, 74, 135);
constexpr ui::Color kOptionBack = ui::rgb(236, 236, 236);

// Geometry of the panel, in twips.
constexpr int kTextLeft = 600;
constexpr int kFrameLeft = 6600;
constexpr int kFrameTop = 360;
constexpr int kFrameWidth = 4500;
constexpr int kOptionLeft = 300;
constexpr int kOptionTop = 300;
constexpr int kOptionWidth = 3900;
constexpr int kOptionHeight = 450;
constexpr int kOptionStep = 570;

constexpr int kDefaultIdleMs = 60000;
constexpr int kShortestIdleMs = 1000;

std::string paddedCaption(int index) {
    std::string caption = platform::w(kCaptions[static_cast<std::size_t>(index)]);
    const char pad = caption == "Salasana" ? ' ' : kNonBreakingSpace;
    if (caption.size() < kCaptionWidth) caption.append(kCaptionWidth - caption.size(), pad);
    return caption;
}

// The idle time of the menu by "AutoSala": nullopt for no time-out (a text whose number is 0,
// other than "On"), else the seconds as milliseconds, 60 seconds when outside 1 to 60.
std::optional<int> idleTime(const std::string& autoSala) {
    const double seconds = platform::leadingDecimal(autoSala);
    if (seconds == 0 && autoSala != "On") return std::nullopt;
    const double milliseconds = std::nearbyint(seconds * 1000);
    if (milliseconds < kShortestIdleMs || milliseconds > kDefaultIdleMs) return kDefaultIdleMs;
    return static_cast<int>(milliseconds);
}

void placeLabel(ui::Label& label, ui::PictureBox& panel, int top, int height, double fontSize,
                bool bold) {
    label.setContainer(panel);
    label.move(kTextLeft, top, kFrameLeft - kTextLeft - 300, height);
    label.setBackColor(kPanelColor);
    label.setForeColor(ui::kWhite);
    label.setFontName("Arial");
    label.setFontSize(fontSize);
    label.setFontBold(bold);
}

}  // namespace

MenuWindow::MenuWindow(ui::Application& app, Till& till) : Form(app, "vbmenu"), till_(till) {
    onLoad = [this] {
        if (till_.registry.get("Asiakas", "Asiakasedut", "On") == "On") return;
        Opt[kBenefitsOption].setEnabled(false);
        mainWindow(till_).Toolbar1.button(kBenefitsButton).setEnabled(false);
    };
    Opt.onGotFocus = [this](int index) { optionFocused(index); };
    Opt.onLostFocus = [this](int index) { optionLeft(index); };
    Opt.onKeyDown = [this](int index, int& key, int& shift) { optionKey(index, key, shift); };
    Opt.onDblClick = [this](int index) { switchModule(till_, static_cast<ModuleJob>(index + 1)); };
    xTime.onTimer = [this] { idleTimeOut(); };

    // The panel and the small fields pass the focus on to the options.
    picmenu.onGotFocus = [this] {
        for (int index = 0; index <= kLastModuleOption; ++index) {
            if (Opt[index].value()) {
                Opt[index].setFocus();
                return;
            }
        }
    };
    Text1.onGotFocus = [this] {
        for (int index = 0; index <= kLastModuleOption; ++index) {
            if (Opt[index].enabled() && Opt[index].setFocus()) return;
        }
        Opt[10].setFocus();
    };
    Text2.onGotFocus = [this] { Opt[kLastModuleOption].setFocus(); };
}

void MenuWindow::design() {
    setBorderStyle(ui::kBorderNone);
    setControlBox(false);
    move(0, 0, kMenuWidth, kMenuHeight);
    setMdiParent(mainWindow(till_));

    layOutTitles();
    layOutOptions();

    Text1.setContainer(picmenu);
    Text1.move(kMenuWidth - 700, kMenuHeight - 1200, 45, 45);
    Text2.setContainer(picmenu);
    Text2.move(kMenuWidth - 600, kMenuHeight - 1200, 45, 45);
    // The focus enters the menu through Text1 and goes round the options in the order shown.
    Text1.setTabIndex(0);
    int tabIndex = 1;
    for (const int index : kShownOptions) Opt[index].setTabIndex(tabIndex++);
    Text2.setTabIndex(tabIndex);

    xTime.setInterval(kDefaultIdleMs);
    xTime.setEnabled(false);
    for (ui::ListBox& list : L) {
        list.setVisible(false);
        list.setSorted(list.index() >= 1 && list.index() <= 4);
    }
}

// The program's name, the store, the person logged in and the version on the panel.
void MenuWindow::layOutTitles() {
    picmenu.move(0, 0, kMenuWidth, kMenuHeight);
    picmenu.setBackColor(kPanelColor);
    placeLabel(Label2, picmenu, 600, 700, 26, true);
    Label2.setCaption("NoxWin");
    placeLabel(Label3, picmenu, 1350, 400, 12, false);
    Label3.setCaption("myymäläkassajärjestelmä"_w);
    placeLabel(lmyymala, picmenu, 2600, 420, 13, true);
    placeLabel(lhlokuka, picmenu, 3100, 360, 11, false);
    placeLabel(Label1, picmenu, 6000, 300, 9, false);
    Label1.setWidth(800);
    Label1.setCaption("Versio");
    placeLabel(versio, picmenu, 6000, 300, 9, false);
    versio.move(kTextLeft + 800, 6000, 1500, 300);
}

// The module options in their frame, in the order shown; the hidden one where the first is.
void MenuWindow::layOutOptions() {
    Frame1.setContainer(picmenu);
    Frame1.move(kFrameLeft, kFrameTop, kFrameWidth,
                2 * kOptionTop + (static_cast<int>(kShownOptions.size()) - 1) * kOptionStep +
                    kOptionHeight);
    Frame1.setBackColor(kPanelColor);
    int row = 0;
    for (const int index : kShownOptions) {
        ui::OptionButton& option = Opt[index];
        option.move(kOptionLeft, kOptionTop + row * kOptionStep, kOptionWidth, kOptionHeight);
        ++row;
    }
    Opt[kHiddenOption].move(kOptionLeft, kOptionTop, kOptionWidth, kOptionHeight);
    Opt[kHiddenOption].setVisible(false);
    for (ui::OptionButton& option : Opt) {
        option.setContainer(Frame1);
        option.setCaption(paddedCaption(option.index()));
        option.setFontName("Arial");
        option.setFontSize(12);
        option.setFontBold(true);
        option.setBackColor(kOptionBack);
        option.setForeColor(ui::kBlack);
    }
}

void MenuWindow::optionFocused(int index) {
    Opt[index].setBackColor(ui::kBlack);
    Opt[index].setForeColor(ui::kWhite);
    const std::optional<int> idle = idleTime(till_.registry.get("Asiakas", "AutoSala", "On"));
    if (!idle) return;
    xTime.setInterval(*idle);
    xTime.setEnabled(true);
}

void MenuWindow::optionLeft(int index) {
    Opt[index].setBackColor(kOptionBack);
    Opt[index].setForeColor(ui::kBlack);
    xTime.setEnabled(false);
}

void MenuWindow::optionKey(int index, int& key, int& shift) {
    if ((shift & ui::kAltMask) != 0) {
        key = 0;
        shift = 0;
        return;
    }
    if (key == ui::kKeyF1) return;
    // Tab moves the focus on, out of the options to the small fields that hand it back; it was
    // never a module key (the window system lets the option see it first, and on "Sulje kassa"
    // it would close the till).
    if (key == ui::kKeyTab) return;
    // The key has done its work: the option itself must not move on with it.
    key = 0;
    switchModule(till_, static_cast<ModuleJob>(index + 1));
}

// The tick does not stop the timer: a till left on the login screen's menu goes there again.
// A switch started from the menu keeps the option focused while it asks its question; the user
// answering it is not idle, and a login screen breaking into the switch would leave its module
// window in front of closed data files.
void MenuWindow::idleTimeOut() {
    if (till_.moduleSwitchDepth > 0) return;
    if (mainWindow(till_).windowState() != ui::kWindowNormal) return;
    switchModule(till_, kLoginScreenJob);
}

MenuWindow& menuWindow(Till& till) {
    mainWindow(till);
    return till.app->form<MenuWindow>(till);
}

ui::ListBox& printBufferList(Till& till) {
    MenuWindow& menu = menuWindow(till);
    return menu.L[kPrintBufferList];
}

ui::ListBox& scratchList(Till& till) {
    MenuWindow& menu = menuWindow(till);
    return menu.L[kScratchList];
}

}  // namespace core
