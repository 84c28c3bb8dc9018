#pragma once
// The four card table files of the data folder and the one way they are written: each is
// rewritten whole from the till's card table that mirrors it (core/card_tables.h; the loading:
// fillLookupLists for the terms, bank codes and connection terms, cfkor.lue009 for the ranges).
//
// A rewrite goes to a temporary file beside the table and replaces the table by a rename inside
// the write-mode bracket, so that a till reading the table meanwhile (the card check reads
// DALMO.009 at every card) finds the old table or the new one whole, and two saves at once leave
// one of them whole; the last to save wins.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {
class CardTableLines;
struct Till;
}  // namespace core

namespace cards {

// A table by the number of the menu window's list that once mirrored it.
enum class CardTable : int16_t {
    ranges = 1,           // DALMO.009, CardRangeLine, 70 columns
    terms = 2,            // DALMO.011, CardTermsLine, 79 columns
    bankCodes = 3,        // DALMO.008, BankCodeLine, 29 columns
    connectionTerms = 4,  // DALMO.010, ConnectionTermsLine, 72 columns
};

std::string cardTableFileName(CardTable table);

// The till's lines of the table.
core::CardTableLines& cardTableLines(core::Till& till, CardTable table);

// The file's content made from the table: every line as held, in order, each followed by CR LF;
// of the bank codes only the lines whose first character sorts above a blank. Lines that
// `leaveOut` accepts are not written (they stay in the table).
std::string cardTableText(core::Till& till, CardTable table,
                          const std::function<bool(std::string_view item)>& leaveOut = {});

// Rewrites the table's file from the till's table. False when it could not be written: the old
// table is left as it was, no temporary file stays, and the user has been told, the file named.
bool saveCardTable(core::Till& till, CardTable table,
                   const std::function<bool(std::string_view item)>& leaveOut = {});

}  // namespace cards
