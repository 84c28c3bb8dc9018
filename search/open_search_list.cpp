/*
 * Works out which index positions belong to a register kind, stores them in till.search and has
 * the list filled and shown. Products and persons share one item index and are told apart by how
 * their keys sort; the other registers are found by their key letter. The range must be stored
 * before the filling starts, since the fill loops read it from there.
 */
#include "search/open_search_list.h"

#include <cctype>
#include <string>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "search/fill_search_list.h"
#include "search/search_state.h"

namespace search {
namespace {

// Person keys begin with ten characters of code 1, so every person sorts before every product.
const std::string kAbovePersons(13, '\x02');
const std::string kPersonPrefix(10, '\x01');

// An entry that cannot be read counts as an empty record, so the scans go on instead of stopping.
core::IndexEntryRecord entryAt(core::Till& till, int32_t n) {
    return core::readRecord<core::IndexEntryRecord>(till.files.at(core::kItemIndexSlot), n)
        .value_or(core::IndexEntryRecord{});
}

void setProductRange(core::Till& till, int32_t entries) {
    // Steps over the persons at the front. If no product follows, first ends at entries + 1 and
    // the range is empty.
    int32_t first = 1;
    while (first <= entries && entryAt(till, first).key.view() <= kAbovePersons) ++first;
    till.search.searchRangeFirst = first;
    till.search.searchRangeLast = entries;
}

void setPersonRange(core::Till& till, int32_t entries) {
    int32_t beyond = 1;
    // With 40 persons among 100 entries the scan stops at 41 and the range is 1 to 40. Without
    // persons it is 1 to 0, which is empty.
    while (beyond <= entries && entryAt(till, beyond).key.view().substr(0, 10) <= kPersonPrefix)
        ++beyond;
    till.search.searchRangeFirst = 1;
    till.search.searchRangeLast = beyond - 1;
}

// The range runs from the bare letter to just before the letter followed by \xFF. A negative
// position is used without its sign: answers of -5 and -9 give 5 to 8.
void setKeyRange(core::Till& till, char letter) {
    const int32_t first = core::findKeyIndexPosition(till, std::string(1, letter));
    const int32_t beyond = core::findKeyIndexPosition(till, std::string{letter, '\xFF'});
    till.search.searchRangeFirst = first < 0 ? -first : first;
    till.search.searchRangeLast = (beyond < 0 ? -beyond : beyond) - 1;
}

}  // namespace

void openSearchList(core::Till& till, std::string_view kind) {
    till.search.searchRangeFirst = 0;
    till.search.searchRangeLast = 0;
    const char letter = kind.empty() ? ' ' : kind.front();
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const bool wholeRegister = letter == upper;
    const int32_t entries = core::indexEntryCount(till.files.at(core::kItemIndexSlot));
    switch (upper) {
        case 'T':
            setProductRange(till, entries);
            break;
        case 'M':
            setPersonRange(till, entries);
            break;
        case 'K':
            break;
        case 'N':
            // The address search goes through the supplier keys; it has none under its own letter.
            setKeyRange(till, 'H');
            break;
        case 'R':
        case 'S':
        case 'A':
        case 'C':
        case 'G':
        case 'H':
        case 'D':
            setKeyRange(till, upper);
            break;
        default:
            break;
    }
    // A lower-case kind only sets the range and opens nothing. An empty kind counts as a whole
    // register and opens an empty list.
    if (!wholeRegister) return;
    // The text is tested untrimmed, so blanks alone choose the filtered list, whose trimmed filter
    // then matches everything up to the row limit.
    const bool filtered = !till.search.searchFieldText.empty();
    const char shown =
        filtered ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) : letter;
    fillSearchList(till, std::string_view(&shown, 1));
}

}  // namespace search
