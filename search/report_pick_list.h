#pragma once
// The report pick list haey of the search window: the definitions of the report catalogue
// DALMO.rpt by name, grouped under their category headings. Every move of the current row loads
// the report into the report window, so its limit boxes and dates show at once; Enter, "<", ">",
// the Nordic "<>" key or a double click take the report and go on to its date field; Esc leaves
// the report name empty. Typed characters do nothing. The report window fills the list
// (reports/report_pick_list.h); a row's characters 14 to 40 are the report name and its item data
// the definition's first catalogue record.

namespace core {
struct Till;
}
namespace ui {
class ListBox;
}

namespace search {

class SearchWindow;

// Wires the list's events to the functions below.
void attachReportPickListKeys(core::Till& till, SearchWindow& window);

// The list got the focus: the current row previewed, then the first row made current.
void reportPickListGotFocus(core::Till& till, SearchWindow& window);
// The current row's name and number into the report name field and the report loaded; with no
// current row the name field and its number are emptied.
void previewReportPickRow(core::Till& till, SearchWindow& window);
void pickReportPickRow(core::Till& till, SearchWindow& window);
void cancelReportPickList(core::Till& till, SearchWindow& window);

// Hides and empties the list and the search window, and gives the report name field and its
// arrow label their normal looks. The report window's receipt frame keeps its caption.
void closeReportPickList(core::Till& till);

// The list, its search window loaded: what the report window fills (Till::reportPickList).
ui::ListBox& reportPickList(core::Till& till);

}  // namespace search
