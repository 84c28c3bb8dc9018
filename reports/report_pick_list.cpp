/*
 * Opens the report list: the hiding settings are read once, the catalogue is walked, and each
 * definition that holds the wanted text and is not hidden becomes a fixed-width row. reportPickRow
 * and reportNameOfPickRow share the column widths, one writing the name and the other cutting it
 * out by position, so a change to either must suit both. The rows must be in place before the form
 * is shown, because the call waits there until it closes.
 */
#include "reports/report_pick_list.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/text_lines.h"
#include "core/till.h"
#include "reports/report_catalogue.h"
#include "reports/report_pick_list_keys.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/controls.h"

namespace reports {
namespace {

constexpr std::size_t kHeadingWidth = 13;
constexpr std::size_t kNameWidth = 27;
// The name follows the heading and the blank that keeps them apart.
constexpr std::size_t kNameColumn = kHeadingWidth + 2;

bool holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The report number as RapoOff and RapoOn name it: at least two digits.
std::string listedNumber(int16_t reportNumber) {
    char text[16];
    // Two digits are a minimum, not a limit: 7 gives "07" and 123 gives "123".
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(reportNumber));
    return text;
}

}  // namespace

std::string threeDigits(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(number));
    return text;
}

std::string reportPickRow(std::string_view heading, std::string_view reportName,
                          int32_t firstRecord) {
    return core::fittedLine(heading, kHeadingWidth) + " " +
           core::fittedLine(reportName, kNameWidth) + "    " + threeDigits(firstRecord);
}

std::string reportNameOfPickRow(std::string_view row) {
    // kNameColumn counts from 1, so the name starts at offset 14. substr throws beyond the end,
    // hence the min for a shorter row.
    return core::fittedLine(row.substr(std::min(row.size(), kNameColumn - 1)), kNameWidth);
}

void ReportPickRows::add(std::string_view category, std::string_view reportName,
                         int32_t firstRecord) {
    // Headings are compared as cut: "MYYNTITILASTO" and "MYYNTITILASTOT" count as one, and the
    // second row's heading stays blank.
    const std::string heading = core::fittedLine(category, kHeadingWidth);
    list_.addItem(
        reportPickRow(heading == previousHeading_ ? "" : heading, reportName, firstRecord));
    // newIndex refers to the row just added, so it is read before anything else is added.
    list_.setItemData(list_.newIndex(), firstRecord);
    previousHeading_ = heading;
}

PickListHiding readPickListHiding(const core::Till& till) {
    return {till.registry.get("Asiakas", "Reskontra", "On") != "On",
            till.registry.get("Asiakas", "Tilaukset", "On").empty(),
            till.registry.get("Asiakas", "RapoOff"), till.registry.get("Asiakas", "RapoOn")};
}

bool isHidden(const PickListHiding& hiding, const ReportDefinitionRecord& definition) {
    const std::string_view category = definition.category.view();
    if (hiding.accountReports && holds(category, "TILI")) return true;
    if (hiding.orderReports && holds(category, "TILAUSKANTA")) return true;
    const std::string number = listedNumber(definition.reportNumber);
    // RapoOff is tested first and wins: a "B" definition whose number is in both settings stays
    // hidden.
    if (holds(hiding.reportsOff, number)) return true;
    return definition.visibilityFlag.view() == "B" && !holds(hiding.reportsOn, number);
}

void fillReportPickList(core::Till& till) {
    ui::ListBox& list = search::reportPickList(till);
    attachReportPickListKeys(till, list);
    list.clear();
    const PickListHiding hiding = readPickListHiding(till);
    const std::string& wanted = till.search.searchFieldText;
    ReportPickRows rows(list);
    forEachReportDefinition(till, [&](const ReportDefinition& d) {
        // The three fields are joined with nothing added between them.
        const std::string searched = d.definition.category.str() + d.definition.reportName.str() +
                                     d.heading.columnHeading.str();
        if ((wanted.empty() || holds(searched, wanted)) && !isHidden(hiding, d.definition))
            rows.add(d.definition.category.view(), d.definition.reportName.view(), d.firstRecord);
        return true;
    });
    list.setVisible(true);
    list.form().showModal();
}

}  // namespace reports
