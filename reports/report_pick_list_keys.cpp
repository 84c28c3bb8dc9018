#include "reports/report_pick_list_keys.h"

#include <string>

#include "core/till.h"
#include "reports/report_pick_list.h"
#include "reports/report_window.h"
#include "search/list_pick_keys.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace reports {
namespace {

// No report chosen: the name and its number empty, the name field next in the tab order.
void emptyReportName(ReportWindow& window) {
    window.akoodi3.setText("");
    window.setChosenReportRecord("");
    window.akoodi3.setTabIndex(0);
}

}  // namespace

void attachReportPickListKeys(core::Till& till, ui::ListBox& list) {
    search::attachListPickKeys(list, {[&till, &list] { reportPickListGotFocus(till, list); },
                                      [&till, &list] { previewReportPickRow(till, list); },
                                      [&till, &list] { pickReportPickRow(till, list); },
                                      [&till] { cancelReportPickList(till); }});
}

void reportPickListGotFocus(core::Till& till, ui::ListBox& list) {
    if (list.listCount() == 0) return;
    previewReportPickRow(till, list);
    list.setListIndex(0);
}

void previewReportPickRow(core::Till& till, const ui::ListBox& list) {
    if (list.listCount() == 0) return;
    ReportWindow* window = till.app->existingForm<ReportWindow>();
    if (window == nullptr) return;
    const int current = list.listIndex();
    if (current < 0) {
        window->akoodi3.setText("");
        window->setChosenReportRecord("");
    } else {
        window->akoodi3.setText(reportNameOfPickRow(list.list(current)));
        window->setChosenReportRecord(threeDigits(list.itemData(current)));
    }
    window->rappo(till);
}

void pickReportPickRow(core::Till& till, const ui::ListBox& list) {
    ReportWindow* window = till.app->existingForm<ReportWindow>();
    if (list.listIndex() < 0) {
        if (window != nullptr) emptyReportName(*window);
        closeReportPickList(till);
        return;
    }
    if (window != nullptr) window->rappo(till);
    ui::TextBox* dates = nullptr;
    if (window != nullptr)
        dates = window->pvmin[4].visible() ? &window->pvmin[4] : &window->pvmin[0];
    if (dates != nullptr) dates->setTabIndex(0);
    // The report window takes the focus back on its way to the dates: the name field must not
    // start a new choice meanwhile.
    till.search.searchPickPending = -1;
    closeReportPickList(till);
    if (dates != nullptr) dates->setFocus();
    till.search.searchPickPending = 0;
}

void cancelReportPickList(core::Till& till) {
    ReportWindow* window = till.app->existingForm<ReportWindow>();
    if (window != nullptr) emptyReportName(*window);
    closeReportPickList(till);
    if (window != nullptr) window->akoodi3.setFocus();
}

void closeReportPickList(core::Till& till) {
    ReportWindow* window = till.app->existingForm<ReportWindow>();
    // The report window's receipt frame is left alone: this list never put its caption there.
    search::CallingField calling;
    if (window != nullptr) {
        calling.field = &window->akoodi3;
        calling.arrow = &window->Nuoli[kReportArrow];
    }
    search::searchWindow(till).closePickList(calling);
}

}  // namespace reports
