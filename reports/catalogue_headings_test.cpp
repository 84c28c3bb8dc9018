#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_tables_report.h"
#include "platform/text.h"
#include "reports/report_catalogue.h"
#include "reports/report_sort.h"
#include "reports/sort_dialog.h"
#include "tests/support/catalogue_report_fixture.h"
#include "tests/support/shipped_tables.h"

namespace reports {
namespace {

using namespace platform::literals;

constexpr std::size_t kHeadingLine = 3;
constexpr std::size_t kFirstDataLine = 6;

// A stretch of one line, first and last position from 0.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
    std::string text;

    bool overlaps(const Span& other) const { return first <= other.last && other.first <= last; }
    bool holds(const Span& other) const { return first <= other.first && other.last <= last; }
};

// The items of a heading as the sort dialog offers them: words between blanks, a non-breaking
// space belonging to the word it touches.
std::vector<Span> headingItems(const std::string& heading) {
    std::vector<Span> items;
    for (std::size_t at = 0; at < heading.size();) {
        if (heading[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(heading.find(' ', at), heading.size());
        items.push_back({at, end - 1, heading.substr(at, end - at)});
        at = end;
    }
    return items;
}

bool digitsOnly(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The figures of a body line: the runs of non-blank characters that hold a digit, a number
// grouped by single blanks ("1 000 256.00") taken as one.
std::vector<Span> figures(const std::string& line) {
    std::vector<Span> runs = headingItems(line);
    std::vector<Span> joined;
    for (const Span& run : runs) {
        if (!joined.empty() && joined.back().last + 2 == run.first) {
            Span& before = joined.back();
            const std::string lastGroup = before.text.substr(before.text.rfind(' ') + 1);
            const std::string digits = lastGroup.starts_with("-") ? lastGroup.substr(1) : lastGroup;
            const std::string whole = run.text.substr(0, run.text.find_first_of(".,"));
            if (digitsOnly(digits) && digits.size() <= 3 && whole.size() == 3 &&
                digitsOnly(whole)) {
                before.text += " " + run.text;
                before.last = run.last;
                continue;
            }
        }
        joined.push_back(run);
    }
    std::erase_if(joined, [](const Span& s) {
        return s.text.find_first_of("0123456789") == std::string::npos;
    });
    return joined;
}

bool isRule(const std::string& line) {
    const std::string trimmed = platform::trim(line);
    return !trimmed.empty() && trimmed.find_first_not_of("-=") == std::string::npos;
}

// The data lines of a report text: from the seventh line to the first rule, blanks left out.
std::vector<std::string> dataLines(const std::vector<std::string>& text) {
    std::vector<std::string> lines;
    for (std::size_t n = kFirstDataLine; n < text.size() && !isRule(text[n]); ++n) {
        if (!platform::trim(text[n]).empty()) lines.push_back(text[n]);
    }
    return lines;
}

// A total among the data lines, whose sum may be wider than the figures it adds up.
bool isTotalLine(const std::string& line) {
    return platform::trimLeft(line).starts_with("YHTEENSÄ"_w);
}

// What is wrong with the heading over one data line: a figure that no heading item stands over,
// or that two stand over, an item over two figures, and in a sortable report an item that covers
// only part of its figure, so that a sort by it would take part of the number.
std::vector<std::string> headingFaults(const std::string& heading, const std::string& line,
                                       bool sortable) {
    sortable = sortable && !isTotalLine(line);
    std::vector<std::string> faults;
    const std::vector<Span> items = headingItems(heading);
    const std::vector<Span> found = figures(line);
    for (const Span& figure : found) {
        std::vector<const Span*> over;
        for (const Span& item : items) {
            if (item.overlaps(figure)) over.push_back(&item);
        }
        if (over.size() != 1) {
            faults.push_back("\"" + figure.text + "\" under " + std::to_string(over.size()) +
                             " headings");
        } else if (sortable && !over.front()->holds(figure)) {
            faults.push_back("\"" + over.front()->text + "\" covers part of \"" + figure.text +
                             "\"");
        }
    }
    for (const Span& item : items) {
        const auto under = std::count_if(found.begin(), found.end(),
                                         [&](const Span& f) { return item.overlaps(f); });
        if (under > 1)
            faults.push_back("\"" + item.text + "\" over " + std::to_string(under) + " figures");
    }
    return faults;
}

class CatalogueHeadings : public ::testing::Test {
  protected:
    CatalogueHeadings() {
        f.t.hooks.printCardTables = cards::printCardTables;
        testing_support::installShippedTables(f.t->programFolder);
    }

    std::vector<int16_t> catalogueNumbers() {
        std::vector<int16_t> numbers;
        forEachReportDefinition(*f.t, [&](const ReportDefinition& d) {
            numbers.push_back(d.definition.reportNumber);
            return true;
        });
        return numbers;
    }

    bool sortable(int16_t number) {
        const auto definition = findReportByNumber(*f.t, number);
        return definition && definition->definition.sortable.str() != "0";
    }

    // Every data line of the report against its heading.
    void expectHeadingsOverFigures(int16_t number, const std::vector<std::string>& text) {
        ASSERT_GT(text.size(), kHeadingLine) << number;
        for (const std::string& line : dataLines(text)) {
            for (const std::string& fault :
                 headingFaults(text[kHeadingLine], line, sortable(number))) {
                ADD_FAILURE() << "report " << number << ": " << platform::toUtf8(fault) << "\n"
                              << platform::toUtf8(text[kHeadingLine]) << "\n"
                              << platform::toUtf8(line);
            }
        }
    }

    testing_support::CatalogueReportFixture f;
};

// The figure under the heading item `word` in the line, "" when none stands there.
std::string figureUnder(const std::string& heading, const std::string& line,
                        const std::string& word) {
    for (const Span& item : headingItems(heading)) {
        if (item.text != word) continue;
        for (const Span& figure : figures(line)) {
            if (item.overlaps(figure)) return figure.text;
        }
    }
    return "";
}

// The same for a word padded with non-breaking spaces over its column.
std::string figureUnderWord(const std::string& heading, const std::string& line, const char* word) {
    for (const Span& item : headingItems(heading)) {
        std::string bare = item.text;
        std::erase(bare, '\xA0');
        if (bare == platform::toWindows1252(word)) return figureUnder(heading, line, item.text);
    }
    return "";
}

// Every report of the catalogue over a day of trade: each figure of its data lines stands under
// one heading word, and a word of a sortable report covers the whole of its figures.
TEST_F(CatalogueHeadings, EveryHeadingStandsOverTheFiguresOfItsColumn) {
    f.aDayOfTrade();
    const std::vector<int16_t> numbers = catalogueNumbers();
    ASSERT_FALSE(numbers.empty());
    for (const int16_t number : numbers) expectHeadingsOverFigures(number, f.run(number));
}

// Figures of seven digits: the words of every sortable report still cover their figures whole.
TEST_F(CatalogueHeadings, SortableHeadingsCoverFiguresOfSevenDigits) {
    f.aDayOfBigFigures();
    for (const int16_t number : catalogueNumbers()) {
        if (sortable(number)) expectHeadingsOverFigures(number, f.run(number));
    }
}

// Figures of every width from one digit to seven, in every report of the catalogue: each stands
// under one word, the columns stay apart, and each word of a sortable report covers the widest
// figure its column prints.
TEST_F(CatalogueHeadings, EveryHeadingCoversFiguresOfOneToSevenDigits) {
    f.aDayOfEveryWidth();
    for (const int16_t number : catalogueNumbers())
        expectHeadingsOverFigures(number, f.run(number));
}

// The widest figures whole and under their words: prices of six and seven digits in the web shop
// list (with the decimal comma of the system), sales of seven digits by price, shown in whole units
// where two decimals would fill the column.
TEST_F(CatalogueHeadings, FiguresOfSevenDigitsStandWholeUnderTheirWords) {
    f.aDayOfEveryWidth();
    const struct {
        int16_t number;
        const char* code;
        const char* word;
        const char* figure;
    } cases[] = {
        {85, "101", "HINTA", "1,05"},       {85, "106", "HINTA", "105000"},
        {85, "107", "HINTA", "1050000"},    {124, "101", "MÄÄRÄ", "1000001"},
        {124, "101", "HINTA", "1.05"},      {124, "101", "MYYNTI", "1050001"},
        {124, "106", "HINTA", "105000.00"}, {124, "106", "MYYNTI", "1155000"},
        {124, "107", "HINTA", "1050000"},   {124, "107", "MYYNTI", "2100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.code << " " << c.word);
        const std::vector<std::string> text = f.run(c.number);
        ASSERT_GT(text.size(), kHeadingLine);
        const auto line = std::find_if(text.begin(), text.end(), [&](const std::string& l) {
            return l.starts_with(std::string(c.code) + " ");
        });
        ASSERT_NE(line, text.end());
        EXPECT_EQ(figureUnderWord(text[kHeadingLine], *line, c.word), c.figure);
    }
}

// The words of quantity, unit price and line value name their figures in every report: each line of
// the fixture is worth its unit price or 1 050 000.00, so that under a quantity other than one a
// value of another size is a price (as the sale line listings once headed theirs), and a price is
// one of the products' own or half of it; a price times its quantity is the value beside them.
TEST_F(CatalogueHeadings, QuantityPriceAndValueWordsNameTheirFiguresInEveryReport) {
    f.aDayOfEveryWidth();
    std::vector<platform::Currency> prices;
    for (int64_t cents = 105; cents <= 105'000'000; cents *= 10) {
        prices.push_back(platform::Currency::fromRaw(cents * 100));
        // Half the price, as the listings show it to the cent.
        prices.push_back(platform::Currency::fromRaw(cents * 50).rounded(2));
    }
    const platform::Currency lotValue = platform::Currency::fromUnits(1'050'000);
    const auto figureValue = [](const std::string& figure) -> std::optional<platform::Currency> {
        std::string digits = figure;
        std::erase(digits, ' ');
        if (digits.empty()) return std::nullopt;
        return platform::Currency::parse(digits);
    };
    const auto magnitude = [](platform::Currency c) { return c < platform::Currency{} ? -c : c; };
    for (const int16_t number : catalogueNumbers()) {
        const std::vector<std::string> text = f.run(number);
        if (text.size() <= kHeadingLine) continue;
        const std::string& heading = text[kHeadingLine];
        for (const std::string& line : dataLines(text)) {
            if (isTotalLine(line)) continue;
            SCOPED_TRACE(testing::Message() << "report " << number << "\n"
                                            << platform::toUtf8(heading) << "\n"
                                            << platform::toUtf8(line));
            const auto quantity = figureValue(figureUnderWord(heading, line, "MÄÄRÄ"));
            const auto price = figureValue(figureUnderWord(heading, line, "HINTA"));
            const auto value = figureValue(figureUnderWord(heading, line, "SUMMA"));
            const bool many = quantity && magnitude(*quantity) > platform::Currency::fromUnits(1);
            if (many && value) {
                EXPECT_EQ(magnitude(*value), lotValue);
            }
            if (many && price) {
                EXPECT_NE(std::find(prices.begin(), prices.end(), magnitude(*price)), prices.end());
            }
            if (quantity && price && value) {
                EXPECT_EQ(magnitude(platform::times(*quantity, *price)), magnitude(*value));
            }
        }
    }
}

// The words name their columns: the fixture's figures of each way of payment, price and date
// under the word that names them.
TEST_F(CatalogueHeadings, EachWordNamesTheFigureUnderIt) {
    f.aDayOfTrade();
    const struct {
        int16_t number;
        std::size_t line;  // of the data lines
        const char* word;
        const char* figure;
    } cases[] = {
        {78, 0, "PANKKIKORTTI", "25.00"},
        {78, 0, "PANKKILUOTTO", "62.50"},
        {78, 0, "LUOTTOKORTTI", "50.00"},
        {78, 0, "LASKU", "37.50"},
        {128, 0, "PANKKIKORTTI", "25.00"},
        {128, 0, "PANKKILUOTTO", "62.50"},
        {128, 0, "LUOTTOKORTTI", "50.00"},
        {6, 0, "TOSITE", "M000003"},
        {6, 0, "KÄTEINEN", "12.50"},
        {6, 1, "KORTTI", "25.00"},
        {6, 2, "TILILLE", "37.50"},
        {1, 0, "TOSITE", "M000003-001"},
        {1, 0, "PVM", "05.03.24"},
        {1, 0, "KLO", "10:00:00"},
        {1, 0, "ALV", "24"},
        {1, 1, "MÄÄRÄ", "2"},
        {1, 0, "HINTA", "12.50"},
        // The journal listings end with the unit price, not the line's value: two hammers at 12.50.
        {1, 1, "HINTA", "12.50"},
        {94, 1, "MÄÄRÄ", "2"},
        {94, 1, "HINTA", "12.50"},
        {142, 1, "MÄÄRÄ", "2"},
        {142, 1, "HINTA", "12.50"},
        // The returns: the commission line of one at 3.00, its quantity and value negated.
        {143, 0, "MÄÄRÄ", "-1"},
        {143, 0, "HINTA", "3.00"},
        {143, 0, "SUMMA", "-3.00"},
        {95, 0, "MÄÄRÄ", "-1"},
        {95, 0, "HINTA", "12.50"},
        {82, 0, "ERÄPÄIVÄ", "2024-03-05"},
        {82, 0, "LASKU", "1001"},
        {82, 0, "SUMMA", "37.50EUR"},
        {79, 0, "LASKU", "1001"},
        {79, 0, "SUMMA", "37.50"},
        {79, 0, "ERÄPÄIVÄ", "05.03.2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.word);
        const std::vector<std::string> text = f.run(c.number);
        ASSERT_GT(text.size(), kHeadingLine);
        const std::vector<std::string> lines = dataLines(text);
        ASSERT_GT(lines.size(), c.line);
        EXPECT_EQ(figureUnder(text[kHeadingLine], lines[c.line], platform::toWindows1252(c.word)),
                  c.figure);
    }
    // The sales by price: quantity, net, VAT and gross unit prices and the sales of the hammers.
    const std::vector<std::string> text = f.run(124);
    const auto hammers = std::find_if(
        text.begin(), text.end(), [](const std::string& line) { return line.starts_with("100 "); });
    ASSERT_NE(hammers, text.end());
    const std::string heading = text[kHeadingLine];
    const auto under = [&](const char* word) { return figureUnderWord(heading, *hammers, word); };
    EXPECT_EQ(under("MÄÄRÄ"), "14");
    EXPECT_EQ(under("VEROTON"), "10.08");
    EXPECT_EQ(under("ALV"), "2.42");
    EXPECT_EQ(under("HINTA"), "12.50");
    EXPECT_EQ(under("MYYNTI"), "175.00");

    // The hammers' order proposal: 24 moved in the period (14 sold net of the return, 10 bought),
    // a free stock of 8 - 10, so 26 to order at 4.00; their movements: a stock of 8 worth 32.00
    // after 14 sold and 10 bought.
    const struct {
        int16_t number;
        const char* word;
        const char* figure;
    } padded[] = {
        {70, "MÄÄRÄ", "24"},   {70, "SALDO", "-2"},    {70, "TILATTAVA", "26"},
        {70, "HINTA", "4.00"}, {70, "ARVO", "104.00"}, {88, "KPL", "8"},
        {88, "MYYNTI", "14"},  {88, "OSTOT", "10"},    {88, "ARVO", "32.00"},
    };
    for (const auto& c : padded) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.word);
        const std::vector<std::string> report = f.run(c.number);
        ASSERT_GT(report.size(), kFirstDataLine);
        EXPECT_EQ(figureUnderWord(report[kHeadingLine], report[kFirstDataLine], c.word), c.figure);
    }
}

// The value of a figure as the sort compares it: its digits without the grouping blanks.
platform::Currency valueOf(std::string figure) {
    std::erase(figure, ' ');
    return platform::Currency::parse(figure).value_or(platform::Currency{});
}

// A sort by each heading item over figures of seven characters or more takes the whole figure, so
// the column comes out largest first by value. The columns sorted are counted.
int expectSortsByWholeFigures(testing_support::CatalogueReportFixture& f, int16_t number) {
    SCOPED_TRACE(number);
    const std::vector<std::string> text = f.run(number);
    if (text.size() <= kHeadingLine) {
        ADD_FAILURE() << "report " << number << " has no heading";
        return 0;
    }
    const std::string heading = text[kHeadingLine];
    int sorted = 0;
    for (const Span& item : headingItems(heading)) {
        if (item.first < 9) continue;  // the key columns sort as text
        const auto column = [&] {
            std::vector<std::string> found;
            const auto lines = *core::readTextLines(*f.t, f.t->workFolder + "DALMO.txt");
            for (std::size_t n = kFirstDataLine;
                 n < lines.size() && !platform::trim(lines[n]).empty(); ++n) {
                // A part total among the lines moves with them; the order is the lines'.
                if (!isTotalLine(lines[n]))
                    found.push_back(figureUnder(heading, lines[n], item.text));
            }
            return found;
        };
        const std::vector<std::string> before = column();
        if (std::count_if(before.begin(), before.end(),
                          [](const std::string& figure) { return figure.size() >= 7; }) == 0)
            continue;
        SCOPED_TRACE(platform::toUtf8(item.text));
        EXPECT_TRUE(sortRecordFile(*f.t, static_cast<int16_t>(item.first + 1),
                                   SortColumn{item.text, heading}));
        const std::vector<std::string> after = column();
        EXPECT_EQ(after.size(), before.size());
        if (after.size() != before.size()) continue;
        for (std::size_t n = 1; n < after.size(); ++n)
            EXPECT_GE(valueOf(after[n - 1]), valueOf(after[n])) << after[n - 1] << " " << after[n];
        ++sorted;
    }
    return sorted;
}

// Figures of seven digits and more in the statistics: each sort orders the whole figures.
TEST_F(CatalogueHeadings, ASortByAHeadingOrdersTheWholeFiguresUnderIt) {
    f.aDayOfBigFigures();
    for (const int16_t number : {17, 19, 70, 88, 124}) {
        const std::vector<std::string> text = f.run(number);
        expectHeadingsOverFigures(number, text);
        EXPECT_GT(expectSortsByWholeFigures(f, number), 0) << number;
    }
}

// Prices, stocks and sums of one digit to seven: every sortable report whose column holds a figure
// of seven characters or more sorts it by its whole value (the web shop list by a price of 1050.00
// among prices of 105.00 and less).
TEST_F(CatalogueHeadings, EverySortableReportSortsFiguresOfEveryWidthByValue) {
    f.aDayOfEveryWidth();
    for (const int16_t number : catalogueNumbers()) {
        if (!sortable(number)) continue;
        expectSortsByWholeFigures(f, number);
    }
}

}  // namespace
}  // namespace reports
