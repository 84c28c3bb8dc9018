#include "search/report_pick_list.h"

#include <string>

#include "core/till.h"
#include "reports/report_pick_list.h"
#include "reports/report_window.h"
#include "search/calling_field.h"
#include "search/list_pick_keys.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace search {
namespace {

constexpr std::size_t kNameWidth = 27;
constexpr int kNameColumn = 14;
constexpr int kReportArrow = 15;

ui::TextBox* reportNameField(const core::Till& till) {
    return textBoxOf(till, "cfrap", "akoodi3");
}

void loadReport(core::Till& till) {
    if (auto* reports = till.app->existingForm<reports::ReportWindow>()) reports->rappo(till);
}

// No report chosen: the name and its number empty, the name field next in the tab order.
void emptyReportName(const core::Till& till) {
    if (ui::TextBox* name = reportNameField(till)) {
        name->setText("");
        name->setTag("");
        name->setTabIndex(0);
    }
}

}  // namespace

void attachReportPickListKeys(core::Till& till, SearchWindow& window) {
    attachListPickKeys(window.haey, {[&till, &window] { reportPickListGotFocus(till, window); },
                                     [&till, &window] { previewReportPickRow(till, window); },
                                     [&till, &window] { pickReportPickRow(till, window); },
                                     [&till, &window] { cancelReportPickList(till, window); }});
}

void reportPickListGotFocus(core::Till& till, SearchWindow& window) {
    if (window.haey.listCount() == 0) return;
    previewReportPickRow(till, window);
    window.haey.setListIndex(0);
}

void previewReportPickRow(core::Till& till, SearchWindow& window) {
    const ui::ListBox& list = window.haey;
    if (list.listCount() == 0) return;
    ui::TextBox* name = reportNameField(till);
    if (name == nullptr) return;
    const int current = list.listIndex();
    if (current < 0) {
        name->setText("");
        name->setTag("");
    } else {
        name->setText(platform::mid(list.list(current), kNameColumn, kNameWidth));
        name->setTag(reports::threeDigits(list.itemData(current)));
    }
    loadReport(till);
}

void pickReportPickRow(core::Till& till, SearchWindow& window) {
    if (window.haey.listIndex() < 0) {
        emptyReportName(till);
        closeReportPickList(till);
        return;
    }
    loadReport(till);
    auto* reports = till.app->existingForm<reports::ReportWindow>();
    ui::TextBox* dates = nullptr;
    if (reports != nullptr)
        dates = reports->pvmin[4].visible() ? &reports->pvmin[4] : &reports->pvmin[0];
    if (dates != nullptr) dates->setTabIndex(0);
    // The report window takes the focus back on its way to the dates: the name field must not
    // start a new choice meanwhile.
    till.search.searchPickPending = -1;
    closeReportPickList(till);
    if (dates != nullptr) dates->setFocus();
    till.search.searchPickPending = 0;
}

void cancelReportPickList(core::Till& till, SearchWindow& /*window*/) {
    emptyReportName(till);
    closeReportPickList(till);
    if (ui::TextBox* name = reportNameField(till)) name->setFocus();
}

void closeReportPickList(core::Till& till) {
    SearchWindow& window = searchWindow(till);
    window.haey.setVisible(false);
    window.setTag("");
    // The report window's receipt frame is left alone: this list never put its caption there.
    if (auto* arrow = dynamic_cast<ui::Label*>(controlOf(till, "cfrap", "Nuoli", kReportArrow))) {
        arrow->setCaption(">");
        arrow->setVisible(false);
    }
    if (ui::TextBox* name = reportNameField(till)) {
        name->setBackColor(ui::kWhite);
        name->setForeColor(ui::kBlack);
    }
    till.search.searchFieldText.clear();
    till.search.searchKind.clear();
    window.hide();
    window.haey.clear();
}

ui::ListBox& reportPickList(core::Till& till) {
    return searchWindow(till).haey;
}

}  // namespace search
