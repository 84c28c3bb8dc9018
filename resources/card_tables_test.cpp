#include "resources/card_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Sources are UTF-8 literals; the Windows-1252 bytes they must become are spelled out as escapes.

namespace resources {
namespace {

std::string shipped(const std::string& name) {
    std::ifstream in(std::string(NOXWIN_SHIPPED_TABLES) + "/" + name, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The lines of a file whose every line must end with CR LF.
std::vector<std::string> crlfLines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const auto end = file.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
        if (end == std::string::npos) break;
        lines.push_back(file.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string rangeLine(const std::string& prefix, const std::string& rest) {
    std::string line = prefix;
    line.resize(10, ' ');
    return line + rest;
}

TEST(ShippedCardTables, AreWhatTheirReadersTake) {
    // The blacklist is searched as 23-byte records between its two end records.
    const std::string blacklist = shipped("dalmo.vro");
    ASSERT_FALSE(blacklist.empty());
    ASSERT_EQ(blacklist.size() % 23, 0u);
    EXPECT_EQ(blacklist.substr(0, 23), std::string(19, '0') + "99\r\n");
    EXPECT_EQ(blacklist.substr(blacklist.size() - 23), std::string(19, '9') + "99\r\n");

    // The bank-code list keeps the lines with ":" in column 3, held at 29 characters.
    const auto banks = crlfLines(shipped("dalmo.ltu"));
    ASSERT_FALSE(banks.empty());
    for (const auto& line : banks) {
        EXPECT_EQ(line.substr(2, 2), ": ") << line;
        EXPECT_LE(line.size(), 29u) << line;
    }
    EXPECT_NE(std::find(banks.begin(), banks.end(), "31: S\xE4\xE4st\xF6pankki"), banks.end());

    // The card check reads 70 columns of the lines that begin with a digit, in ascending order.
    const auto ranges = crlfLines(shipped("dalmo.kty"));
    ASSERT_FALSE(ranges.empty());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_TRUE(ranges[i][0] >= '0' && ranges[i][0] <= '9') << ranges[i];
        EXPECT_LE(ranges[i].size(), 70u) << ranges[i];
        if (i > 0) {
            EXPECT_LT(ranges[i - 1].substr(0, 10), ranges[i].substr(0, 10));
        }
    }
}

TEST(CardTableSource, BecomesWindows1252LinesWithCrLf) {
    EXPECT_EQ(buildCardTable(CardTable::BankCodes,
                             "\xEF\xBB\xBF# kommentti\n\n31: Säästöpankki   \r\nKK: Kortti\n"),
              "31: S\xE4\xE4st\xF6pankki\r\nKK: Kortti\r\n");
    const std::string creditCard =
        rangeLine("4", "LUOTTOKORTTI" + std::string(23, ' ') + "3               LK");
    EXPECT_EQ(buildCardTable(CardTable::CardRanges, creditCard + "   \n"), creditCard + "\r\n");
    EXPECT_EQ(buildCardTable(CardTable::Blacklist,
                             std::string(19, '0') + "99\n" + std::string(19, '9') + "99\n"),
              std::string(19, '0') + "99\r\n" + std::string(19, '9') + "99\r\n");
}

TEST(CardTableSource, RefusesLinesThatBreakTheLayoutAndNamesThem) {
    const std::string zeros = std::string(19, '0') + "99";
    const std::string nines = std::string(19, '9') + "99";
    const std::string bankCard =
        rangeLine("9246", "PANKKIKORTTI" + std::string(23, ' ') + "1     K X 10");
    struct Case {
        CardTable table;
        std::string source;
        int line;
    };
    const std::vector<Case> cases = {
        {CardTable::BankCodes, "10: Pankki\n10- Toinen\n", 2},
        {CardTable::BankCodes, "10: Pankki\n10: Toinen\n", 2},
        {CardTable::BankCodes, "10: " + std::string(26, 'N') + "\n", 1},
        {CardTable::BankCodes, "1x: Pankki\n", 1},
        {CardTable::BankCodes, "10:  \n", 1},
        {CardTable::BankCodes, "10: Pankki \xE2\x82\xAC\xE2\x80\x8B\n", 1},  // no zero-width space
        {CardTable::BankCodes, "# vain kommentteja\n", 0},
        // Code of usage 1 missing, usage 2 not ticked but coded, prefix with a letter, a prefix
        // after its extension, a line beyond column 70.
        {CardTable::CardRanges, rangeLine("9246", "PANKKIKORTTI" + std::string(23, ' ') + "1"), 1},
        {CardTable::CardRanges, bankCard + " 31\n", 1},
        {CardTable::CardRanges, rangeLine("92A", "KORTTI"), 1},
        {CardTable::CardRanges, bankCard + "\n" + rangeLine("9", "KORTTI") + "\n", 2},
        {CardTable::CardRanges, bankCard + std::string(20, ' ') + "Z\n", 1},
        {CardTable::Blacklist, zeros + "\n" + std::string(18, '5') + "7099\n" + nines, 2},
        {CardTable::Blacklist, zeros + "\n" + std::string(19, '5') + "A9\n" + nines, 2},
        {CardTable::Blacklist, zeros + "\n" + nines + "\n" + std::string(19, '5') + "11\n", 3},
        {CardTable::Blacklist, std::string(19, '1') + "99\n" + nines, 1},
        {CardTable::Blacklist, zeros + "\n", 1},
    };
    for (const auto& c : cases) {
        try {
            buildCardTable(c.table, c.source);
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const TableSourceError& error) {
            EXPECT_EQ(error.line(), c.line) << c.source << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace resources
