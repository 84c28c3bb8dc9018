#pragma once
// The report pick list haey of the search window: the definitions of the report catalogue
// DALMO.rpt by name, grouped under their category headings. Every move of the current row loads
// the report into the report window, so its limit boxes and dates show at once; Enter, "<", ">",
// the Nordic "<>" key or a double click take the report and go on to its date field; Esc leaves
// the report name empty. Typed characters do nothing.
//
// A row is 48 characters: the category heading (13, blank under a heading that repeats the one
// above it), the report name (27), five blanks and the number of the definition's first record
// as three digits. The row also carries that number as its item data: a definition beyond record
// 999 gives a longer number than three characters can hold, and it is the item data that tells
// the report window which definition to load.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct Till;
}
namespace ui {
class ListControl;
}

namespace search {

class SearchWindow;

// Composes the rows of one filling in file order.
class ReportPickRows {
  public:
    explicit ReportPickRows(ui::ListControl& list) : list_(list) {}
    // Adds the row of the definition whose first record is firstRecord.
    void add(std::string_view category, std::string_view reportName, int32_t firstRecord);

  private:
    ui::ListControl& list_;
    std::string previousHeading_;
};

// The row text, as ReportPickRows adds it.
std::string reportPickRow(std::string_view heading, std::string_view reportName,
                          int32_t firstRecord);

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

// Fills haey with one row per definition of DALMO.rpt in the program folder, in file order,
// makes it visible and shows the search window modally; returns when the list has closed. A
// missing catalogue lists nothing.
//
// STAND-IN until the report window's catalogue is built: records its call ("fillReportPickList")
// in Till::standInCalls and lists every definition, without the report window's choice by the
// name field's text, hidden categories and report numbers.
void fillReportPickList(core::Till& till);

}  // namespace search
