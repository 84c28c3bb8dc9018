// The page list of the settings window: choosing a page by its option, opening it with Enter, the
// catchers past the ends of the list, the window's own keys and the button of the further
// settings program.

#include <string>

#include "admin/file_statistics.h"
#include "admin/settings_window.h"
#include "core/companion_start.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/module_switch.h"
#include "core/program_frame.h"
#include "core/till.h"
#include "ui/key_codes.h"

namespace admin {

namespace {

constexpr int16_t kHelpChooseFirstPage = 47;
constexpr int16_t kHelpChoosePage = 48;
constexpr int kTopCatcher = 0;

}  // namespace

void SettingsWindow::wirePageList() {
    mlyopt.onGotFocus = [this](int page) { choosePage(page); };
    mlyopt.onKeyDown = [this](int page, int& keyCode, int& shift) {
        pageOptionKeyDown(page, keyCode, shift);
    };
    mlyopt.onKeyPress = [](int /*page*/, int& keyAscii) { keyAscii = 0; };
    mlyopt.onDblClick = [this](int page) { openSettingsPage(page); };
    Optexit.onGotFocus = [this](int catcher) { catcherFocused(catcher); };
    // An arrow key chooses the catcher it reaches; the page it hands the focus to stays chosen.
    Optexit.onClick = [this](int catcher) {
        if (Optexit[catcher].value()) mlyopt[static_cast<int>(SettingsPage::Shop)].setValue(true);
    };
    onKeyDown = [this](int& keyCode, int& shift) { windowKeyDown(keyCode, shift); };
    Command1.onClick = [this] { startMoreSettings(); };
}

void SettingsWindow::choosePage(int page) {
    // Back from a page's field: what was not saved is put back.
    if (mlyfra.foreColor() == *ui::qbColor(1)) luesivut(till_);
    ui::Frame& frame = mlyfram[page];
    frame.setCaption(mlyopt[page].caption());
    frame.setForeColor(*ui::qbColor(1));
    frame.setVisible(true);
    const int previous = static_cast<int>(currentPage());
    if (previous != page && previous >= 0 && previous < kSettingsPageCount) {
        mlyfram[previous].setVisible(false);
    }
    currentPage_ = static_cast<SettingsPage>(page);
    core::showFieldHelp(till_, page == 0 ? kHelpChooseFirstPage : kHelpChoosePage);
    mlylista.clear();
    Picture2.cls();
    piFrame.setCaption("Kuitti");
    if (page == static_cast<int>(SettingsPage::FileStatistics)) countFileStatistics(till_, *this);
}

void SettingsWindow::pageOptionKeyDown(int page, int& keyCode, int& /*shift*/) {
    if (keyCode != ui::kKeyReturn) return;
    keyCode = 0;
    openSettingsPage(page);
}

void SettingsWindow::openSettingsPage(int page) {
    switch (static_cast<SettingsPage>(page)) {
        case SettingsPage::Bank:
            yrtie[0].setFocus();
            return;
        case SettingsPage::FileStatistics:
            printPageSlip(till_);
            return;
        case SettingsPage::Purge:
            pvmix.setFocus();
            return;
        case SettingsPage::Receipts:
            Tekstirivit.setFocus();
            return;
        case SettingsPage::Invoicing:
            yrtie[5].setFocus();
            return;
        case SettingsPage::Shop:
            yrtie[30].setFocus();
            return;
    }
}

void SettingsWindow::catcherFocused(int catcher) {
    mlyopt[static_cast<int>(SettingsPage::Shop)].setFocus();
    if (catcher == kTopCatcher) core::switchModule(till_, core::kMenuJob);
}

void SettingsWindow::focusOption(int page) {
    mlyopt[page].setFocus();
}

void SettingsWindow::leaveFront(core::Till& till) {
    if (mlyfra.foreColor() != *ui::qbColor(1)) return;
    luesivut(till);
    const int page = static_cast<int>(currentPage());
    if (page >= 0 && page < kSettingsPageCount) mlyfram[page].setForeColor(*ui::qbColor(1));
}

void SettingsWindow::windowKeyDown(int& keyCode, int& shift) {
    // Without a control in focus, Ctrl and a key hands the till to another seller.
    if (shift != ui::kCtrlMask || ui::isModifierKey(keyCode)) return;
    keyCode = 0;
    core::programFrame(till_).showResponsibleSellerDialog(till_);
}

void SettingsWindow::startMoreSettings() {
    // The program is an optional part of the installation, but a button that does nothing leaves
    // the user guessing: one that cannot be started is named.
    core::startCompanion(till_, "asetukset.exe", "", platform::WindowStyle::NormalFocus);
}

}  // namespace admin
