/*
 * Fills the list haey from the report catalogue and hands the current row to the report window
 * through its name field: the text carries the name, the tag the definition number, and rappo then
 * loads the report. fillReportPickList stays in the modal window while the key handlers run; pick
 * and cancel both end in closeReportPickList, which hides that window. The report window and its
 * controls are looked up at each use and tested for null, since they may not exist.
 */
#include "search/report_pick_list.h"

#include <cstdio>
#include <string>

#include "core/file_table.h"
#include "core/stand_in_call.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "reports/report_definition_record.h"
#include "reports/report_window.h"
#include "search/calling_field.h"
#include "search/list_pick_keys.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace search {
namespace {

constexpr std::size_t kHeadingWidth = 13;
constexpr std::size_t kNameWidth = 27;
// Counted from 1, so it must stay kHeadingWidth + 1; previewReportPickRow cuts the name out of the
// row with it.
constexpr int kNameColumn = 14;
// A definition takes two records, of which the list reads only the first.
constexpr int kDefinitionRecords = 2;
constexpr int kReportArrow = 15;

// The definition number as the name field's tag carries it: three digits at least.
std::string numberText(int32_t firstRecord) {
    // Room for any int32_t with its sign and the closing zero. 7 gives "007", while 1001 keeps its
    // four digits.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(firstRecord));
    return text;
}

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

std::string reportPickRow(std::string_view heading, std::string_view reportName,
                          int32_t firstRecord) {
    return core::fittedLine(heading, kHeadingWidth) + core::fittedLine(reportName, kNameWidth) +
           "     " + numberText(firstRecord);
}

void ReportPickRows::add(std::string_view category, std::string_view reportName,
                         int32_t firstRecord) {
    // Fitted before the comparison, so that both sides have the same width; categories that agree
    // in their first 13 characters count as one heading.
    const std::string heading = core::fittedLine(category, kHeadingWidth);
    list_.addItem(
        reportPickRow(heading == previousHeading_ ? "" : heading, reportName, firstRecord));
    // newIndex means the row added last, so this has to follow addItem directly.
    list_.setItemData(list_.newIndex(), firstRecord);
    // Stores the heading even when the row showed blanks, so a third row of the category is blank
    // too. Only neighbours are compared: categories A, B, A show A twice.
    previousHeading_ = heading;
}

void attachReportPickListKeys(core::Till& till, SearchWindow& window) {
    attachListPickKeys(window.haey, {[&till, &window] { reportPickListGotFocus(till, window); },
                                     [&till, &window] { previewReportPickRow(till, window); },
                                     [&till, &window] { pickReportPickRow(till, window); },
                                     [&till, &window] { cancelReportPickList(till, window); }});
}

void reportPickListGotFocus(core::Till& till, SearchWindow& window) {
    if (window.haey.listCount() == 0) return;
    // While no row is current this empties the name field and its number; making row 0 current
    // afterwards previews the first report through the row-change handler.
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
        name->setTag(numberText(list.itemData(current)));
    }
    // Runs last, when name and number both stand in the field, and also after they were emptied,
    // so the report window follows either way.
    loadReport(till);
}

void pickReportPickRow(core::Till& till, SearchWindow& window) {
    // Without a current row the pick counts as choosing no report: the name is emptied and the
    // list closed, and no date field gets the focus.
    if (window.haey.listIndex() < 0) {
        emptyReportName(till);
        closeReportPickList(till);
        return;
    }
    loadReport(till);
    auto* reports = till.app->existingForm<reports::ReportWindow>();
    ui::TextBox* dates = nullptr;
    // The choice depends on which field the loaded report shows, so it has to come after
    // loadReport.
    if (reports != nullptr)
        dates = reports->pvmin[4].visible() ? &reports->pvmin[4] : &reports->pvmin[0];
    if (dates != nullptr) dates->setTabIndex(0);
    closeReportPickList(till);
    // The focus is moved only after the closing, when the modal search window no longer holds it.
    if (dates != nullptr) dates->setFocus();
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
    // The search state is shared with the register lists, so the text and kind of this opening
    // must not stay behind for the next one.
    till.search.searchFieldText.clear();
    till.search.searchKind.clear();
    window.hide();
    // Should the clearing raise a row change, previewReportPickRow returns at once for an empty
    // list, and the name field stays as pick or cancel left it.
    window.haey.clear();
}

void fillReportPickList(core::Till& till) {
    core::recordStandInCall(till, "fillReportPickList");
    SearchWindow& window = searchWindow(till);
    window.haey.clear();
    const std::string path =
        platform::resolvePath(till.programFolder + reports::kReportCatalogueName);
    if (platform::fileExists(path)) {
        const platform::File catalogue = platform::File::openSharedRead(path);
        const int32_t records =
            core::recordCount(catalogue, reports::ReportDefinitionRecord::kSize);
        // A new object for each filling starts without a previous heading, so the first row shows
        // its category.
        ReportPickRows rows(window.haey);
        // Records are numbered from 1: with 6 records, first takes the values 1, 3 and 5. A
        // definition that cannot be read gets no row, and the loop goes on.
        for (int32_t first = 1; first <= records; first += kDefinitionRecords) {
            const auto definition =
                core::readRecord<reports::ReportDefinitionRecord>(catalogue, first);
            if (definition)
                rows.add(definition->category.view(), definition->reportName.view(), first);
        }
    }
    window.haey.setVisible(true);
    window.showModal();
}

}  // namespace search
