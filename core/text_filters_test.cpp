/*
 * Checks the three text filters with small inputs and exact expected results. Texts with letters
 * outside ASCII go through the _w literal, so that each such letter is the single byte the filters
 * work on.
 */
#include "core/text_filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace core {
namespace {

using namespace platform::literals;

TEST(FilterFreeText, KeepsTheSafeCharactersAndBlanksTheRest) {
    // The é gives one blank, not two, so input and result both have seven characters.
    EXPECT_EQ(filterFreeText("Ab,c/1é"_w), "Ab c 1 ");
    EXPECT_EQ(filterFreeText("\t()*+-.09AZaz ÄÅÖäåö"_w), "\t()*+-.09AZaz ÄÅÖäåö"_w);
    // CR, LF and the quotation mark become three blanks in a row; line ends are not kept.
    EXPECT_EQ(filterFreeText("a;b\r\n\"c\"ü"_w), "a b   c  ");
    EXPECT_EQ(filterFreeText(""), "");
}

TEST(ExtractMailtoAddress, TakesTheWordAfterTheTagInAnyCase) {
    struct Case {
        std::string text;
        std::string address;
    };
    // The web address passes on its "/" alone. A tag followed by a plain name gives nothing, and
    // so does an address without a tag.
    const std::vector<Case> cases = {
        {"Laskut mailto:  Laskut@Yritys.fi muut tiedot", "Laskut@Yritys.fi"},
        {"MAILTO:http://yritys.fi/laskut", "http://yritys.fi/laskut"},
        {"x MaIlTo:a@b.fi\r\nseuraava rivi", "a@b.fi"},
        {"Mailto: pelkkä nimi"_w, ""},
        {"Mailto:", ""},
        {"sähköposti a@b.fi"_w, ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(extractMailtoAddress(c.text), c.address) << c.text;
}

TEST(WrapAddressBlock, FitsAnyBlockInFourLinesOfForty) {
    // The text must not exceed 40 characters, or the unsigned subtraction wraps round.
    const auto line = [](const std::string& text) {
        return text + std::string(40 - text.size(), ' ');
    };
    const std::string ninety(90, 'x');
    const std::string forty(40, 'y');
    struct Case {
        const char* name;
        std::string text;
        std::string block;
    };
    // In the case with trailing blanks, six lines need two joins: 4 and 6 characters make 12, and
    // 4 more make 18. "00100 Helsinki" would still fit, but joining stops once four lines are
    // left.
    const std::vector<Case> cases = {
        {"empty", "", std::string(160, ' ')},
        {"five short lines", "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCCCCCCCCCC\r\nDDDDDDDDDD\r\nEEEEEEEEEE",
         line("AAAAAAAAAA  BBBBBBBBBB") + line("CCCCCCCCCC") + line("DDDDDDDDDD") +
             line("EEEEEEEEEE")},
        {"a long line is broken every 40", ninety,
         line(ninety.substr(0, 40)) + line(ninety.substr(40, 40)) + line("xxxxxxxxxx") + line("")},
        {"trailing blanks go, a joined line joins again",
         "Nimi   \r\nKatu 1\r\nPL 2\r\n00100 Helsinki\r\n" + forty + "\r\nSuomi",
         line("Nimi  Katu 1  PL 2") + line("00100 Helsinki") + line(forty) + line("Suomi")},
        {"no join across long lines, lines after the fourth are lost",
         forty + "\r\n" + forty + "\r\n" + forty + "\r\n" + forty + "\r\na\r\nb",
         line(forty) + line(forty) + line(forty) + line(forty)},
        {"a full line ending in CR LF makes no empty line",
         forty + "\r\n" + forty + "\r\n" + forty + "\r\nSuomi",
         line(forty) + line(forty) + line(forty) + line("Suomi")},
    };
    for (const Case& c : cases) {
        const std::string block = wrapAddressBlock(c.text);
        EXPECT_EQ(block.size(), 160u) << c.name;
        EXPECT_EQ(block, c.block) << c.name;
    }
}

}  // namespace
}  // namespace core
