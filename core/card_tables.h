#pragma once
// The payment card tables as the till holds them between reads of their files: the card ranges
// (DALMO.009, 70 columns), the card terms (DALMO.011, 79), the bank codes (DALMO.008, 29) and the
// connection terms (DALMO.010, 72). Each line begins with its key; the lines keep the order in
// which the till has always sorted them (ui::compareListText), which is the order the table files
// are written in. The system records' load reads the terms, bank codes and connection terms
// (fillLookupLists), the payment cards window the ranges; the payment cards change them and write
// them back (cards/card_table_files.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class CardTableLines {
  public:
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t at) const { return lines_.at(at); }

    // Puts the line after every line that sorts before it or equal to it.
    void add(std::string line);
    // The line at `at` becomes `line`, where it stands.
    void replace(std::size_t at, std::string line);
    void remove(std::size_t at);
    void clear() { lines_.clear(); }

    // Bisects for the line whose first `length` characters equal `key` padded with blanks or cut
    // to `length`, comparing bytes: where it stands, or none.
    std::optional<std::size_t> find(std::string_view key, int16_t length) const;
    // That line itself, or none.
    std::optional<std::string> findLine(std::string_view key, int16_t length) const;

  private:
    std::vector<std::string> lines_;
};

struct CardTables {
    CardTableLines ranges;
    CardTableLines terms;
    CardTableLines bankCodes;
    CardTableLines connectionTerms;
};

}  // namespace core
