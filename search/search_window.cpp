#include "search/search_window.h"

#include <stdexcept>
#include <string>

#include "cards/card_window.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "search/calling_field.h"
#include "search/limit_list_keys.h"
#include "search/register_list_keys.h"
#include "search/report_pick_list.h"
#include "ui/application.h"

namespace search {
namespace {

constexpr int kListWidth = 5095;
constexpr int kListHeight = 5790;
constexpr int kLeftOfMainWindow = 6360;
constexpr int kBelowMainWindowTop = 1940;
// The report and campaign windows after a limit list: the arrow and the receipt frame as they
// were, and the name field disabled.
void undoLimitDecoration(const core::Till& till, const char* form, const char* nameField) {
    unmarkCallingField(till, CallingField{form, nullptr, -1, 0});
    if (ui::Control* field = controlOf(till, form, nameField)) field->setEnabled(false);
}

}  // namespace

SearchWindow::SearchWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfhae"), till_(till) {
    attachRegisterListKeys(till, *this);
    attachLimitListKeys(till, *this);
    attachReportPickListKeys(till, *this);
    onLoad = [this] {
        placeOverMainWindow();
        for (ui::ListBox* list : {&haen, &haex, &haey}) {
            list->setBackColor(ui::kWhite);
            list->setForeColor(ui::kBlack);
        }
    };
}

void SearchWindow::design() {
    // No caption: the list lies over the calling window's receipt frame without a title bar.
    setCaption("");
    setBorderStyle(ui::kBorderFixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    move(left(), top(), 5100, 5790);
    for (ui::ListBox* list : {&haen, &haex, &haey}) {
        list->move(0, 0, kListWidth, kListHeight);
        list->setVisible(false);
        list->setFontName("Courier New");
        list->setFontSize(9.75);
    }
    haen.setSorted(true);
}

void SearchWindow::placeOverMainWindow() {
    const core::MainWindow& main = core::mainWindow(till_);
    move(main.left() + kLeftOfMainWindow, main.top() + kBelowMainWindowTop, width(), height());
}

void SearchWindow::warnOfLongList(const ui::ListBox& list) {
    constexpr int kManyRows = 29999;
    constexpr int16_t kManyRowsMessage = 122;
    if (list.listCount() > kManyRows) core::showMessage(till_, kManyRowsMessage);
}

void SearchWindow::poistun() {
    haen.setVisible(false);
    setTag("");
    if (till_.currentModule == '9') {
        if (auto* cards = app().existingForm<cards::CardWindow>()) {
            cards->piFrame.setCaption("Kuitti");
            cards->korkuitti();
        }
    } else {
        unmarkCallingField(till_, callingFieldOf(till_.currentModule, till_.search.searchKind));
    }
    haen.setTag("");
    till_.search.searchFieldText.clear();
    till_.search.searchKind.clear();
    hide();
    haen.clear();
    haen.setVisible(false);
}

void SearchWindow::poistux() {
    till_.search.searchFieldText.clear();
    till_.search.searchKind.clear();
    // The search is over: windows that hold back their clicks and loads while a list is being
    // browsed must not go on doing so.
    setTag("");
    const char* form = nullptr;
    if (till_.currentModule == '4') {
        if (auto* benefits = app().existingForm<customers::BenefitWindow>()) {
            benefits->aseyht(till_, 0);
            undoLimitDecoration(till_, "cfase", "akoodi4");
            form = "cfase";
        }
    } else if (till_.currentModule == '3') {
        if (auto* reports = app().existingForm<reports::ReportWindow>()) {
            reports->rapyht(till_, -1);
            undoLimitDecoration(till_, "cfrap", "akoodi3");
            form = "cfrap";
        }
    }
    // Hiding the window gives the calling window its focus back, which may land on a limit box
    // and make it forget the box the list serves: the box is read first.
    const std::string boxTag = haex.tag();
    hide();
    if (form != nullptr && !boxTag.empty()) {
        const int box = static_cast<int>(platform::leadingNumber(boxTag));
        if (ui::Control* limitBox = controlOf(till_, form, "pvc", box)) {
            limitBox->setBackColor(ui::kColorButtonFace);
            limitBox->setForeColor(ui::kBlack);
            limitBox->setFocus();
        }
    }
    haex.clear();
    haex.setVisible(false);
}

bool SearchWindow::browsingList() const {
    return !tag().empty();
}

bool SearchWindow::registerPickInProgress() const {
    return isLoaded() && haen.visible() && !haen.tag().empty();
}

ui::ListControl& SearchWindow::limitRows() {
    return haex;
}

SearchWindow& searchWindow(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the search window needs the till's windows");
    return till.app->form<SearchWindow>(till);
}

ui::ListBox& limitListBox(core::Till& till) {
    return searchWindow(till).haex;
}

}  // namespace search
