#pragma once
// The report catalogue DALMO.rpt shipped beside the program, and its readable source: one report
// definition a line, fields between "|":
//   number | class | name | visibility | row detail mode | sortable | journal-based | category |
//   limit mask | date mode | selection flags | column heading
// The name holds at most 27 characters, the category 25, the heading 98, in which "~" stands for
// the character 160 that marks a sortable column. The visibility is empty or "B"; the limit mask
// and the selection flags are eight digits; the date mode, the sortable and the journal-based mark
// are one digit each. Every definition becomes its pair of 104-byte records in the order of the
// source.

#include <string>
#include <string_view>

#include "resources/source_tool.h"

namespace resources {

// Throws SourceError for a line that breaks the layout, for a report number outside 1 to 145 and
// 901 or given twice, and for a source without definitions.
std::string buildReportCatalogue(std::string_view source);

}  // namespace resources
