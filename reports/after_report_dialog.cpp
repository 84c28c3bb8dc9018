/*
 * Asks the user what to do next and hands the answer back as an AfterReportChoice. askAfterReport
 * resets the form, shows it modally, reads choice_ and unloads it. In between, the key,
 * double-click and focus handlers end the dialog through finish. Focus drives the selection:
 * moving it to an option also selects that option, and moving it to the hidden stop closes the
 * dialog.
 */
#include "reports/after_report_dialog.h"

#include <array>

#include "core/field_help.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/key_codes.h"

namespace reports {

using namespace platform::literals;

namespace {

// The order here is both the tab order and the path of the arrow keys.
constexpr std::array kShownOptions = {2, 3, 4, 12};
constexpr int kFocusStop = 0;
constexpr int16_t kHelpAnswer = 42;  // "Vastaa kysymykseen"
constexpr int kOptionLeft = 240;
constexpr int kOptionWidth = 3600;
constexpr int kOptionHeight = 315;

// The options are numbered as the choices they give.
AfterReportChoice optionChoice(int option) {
    return static_cast<AfterReportChoice>(option);
}

int optionTop(int option) {
    switch (option) {
        case 2:
            return 240;
        case 3:
            return 600;
        case 4:
            return 1200;
        // Option 12 lands here, and so would a new option without a case of its own, on top of it.
        default:
            return 1560;
    }
}

}  // namespace

AfterReportDialog::AfterReportDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdrex"), till_(till) {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    // Setting the focus also runs onGotFocus, which selects the option and shows its help text.
    onActivate = [this] { kopt[2].setFocus(); };
    kopt.onGotFocus = [this](int index) {
        if (index == kFocusStop) {
            finish(AfterReportChoice::backToView);
            return;
        }
        kopt[index].setValue(true);
        core::showFieldHelp(till_, kHelpAnswer);
    };
    kopt.onDblClick = [this](int index) {
        if (index != kFocusStop) finish(optionChoice(index));
    };
    kopt.onKeyDown = [this](int index, int& keyCode, int&) { keyDown(index, keyCode); };
    kopt.onKeyPress = [this](int index, int& keyAscii) {
        if (keyAscii == ui::kKeyReturn || keyAscii == 5 || keyAscii == 6) {
            // Cleared so that the key has no further effect once the dialog has taken it.
            keyAscii = 0;
            finish(optionChoice(index));
        } else if (keyAscii == ui::kKeyEscape) {
            keyAscii = 0;
            finish(AfterReportChoice::backToView);
        }
    };
}

void AfterReportDialog::design() {
    setCaption("Haluatko nyt ?");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    move(0, 0, 4500, 2600);
    Frame1.move(120, 60, 4140, 2040);
    kopt[2].setCaption("Valita uuden raportin");
    kopt[3].setCaption("Siirtyä päävalikkoon"_w);
    kopt[4].setCaption("Tulostaa kaikki sivut");
    kopt[12].setCaption("Tulostaa tämän sivun"_w);
    kopt[kFocusStop].setCaption("exit");
    int tab = 0;
    for (const int option : kShownOptions) {
        kopt[option].setContainer(Frame1);
        kopt[option].move(kOptionLeft, optionTop(option), kOptionWidth, kOptionHeight);
        kopt[option].setTabIndex(tab++);
    }
    // Below the dialog's visible area and in a group of its own: Tab leaves the options for it,
    // which ends the dialog as Esc does (keyDown takes it there, as no walk goes out of sight).
    kopt[kFocusStop].move(kOptionLeft, 3000, kOptionWidth, kOptionHeight);
    // The loop has used tab positions 0 to 3, so the stop gets 4, right after the last option.
    kopt[kFocusStop].setTabIndex(tab);
    Line1.setContainer(Frame1);
    // Option 3 ends at 600 + 315 = 915 and option 4 starts at 1200, so the line at 1020 lies
    // between them.
    Line1.move(kOptionLeft, 1020, kOptionWidth, 15);
    Line1.setBackColor(ui::kBlack);
}

void AfterReportDialog::keyDown(int index, int& keyCode) {
    if (keyCode == ui::kKeyEscape) {
        keyCode = 0;
        finish(AfterReportChoice::backToView);
        return;
    }
    if (keyCode == ui::kKeyTab) {
        keyCode = 0;
        // The shift state is not passed to this method, so Shift+Tab leaves in the same way as
        // Tab.
        kopt[kFocusStop].setFocus();
        return;
    }
    if (keyCode != ui::kKeyUp && keyCode != ui::kKeyDown) return;
    std::size_t at = 0;
    while (at < kShownOptions.size() && kShownOptions[at] != index) ++at;
    if (at == kShownOptions.size()) return;
    const bool down = keyCode == ui::kKeyDown;
    // Cleared even at either end of the list, where the focus stays put: Down on option 4 goes to
    // 12, and Down on 12 does nothing.
    keyCode = 0;
    if (down && at + 1 < kShownOptions.size()) kopt[kShownOptions[at + 1]].setFocus();
    if (!down && at > 0) kopt[kShownOptions[at - 1]].setFocus();
}

void AfterReportDialog::finish(AfterReportChoice choice) {
    // Stored before hiding, because askAfterReport reads it as soon as showModal returns.
    choice_ = choice;
    hide();
}

AfterReportChoice askAfterReport(core::Till& till) {
    auto& dialog = till.app->form<AfterReportDialog>(till);
    // Set anew for each question, so that an answer left from an earlier showing cannot be
    // returned.
    dialog.choice_ = AfterReportChoice::backToView;
    dialog.kopt[2].setValue(true);
    dialog.showModal();
    const AfterReportChoice choice = dialog.choice_;
    dialog.unload();
    return choice;
}

}  // namespace reports
