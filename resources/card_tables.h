#pragma once
// The payment-card tables shipped beside the program, which a new data set takes as its first
// card tables: dalmo.vro (the card blacklist, DALMO.012), dalmo.ltu (bank and connection codes,
// DALMO.008) and dalmo.kty (card ranges, DALMO.009).
//
// Each is kept as a readable UTF-8 source, one table line per source line, and turned into the
// shipped file at build time: Windows-1252 lines, each ended by CR LF. Every line is checked
// against the layout its readers rely on, so that a wrong table stops the build and never ships.

#include <stdexcept>
#include <string>
#include <string_view>

#include "resources/source_tool.h"

namespace resources {

enum class CardTable {
    Blacklist,   // dalmo.vro: 21-character lines, 19 digits and two status characters, ascending
                 //   from 19 "0" to 19 "9", each end line with statuses "99"
    BankCodes,   // dalmo.ltu: code (2), ": ", name (1 to 25), codes unique
    CardRanges,  // dalmo.kty: 70-column card range lines, ascending by their first 10 columns
};

// A source that cannot become a table. line() is the 1-based source line at fault, or 0 when the
// fault is in the source as a whole.
class TableSourceError : public SourceError {
  public:
    using SourceError::SourceError;
};

// "vro", "ltu" or "kty"; std::invalid_argument for any other name.
CardTable cardTableNamed(std::string_view extension);

// The shipped file from its UTF-8 source. Blank lines and lines beginning with '#' are skipped,
// and trailing blanks are not kept. Throws TableSourceError for a line that breaks the table's
// layout or order, for characters that Windows-1252 lacks, and for a source without lines.
std::string buildCardTable(CardTable table, std::string_view source);

}  // namespace resources
