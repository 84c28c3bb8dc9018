#pragma once
// The sort dialog of the report view, which reorders the lines of a sortable report text.

namespace core {
struct Till;
}

namespace reports {

// STAND-IN until report sorting is built: records its call ("showSortDialog"); nothing is sorted.
void showSortDialog(core::Till& till);

}  // namespace reports
