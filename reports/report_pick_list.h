#pragma once
// The report pick list: the definitions of the report catalogue that the report name field's
// text finds, shown in the search window's list haey, whose keys load the report under the cursor
// into the report window (reports/report_pick_list_keys.h).
//
// A definition is found when the name field is empty, or when its category, name and column
// heading together hold the text exactly as typed (the field types capitals). The installation
// hides some definitions:
//   - "Reskontra" of section "Asiakas" other than "On": every category holding "TILI";
//   - "Tilaukset" set but empty: every category holding "TILAUSKANTA" (unset counts as "On");
//   - "RapoOff": every report whose number, at least two digits, occurs anywhere in it;
//   - a definition marked "B" unless "RapoOn" holds its number the same way.
//
// A row is 48 characters: the first 13 characters of the category (blank when they repeat the
// row above) and a blank, so that a category of 13 characters or more never runs into the name,
// the report name (27), four blanks and the definition's first record as three digits. The row
// also carries that record number as its item data: a definition beyond record 999 gives a longer
// number than three characters can hold, and it is the item data that tells the report window
// which definition to load.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct Till;
}
namespace ui {
class ListControl;
}

namespace reports {

struct ReportDefinitionRecord;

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

// A number as at least three digits ("057"), as the rows end and the name field's tag holds the
// first record, and as the selection key begins with the report number.
std::string threeDigits(int32_t number);

// The row text, as ReportPickRows adds it.
std::string reportPickRow(std::string_view heading, std::string_view reportName,
                          int32_t firstRecord);
// The report name of a row, 27 characters with its blanks.
std::string reportNameOfPickRow(std::string_view row);

// What the installation hides, read once per filling.
struct PickListHiding {
    bool accountReports = false;
    bool orderReports = false;
    std::string reportsOff;
    std::string reportsOn;
};
PickListHiding readPickListHiding(const core::Till& till);
bool isHidden(const PickListHiding& hiding, const ReportDefinitionRecord& definition);

// Fills haey with the definitions that Till::search.searchFieldText finds, shows the search
// window modally and returns when the list has closed. A missing catalogue lists nothing.
void fillReportPickList(core::Till& till);

}  // namespace reports
