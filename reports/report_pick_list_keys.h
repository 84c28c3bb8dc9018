#pragma once
// The report pick list (the search window's list haey) while it has the focus. Every move of the
// current row loads the report into the report window, so its limit boxes and dates show at once;
// Enter, "<", ">", the Nordic "<>" key or a double click take the report and go on to its date
// field; Esc leaves the report name empty. Typed characters do nothing. A row's characters 14 to
// 40 are the report name and its item data the definition's first catalogue record
// (reports/report_pick_list.h).

namespace core {
struct Till;
}
namespace ui {
class ListBox;
}

namespace reports {

// Wires the list's events to the functions below; the report window fills the list after this.
void attachReportPickListKeys(core::Till& till, ui::ListBox& list);

// The list got the focus: the current row previewed, then the first row made current.
void reportPickListGotFocus(core::Till& till, ui::ListBox& list);
// The current row's name and number into the report name field and the report loaded; with no
// current row the name field and its number are emptied.
void previewReportPickRow(core::Till& till, const ui::ListBox& list);
void pickReportPickRow(core::Till& till, const ui::ListBox& list);
void cancelReportPickList(core::Till& till);

// Hides and empties the list and the search window, and gives the report name field and its
// arrow label their normal looks. The report window's receipt frame keeps its caption.
void closeReportPickList(core::Till& till);

}  // namespace reports
