#include "resources/report_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/record_codec.h"
#include "reports/report_definition_record.h"
#include "reports/report_heading_record.h"

namespace resources {
namespace {

std::set<int> range(int first, int last, std::set<int> more = {}) {
    for (int n = first; n <= last; ++n) more.insert(n);
    return more;
}

std::set<int> joined(std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

struct Shipped {
    reports::ReportDefinitionRecord definition;
    reports::ReportHeadingRecord heading;
};

std::map<int, Shipped> shippedCatalogue() {
    std::ifstream in(NOXWIN_REPORT_CATALOGUE, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string file = bytes.str();
    EXPECT_EQ(file.size() % 208, 0u);
    std::map<int, Shipped> catalogue;
    for (std::size_t at = 0; at + 208 <= file.size(); at += 208) {
        std::array<char, 104> record{};
        std::copy_n(file.data() + at, 104, record.begin());
        const auto d = platform::decodeRecord<reports::ReportDefinitionRecord>(record);
        std::copy_n(file.data() + at + 104, 104, record.begin());
        const auto h = platform::decodeRecord<reports::ReportHeadingRecord>(record);
        EXPECT_TRUE(catalogue.emplace(d.reportNumber, Shipped{d, h}).second) << d.reportNumber;
    }
    return catalogue;
}

// Every pair of the shipped catalogue against what the report engine does with its number.
TEST(ShippedReportCatalogue, HoldsEveryReportOfTheEngineAsItsFamilyReadsIt) {
    const std::map<int, Shipped> catalogue = shippedCatalogue();
    std::set<int> numbers;
    for (const auto& [number, shipped] : catalogue) numbers.insert(number);
    EXPECT_EQ(numbers, range(1, 145, {901}));

    // The numbers whose producers read the journal selection.
    const std::set<int> journalBased =
        joined({range(1, 7),
                {25, 35, 47, 74, 78, 79, 80, 94, 95, 99, 101, 113, 114, 115, 121, 124},
                {126, 128, 129, 142, 143, 58, 97, 98, 6, 32, 131, 141},
                range(132, 139),
                {15, 17, 18, 19, 20, 31, 54, 56, 57, 61, 62, 63, 64, 71, 72, 83, 96, 130, 144, 145},
                range(36, 41),
                range(27, 30),
                range(42, 45),
                {65, 66, 70, 84, 88, 92, 93, 103, 104, 127},
                range(108, 120)});
    const std::set<int> perDate =
        joined({range(8, 14),
                {16, 21, 23, 24, 33, 46},
                range(48, 53),
                {55, 59, 60, 67, 73, 76, 77, 81, 85, 86, 91, 100, 102, 122, 123, 125, 140, 901}});
    const std::set<int> noDateLine = {69, 75, 87, 105, 106, 107};
    const std::set<int> salesAccounts = {33, 34, 81, 99, 115};
    const std::set<int> orders = {77, 89, 90, 91};
    for (const auto& [number, shipped] : catalogue) {
        SCOPED_TRACE(number);
        const auto& d = shipped.definition;
        const std::string category = d.category.str();
        EXPECT_EQ(d.logSelection.str(), journalBased.contains(number) ? "1" : "0");
        const std::string dateMode = d.dateMode.str();
        if (perDate.contains(number)) {
            EXPECT_TRUE(dateMode == "0" || dateMode == "2") << dateMode;
        } else if (!noDateLine.contains(number)) {
            EXPECT_EQ(dateMode, "1");
        }
        if (number == 58 || number == 97 || number == 98) {
            EXPECT_EQ(d.rowDetailMode, 4);
        }
        EXPECT_EQ(category.find("TILI") != std::string::npos, salesAccounts.contains(number));
        EXPECT_EQ(category.find("TILAUSKANTA") != std::string::npos, orders.contains(number));
        const bool marked = shipped.heading.columnHeading.view().find(
                                reports::kSortableColumnMark) != std::string_view::npos;
        EXPECT_EQ(marked, d.sortable.str() != "0") << shipped.heading.columnHeading.str();
        EXPECT_EQ(d.selectionFlags.str().find_first_not_of("01"), std::string::npos);
        EXPECT_EQ(d.limitMask.str().find_first_not_of("01"), std::string::npos);
    }
}

// The register listings: a single date, the boxes of the dimension each listing tests, the row
// conditions with the search text alone, and a mark over every column a one-line listing sorts.
TEST(ShippedReportCatalogue, RegisterListingsOfferTheLimitsTheyTest) {
    const std::map<int, Shipped> catalogue = shippedCatalogue();
    struct Row {
        int number;
        const char* mask;
        bool sortable;
    };
    for (const Row& row :
         {Row{8, "01000000", true}, Row{9, "00100001", true}, Row{10, "00010000", true},
          Row{11, "00001000", true}, Row{33, "01000000", true}, Row{53, "01000000", true},
          Row{55, "00100001", true}, Row{59, "01000000", false}, Row{60, "00100001", false},
          Row{81, "01000000", false}, Row{140, "00100001", true}}) {
        SCOPED_TRACE(row.number);
        const auto& d = catalogue.at(row.number).definition;
        EXPECT_EQ(d.limitMask.str(), row.mask);
        EXPECT_EQ(d.rowDetailMode, 1);
        EXPECT_NE(d.dateMode.str(), "1");
        EXPECT_EQ(d.sortable.str() != "0", row.sortable);
        const std::string heading = catalogue.at(row.number).heading.columnHeading.str();
        EXPECT_EQ(heading.front() == reports::kSortableColumnMark, row.sortable) << heading;
    }
}

// The aggregated statistics: sale lines (the supplier-group purchases the suppliers' creation
// records, which the selection takes whatever the flags), every box of a sale line or the
// supplier boxes, the net value bounded by the row conditions, and a heading with a marked item
// over each column of the row layout, the name columns first; the labels, listings and the product
// export have no columns to sort.
TEST(ShippedReportCatalogue, AggregatedStatisticsReadTheLinesTheyTotal) {
    const std::map<int, Shipped> catalogue = shippedCatalogue();
    struct Layout {
        std::set<int> numbers;
        int columns;  // 0: not sortable
    };
    const std::vector<Layout> layouts = {
        {{15, 17, 18, 19, 20, 31, 61, 62, 145}, 8},
        {joined({range(36, 41), {63, 64}}), 7},
        {{56}, 5},
        {{96}, 6},
        {{83}, 6},
        {{121}, 3},
        {{130}, 7},
        {range(132, 139), 8},
        {{54, 57, 71, 72, 144}, 0},
    };
    for (const Layout& layout : layouts) {
        for (const int number : layout.numbers) {
            SCOPED_TRACE(number);
            const auto& d = catalogue.at(number).definition;
            const std::string heading = catalogue.at(number).heading.columnHeading.str();
            EXPECT_EQ(d.logSelection.str(), "1");
            EXPECT_EQ(d.selectionFlags.str(), number == 121 ? "00000000" : "00000100");
            EXPECT_EQ(d.limitMask.str(), number == 121 ? "00100000" : "11111110");
            EXPECT_EQ(d.rowDetailMode, number == 121 ? 1 : 2);
            EXPECT_EQ(d.sortable.str() != "0", layout.columns > 0);
            // Where the marked sort items start: the words between blanks that carry a mark,
            // padded with marks over the width of their column.
            std::vector<std::size_t> marks;
            for (std::size_t at = 0; at < heading.size();) {
                if (heading[at] == ' ') {
                    ++at;
                    continue;
                }
                const std::size_t end = std::min(heading.find(' ', at), heading.size());
                if (heading.substr(at, end - at).find(reports::kSortableColumnMark) !=
                    std::string::npos) {
                    marks.push_back(at);
                }
                at = end;
            }
            EXPECT_EQ(static_cast<int>(marks.size()), layout.columns) << heading;
            if (layout.columns > 0) {
                ASSERT_GE(marks.size(), 2u);
                EXPECT_EQ(marks[0], 0u);
                EXPECT_EQ(marks[1], 15u);
            }
        }
    }
}

// The key aggregation: the stock values, prices, shares and the size matrix total the sale lines,
// the valued movements also goods in and inventories, the code parts goods in; no selection walks
// the stock, as the family walks each product's chain itself. Only the numbers whose rows pass
// the row conditions offer them, and the size matrix's blocks are not sorted.
TEST(ShippedReportCatalogue, KeyAggregationSelectsTheKindsItsPassesRead) {
    const std::map<int, Shipped> catalogue = shippedCatalogue();
    struct Row {
        std::set<int> numbers;
        const char* flags;
        bool rowConditions;
        bool sortable;
    };
    for (const Row& row :
         {Row{{27, 28, 29, 30, 65, 42, 43, 44, 45, 66}, "00000100", true, true},
          Row{range(108, 112), "00000100", false, true},
          Row{range(116, 120), "00010110", false, true}, Row{{127}, "00010100", false, true},
          Row{{93}, "00000100", true, false}}) {
        for (const int number : row.numbers) {
            SCOPED_TRACE(number);
            const auto& shipped = catalogue.at(number);
            EXPECT_EQ(shipped.definition.selectionFlags.str(), row.flags);
            EXPECT_EQ(shipped.definition.rowDetailMode != 0, row.rowConditions);
            EXPECT_EQ(shipped.definition.sortable.str() != "0", row.sortable);
            EXPECT_EQ(shipped.definition.limitMask.str(), "00111101");
        }
    }
}

TEST(ReportCatalogueSource, BuildsPairsAndRefusesBrokenLines) {
    const std::string good =
        "# comment\n"
        "58|J|KASSATILITYS||4|1|1|KASSA|11000000|1|00100100|~TOSITE  SUMMA\n";
    const std::string bytes = buildReportCatalogue(good);
    ASSERT_EQ(bytes.size(), 208u);
    std::array<char, 104> record{};
    std::copy_n(bytes.data(), 104, record.begin());
    const auto d = platform::decodeRecord<reports::ReportDefinitionRecord>(record);
    EXPECT_EQ(d.reportNumber, 58);
    EXPECT_EQ(d.reportName.trimmed(), "KASSATILITYS");
    EXPECT_EQ(d.rowDetailMode, 4);
    EXPECT_EQ(d.selectionFlags.str(), "00100100");
    std::copy_n(bytes.data() + 104, 104, record.begin());
    const auto h = platform::decodeRecord<reports::ReportHeadingRecord>(record);
    EXPECT_EQ(h.columnHeading.trimmed(), "\xA0TOSITE  SUMMA");

    struct Case {
        const char* line;
        const char* why;
    };
    for (const Case c : {Case{"146|J|X||0|0|1|K|00000000|1|00000000|", "number out of range"},
                         Case{"58|J|X||0|0|1|K|0000000|1|00000000|", "short mask"},
                         Case{"58|J|X|A|0|0|1|K|00000000|1|00000000|", "visibility"},
                         Case{"58|J|X||0|0|1|K|00000000|1|00000000", "missing field"},
                         Case{"58|J|||0|0|1|K|00000000|1|00000000|", "empty name"}}) {
        SCOPED_TRACE(c.why);
        try {
            buildReportCatalogue(std::string("# first\n") + c.line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const SourceError& error) {
            EXPECT_EQ(error.line(), 2);
        }
    }
    EXPECT_THROW(buildReportCatalogue(good + good), SourceError);
}

}  // namespace
}  // namespace resources
