/*
 * Turns a range of register records, or the till's card table, into rows of one of the search
 * window's two list boxes, then shows the window modally. The constructor settles the choices that
 * hold for the whole list: which box, which letter, filtered or not, and the trimmed filter text.
 * The letter then picks a loop, which reads records by position, copies them into the till's
 * shared records, lets the list rules alter those copies, and adds a row if the record passes. The
 * range in till.search must be set before the call, except for the card table, which does not use
 * it.
 */
#include "search/fill_search_list.h"

#include <cctype>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/file_table.h"
#include "core/key_info_search_text.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "search/party_display_name.h"
#include "search/search_rows.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/text_box.h"

namespace search {
namespace {

using core::KeyRecord;
using platform::Currency;

// A filtered list ends as soon as it holds more rows than this.
constexpr int kFilteredRowLimit = 30'000;
// Help line "Odota hetkinen": the list is being filled.
constexpr int16_t kFillingHelp = 45;

// An empty part is found in any text, so a filter of blanks, empty once trimmed, lets every row
// through.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Drops the first character of the key, the register letter that the key ranges are looked up by.
// The key must hold at least one character, since substr(1) throws on an empty view.
std::string keyName(const KeyRecord& key) {
    return std::string(key.key.view().substr(1));
}

// Does the work of one list and is then thrown away: the row count and the folder listing start
// afresh with the next list.
class ListFill {
  public:
    // An empty kind becomes a blank, which is no lower-case letter and matches no case in addRows,
    // so the list opens without rows and unfiltered.
    ListFill(core::Till& till, std::string_view kind)
        : till_(till),
          window_(searchWindow(till)),
          limitList_(window_.opensLimitList()),
          list_(limitList_ ? window_.haex : window_.haen),
          letter_(kind.empty() ? ' ' : kind.front()),
          filtered_(std::islower(static_cast<unsigned char>(letter_)) != 0),
          filter_(platform::trim(till.search.searchFieldText)),
          withPassive_(till.search.searchShiftState > 0),
          zuzediz_(till.installationVariant == "ZUZEDIZ") {}

    // The rows go in before showModal, because that call returns only when the window has been
    // closed. A limit list with rows starts on row 0, so that the first key pressed has a current
    // row to mark; the register list gets no current row here.
    void run() {
        till_.app->screen().setMousePointer(ui::kPointerHourglass);
        core::showFieldHelp(till_, kFillingHelp);
        addRows();
        list_.setVisible(true);
        if (limitList_ && list_.listCount() > 0) list_.setListIndex(0);
        window_.fitToRows(list_);
        window_.showModal();
    }

  private:
    void addRows() {
        // Both cases of a letter share a branch; the difference between them lives on in filtered_
        // and letter_. The cast keeps toupper defined for characters above 127.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter_)));
        switch (upper) {
            case 'T':
                return eachProduct();
            case 'M':
                return eachPerson();
            case 'K':
                // Card ranges have no limit rows, so a limit list of this kind stays empty.
                if (!limitList_) cardLines();
                return;
            case 'A':
                return eachKey(
                    [this](KeyRecord& key) { limitList_ ? keyLimitRow(key) : customerRow(key); });
            case 'H':
            case 'N':
                // The address search has no limit list. Only 'N' stops here; 'H' goes on to the
                // shared loop.
                if (upper == 'N' && limitList_) return;
                return eachKey(
                    [this](KeyRecord& key) { limitList_ ? keyLimitRow(key) : supplierRow(key); });
            case 'R':
            case 'S':
            case 'C':
            case 'G':
            case 'D':
                return eachKey(
                    [this](KeyRecord& key) { limitList_ ? keyLimitRow(key) : groupRow(key); });
            default:
                return;
        }
    }

    // Asked before each record is read. With 30 000 rows added the answer is still no, so one more
    // can come in, and at 30 001 the loop ends. An unfiltered list is never cut short.
    bool full() const { return filtered_ && added_ > kFilteredRowLimit; }

    // Products, persons and keys must add their rows through here, or full() would not count them.
    void add(std::string row) {
        list_.addItem(std::move(row));
        ++added_;
    }

    // The mark of a limit row: whether the calling window has already chosen the item.
    char chosen(const std::string& limitKey) const {
        // A caller that gave no callback gets its rows unmarked.
        const LimitListCaller& caller = window_.limitCaller();
        return caller.chosen ? caller.chosen(limitKey) : ' ';
    }

    // --- Products and persons: the item index range, each entry with its DALMO.002 record.

    template <class Record>
    bool readItem(int32_t entry, Record& into) {
        // Two reads: entry n of the index gives a record number, and that number gives the item. A
        // failure of either returns false and leaves the item copy as it was, and the loops then
        // go on to the next entry. The shared index entry is already replaced when the second read
        // fails.
        const auto index =
            core::readRecord<core::IndexEntryRecord>(till_.files.at(core::kItemIndexSlot), entry);
        if (!index) return false;
        till_.indexEntry = *index;
        // An entry pointing past the end of DALMO.002 has no item to show.
        const auto item =
            core::readRecord<Record>(till_.files.at(core::kItemSlot), index->recordNumber);
        if (!item) return false;
        into = *item;
        return true;
    }

    void eachProduct() {
        products::ProductRecord& product = till_.currentProduct;
        for (int32_t n = till_.search.searchRangeFirst;
             n <= till_.search.searchRangeLast && !full(); ++n) {
            if (!readItem(n, product)) continue;
            // Set before isListed is asked and before the row is made, so both see the changed
            // copy.
            if (withPassive_) product.alertLimit = 1;
            if (!product.isListed()) continue;
            // Code, name and notes are searched as one joined text. Only the notes are upper-cased
            // and the filter is taken as typed, so a filter with lower-case letters can match in
            // the code or the name but not in the notes.
            if (filtered_ && !contains(product.code.str() + product.name.str() +
                                           platform::upperCase(product.notes.view()),
                                       filter_)) {
                continue;
            }
            if (limitList_) {
                add(productLimitRow(chosen(productLimitKey(product)), product));
            } else {
                add(productRow(letter_, product));
            }
        }
    }

    void eachPerson() {
        users::PersonRecord& person = till_.currentPerson;
        for (int32_t n = till_.search.searchRangeFirst;
             n <= till_.search.searchRangeLast && !full(); ++n) {
            if (!readItem(n, person)) continue;
            // Name and key are tested one by one, so a match cannot run from the end of one into
            // the other.
            if (filtered_ && !contains(person.personName.view(), filter_) &&
                !contains(person.personKey.view(), filter_)) {
                continue;
            }
            if (limitList_) {
                add(personLimitRow(chosen(personLimitKey(person)), person));
            } else {
                add(personRow(letter_, person));
            }
        }
    }

    // --- Keys: the DALMO.006 positions of the range, in key order.

    template <class Row>
    void eachKey(Row row) {
        // A reference to the till's shared copy, not a local record: composePartyDisplayName is
        // passed the till alone, so the key has to be stored there before the row function runs.
        KeyRecord& key = till_.search.keyDisplayRecord;
        for (int32_t n = till_.search.searchRangeFirst;
             n <= till_.search.searchRangeLast && !full(); ++n) {
            const auto read = core::readRecord<KeyRecord>(till_.files.at(core::kKeyIndexSlot), n);
            if (!read) continue;
            key = *read;
            row(key);
        }
    }

    bool flagIs(const KeyRecord& key, char flag) const { return key.passiveFlag.view()[0] == flag; }
    // Changes the record in memory only. Later tests of the flag see the new value, so a mark that
    // should show the old one has to be taken first.
    void makeActive(KeyRecord& key) const { key.passiveFlag = "0"; }
    // Shift lists the passive keys too.
    bool listed(KeyRecord& key) const {
        // With the modifier this clears the passive flag as a side effect. The row functions
        // therefore work out their "(P)" mark before they call it.
        if (withPassive_) makeActive(key);
        return !key.isPassive();
    }
    // The text of a customer or supplier that a filter looks into: none for a passive one.
    std::string partySearchText(const KeyRecord& key, bool upperCased) {
        // The name and the information text are joined with nothing between. Upper-casing, where
        // asked for, touches the name alone.
        if (key.isPassive()) return {};
        const std::string name = upperCased ? platform::upperCase(keyName(key)) : keyName(key);
        return name + core::composeKeyInfoSearchText(till_, key.recordNumber);
    }
    bool passesFilter(const std::string& searchText) const {
        return !filtered_ || contains(searchText, filter_);
    }

    // Two things make a customer active whatever the flag says: a collective line file and a
    // non-zero amount. The file is looked at before the status is chosen, so such a customer shows
    // no "(P)"; an amount replaces the status text altogether. A passive customer with neither is
    // dropped, or with the modifier is listed with "(P)".
    void customerRow(KeyRecord& key) {
        char collective = ' ';
        if (hasCollectiveLineFile(key.recordNumber)) {
            makeActive(key);
            collective = kCollectiveMark;
        }
        // Both texts are nine characters wide, like the 9 handed to formatAmount, which keeps the
        // columns in line.
        std::string status = flagIs(key, '1') ? "     (P) " : "         ";
        if (key.amount != Currency()) {
            status = core::formatAmount(-key.amount, 9);
            makeActive(key);
        }
        if (!listed(key)) return;
        // Only a filter needs the information record read.
        if (filtered_ && !passesFilter(partySearchText(key, true))) return;
        add(search::customerRow(composePartyDisplayName(till_), collective, status,
                                key.recordNumber));
    }

    // Whether the customer's collective-invoice line file K<number>.0KL is in the data folder. The
    // folder is read once per list, not once per customer.
    bool hasCollectiveLineFile(int32_t recordNumber) {
        // The set is created before the folder is read, so a folder without such files is also
        // remembered and not listed again. Names are upper-cased because the name looked up below
        // is built in capitals.
        if (!lineFiles_) {
            lineFiles_.emplace();
            for (const std::string& name : platform::listFolder(till_.dataFolder, "K*.0KL"))
                lineFiles_->insert(platform::upperCase(name));
        }
        return lineFiles_->count("K" + sixDigits(recordNumber) + ".0KL") != 0;
    }

    void supplierRow(KeyRecord& key) {
        // The pick-up notice variant marks the suppliers of its own lists.
        const bool variantMarks = zuzediz_ && letter_ != 'N' && letter_ != 'n';
        // The mark is three characters, and the variant overwrites its first and last. A passive
        // supplier with an amount and no last event goes from " P " to " P#" and ends as "$P#".
        // Unlike for customers, an amount does not make a supplier active.
        std::string mark = flagIs(key, '1') ? (variantMarks ? " P " : "(P)") : "   ";
        if (variantMarks) {
            if (key.lastEventRecord < 1) mark[2] = '#';
            if (key.amount != Currency()) mark[0] = '$';
        }
        if (!listed(key)) return;
        if (filtered_) {
            const std::string searchText = partySearchText(key, true);
            // Only the lower-case supplier list of this variant matches by two words; 'n' takes
            // the whole filter as one text, in this variant too.
            if (letter_ == 'h' && zuzediz_) {
                if (!hasBothWords(searchText)) return;
            } else if (!passesFilter(searchText)) {
                return;
            }
        }
        add(search::supplierRow(letter_, composePartyDisplayName(till_), mark, key.recordNumber));
    }

    // The address search of the pick-up notices takes two words, found in either order.
    bool hasBothWords(const std::string& searchText) const {
        // Splits at the first blank only: "AB CD EF" looks for "AB" and for "CD EF". With a single
        // word the second part is a blank, so the text must also contain a blank somewhere.
        const std::size_t blank = filter_.find(' ');
        const std::string first = blank == std::string::npos ? filter_ : filter_.substr(0, blank);
        const std::string second = blank == std::string::npos ? " " : filter_.substr(blank + 1);
        return contains(searchText, first) && contains(searchText, second);
    }

    // The filter looks at the name as stored, without upper-casing, and no information record is
    // read.
    void groupRow(KeyRecord& key) {
        const std::string mark = flagIs(key, '1') ? "(P)" : "   ";
        if (!listed(key)) return;
        if (!passesFilter(keyName(key))) return;
        add(keyRow(keyName(key), mark, key.recordNumber));
    }

    void keyLimitRow(KeyRecord& key) {
        // A key with a balance or a memo is in use, whatever its flag says.
        if (key.amount != Currency()) makeActive(key);
        // Taken before listed(), which may clear the flag; the row would otherwise lose its
        // passive mark.
        const bool passive = key.isPassive();
        if (!listed(key)) return;
        if (filtered_) {
            // Customers and suppliers are searched by name and information text, the other kinds
            // by name alone. Here the name is not upper-cased, unlike in the register lists.
            const bool party = letter_ == 'a' || letter_ == 'h';
            if (!passesFilter(party ? partySearchText(key, false) : keyName(key))) return;
        }
        // The limit key is built from the capital letter, so a filtered and a full list ask the
        // caller about the same key.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter_)));
        add(search::keyLimitRow(chosen(keyLimitKey(upper, key.recordNumber)),
                                composePartyDisplayName(till_), passive, filtered_, upper,
                                key.recordNumber));
    }

    // --- Card ranges: the lines of the till's card range table.

    void cardLines() {
        // Rows go straight to the list box and leave added_ at 0; the filtered loop has its own
        // stop, after the lines with index 0 to 30 000. The comparison uses an upper-cased copy,
        // while the row shows the line as it stands.
        const std::vector<std::string>& ranges = till_.cardTables.ranges.lines();
        for (int line = 0; line < static_cast<int>(ranges.size()); ++line) {
            const std::string& text = ranges[static_cast<std::size_t>(line)];
            if (filtered_) {
                // The filtered card list counts the lines it looks at, not the rows it adds.
                if (line > kFilteredRowLimit) return;
                if (!contains(platform::upperCase(text), filter_)) continue;
            }
            list_.addItem(text);
        }
    }

    // The order of these members matters, as they are initialised in it: list_ needs window_ and
    // limitList_, and filtered_ needs letter_.
    core::Till& till_;
    SearchWindow& window_;
    const bool limitList_;
    ui::ListBox& list_;
    const char letter_;
    const bool filtered_;
    const std::string filter_;
    const bool withPassive_;
    const bool zuzediz_;
    int added_ = 0;
    // No value means the folder has not been read yet; an empty set means it was read and held no
    // such file.
    std::optional<std::unordered_set<std::string>> lineFiles_;
};

}  // namespace

void fillSearchList(core::Till& till, std::string_view kind) {
    ListFill(till, kind).run();
}

}  // namespace search
