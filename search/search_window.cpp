#include "search/search_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/main_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/text.h"
#include "search/limit_list_keys.h"
#include "search/register_list_keys.h"
#include "search/search_state.h"
#include "ui/application.h"
#include "ui/metrics.h"

namespace search {
namespace {

constexpr int kListWidth = 5095;
// The window is as wide as its list and its fixed single border.
constexpr int kWindowBorder = 5100 - kListWidth;
constexpr int kListHeight = 5790;
constexpr int kLeftOfMainWindow = 6360;
// The list's top edge stands where the module windows' receipt pictures begin, so that it covers
// the picture's first line: a history page's column heading would otherwise stand over rows
// whose columns are others.
constexpr int kBelowMainWindowTop = 1600;

}  // namespace

SearchWindow::SearchWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfhae"), till_(till) {
    attachRegisterListKeys(till, *this);
    attachLimitListKeys(till, *this);
    onLoad = [this] {
        placeOverMainWindow();
        for (ui::ListBox* list : {&haen, &haex, &haey}) {
            list->setBackColor(ui::kWhite);
            list->setForeColor(ui::kBlack);
        }
    };
}

void SearchWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    servedLimitBox.reset();
    listFocused_ = false;
    registerListFocused_ = false;
    // No caption: the list lies over the calling window's receipt frame without a title bar.
    setCaption("");
    setBorderStyle(ui::kBorderFixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    move(left(), top(), kListWidth + kWindowBorder, 5790);
    for (ui::ListBox* list : {&haen, &haex, &haey}) {
        list->move(0, 0, kListWidth, kListHeight);
        list->setVisible(false);
        list->setFontName("Courier New");
        list->setFontSize(9.75);
    }
    haen.setSorted(true);
}

void SearchWindow::openedFrom(RegisterListCaller caller) {
    registerCaller_ = std::move(caller);
    limitList_ = false;
}

void SearchWindow::openedFrom(LimitListCaller caller) {
    limitCaller_ = std::move(caller);
    limitList_ = true;
}

void SearchWindow::placeOverMainWindow() {
    // A window widened for long rows grows to the left: its right edge stays where the window of
    // its own width ends.
    const core::MainWindow& main = core::mainWindow(till_);
    const int rightEdge = main.left() + kLeftOfMainWindow + kListWidth + kWindowBorder;
    move(rightEdge - width(), main.top() + kBelowMainWindowTop, width(), height());
}

void SearchWindow::fitToRows(ui::ListBox& list) {
    // The vertical scroll bar and the list's border beside the text.
    constexpr int kBesideRows = 420;
    // The register list's rows are laid out for its own width.
    std::size_t longest = 0;
    for (int row = 0; limitList_ && row < list.listCount(); ++row) {
        longest = std::max(longest, list.list(row).size());
    }
    const int rowsWidth =
        static_cast<int>(longest) * ui::charWidthTwips(list.fontSize()) + kBesideRows;
    const int listWidth = std::max(kListWidth, rowsWidth);
    setWidth(listWidth + kWindowBorder);
    placeOverMainWindow();
    list.setWidth(listWidth);
}

void SearchWindow::warnOfLongList(const ui::ListBox& list) {
    constexpr int kManyRows = 29999;
    if (list.listCount() > kManyRows) core::showMessage(till_, core::Message::manyListRows);
}

void SearchWindow::poistun() {
    haen.setVisible(false);
    listFocused_ = false;
    if (registerCaller_.closed) {
        registerCaller_.closed();
    } else {
        unmarkCallingField(registerCaller_.field);
    }
    registerListFocused_ = false;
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
    listFocused_ = false;
    if (limitList_ && limitCaller_.takeMarks) limitCaller_.takeMarks();
    // Hiding the window gives the calling window its focus back, which may land on a limit box
    // and make it forget the box the list serves: the box is read first.
    const std::optional<int> box = servedLimitBox;
    hide();
    if (limitList_ && limitCaller_.limitBox && box) {
        if (ui::Control* limitBox = limitCaller_.limitBox(*box)) {
            limitBox->setBackColor(ui::kColorButtonFace);
            limitBox->setForeColor(ui::kBlack);
            limitBox->setFocus();
        }
    }
    haex.clear();
    haex.setVisible(false);
}

void SearchWindow::closePickList(const CallingField& calling) {
    haey.setVisible(false);
    listFocused_ = false;
    unmarkCallingField(calling);
    till_.search.searchFieldText.clear();
    till_.search.searchKind.clear();
    hide();
    haey.clear();
}

bool SearchWindow::registerPickInProgress() const {
    return isLoaded() && haen.visible() && registerListFocused_;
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

void claimLimitList(core::Till& till, int box) {
    searchWindow(till).servedLimitBox = box;
}

void releaseLimitList(const core::Till& till) {
    if (auto* window = core::existingWindow<SearchWindow>(till)) window->servedLimitBox.reset();
}

std::optional<int> limitListClaimedBy(const core::Till& till) {
    const auto* window = core::existingWindow<SearchWindow>(till);
    return window == nullptr ? std::nullopt : window->servedLimitBox;
}

ui::ListBox& reportPickList(core::Till& till) {
    return searchWindow(till).haey;
}

}  // namespace search
