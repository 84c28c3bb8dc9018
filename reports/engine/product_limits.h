#pragma once
// The limits of the report window applied to one product of a product list.

namespace core {
struct Till;
}

namespace reports::engine {

// The code that marks journalProduct as left out of a report: character 1 and 12 blanks.
// Callers skip every product whose code begins with character 1, persons' included.
inline constexpr char kExcludedMark = '\x01';

// Tests journalProduct against each limit box in use (limitBoxStates above 0): suppliers (2),
// product groups (3), product classes (4), products (5), supplier groups (8) by the ticked items,
// and the row conditions' search text of the run (9, ReportRunState::rowSearchText), which must
// occur, case as typed, in the product's code, unit, name and upper-cased notes. A product that
// fails gets the excluded mark as its code; a person, or a product already left out, is not
// tested.
void applyReportLimits(core::Till& till);

}  // namespace reports::engine
