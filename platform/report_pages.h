#pragma once
// The pages of a report text: one rule for the report viewer, which numbers the page in view, and
// for the print program, which prints the same pages. A text's first six records are its header
// and head every page; the body, from record 7, breaks every `pageLines` records (the lines a
// printed page holds, reportLinesPerPage of platform/page_printer.h); the page's number stands
// right-aligned in the last five columns of the page field that ends record 1's text: at column 98
// for most reports, before it where the report's name is shorter than its field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int32_t kReportHeaderRecords = 6;
inline constexpr int32_t kFirstBodyRecord = 7;
inline constexpr std::size_t kReportTextWidth = 98;

// The page that shows a record (1-based; the header's records count in page 1), for pageLines of
// 1 or more.
int32_t reportPageOf(int32_t record, int32_t pageLines);
// The first body record of a page.
int32_t firstRecordOfPage(int32_t page, int32_t pageLines);
// The pages of a text of lineCount records: 1 at least, a text without body being its header.
int32_t reportPageCount(int32_t lineCount, int32_t pageLines);

// Header record 1 as a page shows it: blank-padded or cut to 98 columns, the page number over the
// last five columns of its page field (the last five digits of a longer one), once.
std::string numberedFirstRecord(std::string_view record, int32_t page);

// The records of one page as they are printed: the header records, the first numbered, then the
// page's body records. Nothing for a page beyond the text or an empty text.
std::vector<std::string> reportPage(const std::vector<std::string>& records, int32_t page,
                                    int32_t pageLines);

}  // namespace platform
