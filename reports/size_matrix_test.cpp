#include "reports/engine/size_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/register_damage.h"
#include "tests/support/register_data_set.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using platform::Currency;
using testing_support::money;
using testing_support::rightIn;

TEST(SizedCodes, TheCodeSplitsIntoModelAndSize) {
    struct Case {
        const char* code;
        const char* model;
        const char* size;
    };
    for (const Case& c : {
             Case{"ABCD123-38", "ABCD 123", "  38"},
             Case{"ABCD123/RE-40", "ABCD 123 RE", "  40"},
             Case{"ABCD123-XXL", "ABCD 123", " XXL"},
             // Four characters without a point: the last two belong to the model.
             Case{"ABCD123-3842", "ABCD 123 42", "  38"},
             Case{"ABCD123-10.5", "ABCD 123", "10.5"},
             // A dash at position 9 follows a model of the spaced shape already.
             Case{"ABCD 123-S", "ABCD 123", "   S"},
             Case{"PLAIN", "PLAI N", "    "},
             Case{"AB-123456", "AB", "3456"},
             // A variant beyond the model's room is cut; a size longer than four keeps its end.
             Case{"AB/VARIANT-42", "AB       VARIAN", "  42"},
             Case{"XY-SIZEXL", "XY", "ZEXL"},
             // Only the code's first 13 characters count: the size here lies beyond them.
             Case{"ABCD123/VARIANT-4", "ABCD 123 /VARIA", "    "},
             Case{"ABCDEFGHIJKL-", "ABCD EFG HIJKL", "    "},
             Case{"AB=12-38", "AB=1 2", "  38"},
             Case{"AB$CD-40", "AB$C D", "  40"},
         }) {
        const SizedCode sized = splitSizedCode(c.code);
        EXPECT_EQ(sized.model, core::padRight(c.model, 15)) << c.code;
        EXPECT_EQ(sized.size, c.size) << c.code;
    }
}

TEST(SizedCodes, SizesFindTheirColumnInTheFirstScaleThatHoldsThem) {
    const std::string letters = "             XXS      XS       S       M       L      XL     XXL";
    const std::string evens = "              30  32  34  36  38  40  42  44  46  48  50        ";
    const std::string halves =
        "       5   6  6\xBD   7  7\xBD   8  8\xBD   9  9\xBD  10 10\xBD  11 11\xBD  12  13";
    const std::string customer = "      24  25  26  27  28  29  30  31  32  33  34  35  36  38  40";
    struct Case {
        const char* size;
        bool customerScales;
        int column;
        std::string heading;
    };
    for (const Case& c : {
             Case{"   S", false, 8, letters},  // not the S of XXS
             Case{" XXS", false, 4, letters},
             Case{" XXL", false, 16, letters},
             Case{"  38", false, 8, evens},
             Case{"  50", false, 14, evens},
             Case{"  24", false, 1, " KPL"},
             Case{"    ", false, 1, " KPL"},
             Case{" 6.5", true, 4, halves},
             Case{"  38", true, 15, customer},
             Case{"  32", true, 10, customer},  // no 30-50 scale there
             Case{"   M", true, 10, letters},
         }) {
        std::string text = c.size;
        EXPECT_EQ(findSizeColumn(text, c.customerScales), c.column) << c.size;
        EXPECT_EQ(text, c.heading) << c.size;
    }
    // The 6½ column of the half sizes.
    EXPECT_EQ(halves.substr(12, 4), "  6\xBD");
}

constexpr double kMatrixFirst = 45'000;
constexpr double kMatrixLast = 45'009;

// Sized products of two models, one with a variant, and their sales in the period.
class SizeMatrixReport : public ::testing::Test {
  protected:
    SizeMatrixReport() {
        data.key("A*");
        data.key("H*");
        product("ABCD123-38", "KENKA", "4");
        product("ABCD123-40", "KENKA", "0");
        product("ABCD123/RE-40", "KENKA PUNAINEN", "2");
        product("WXYZ555-M", "TAKKI", "1");
        product("WXYZ555-XXL", "TAKKI", "0");  // neither stock nor sales: passed over
        sale("ABCD123-40", "3");
        sale("ABCD123-38", "1");
        sale("ABCD123/RE-40", "1");
        sale("WXYZ555-M", "2");
    }

    // Neither products nor sales: a test lays its own.
    void startAfresh() {
        data = testing_support::RegisterDataSet{};
        data.key("A*");
        data.key("H*");
        products_.clear();
        report.journal.clear();
    }

    void product(const std::string& code, const std::string& name, const char* stock) {
        products::ProductRecord& p = data.product(code, name);
        p.stockQuantity = money(stock);
        p.alertLimit = 0;
        products_.push_back(&p);
    }

    void sale(const std::string& code, const char* quantity) {
        core::LogRecord& r = report.record(
            core::LogRecordType::SaleLine,
            kMatrixFirst + 1 + 0.1 * static_cast<double>(report.journal.size()), "000001");
        r.itemCode = code;
        r.amount3 = money(quantity);
        r.amount2 = money("10");
        for (products::ProductRecord* p : products_) {
            if (p->code.trimmed() == code) {
                p->lastLogRecord = static_cast<int32_t>(report.journal.size());
            }
        }
    }

    std::vector<std::string> run() {
        data.write(report.t.folder->path());
        return report.run(93, "00000100", kMatrixFirst, kMatrixLast);
    }

    // The two lines of a block: model, cells by column (1..16) and the totals.
    static std::vector<std::string> block(const std::string& model,
                                          const std::vector<std::pair<int, int>>& stock,
                                          const std::vector<std::pair<int, int>>& sold) {
        const auto cells = [](const std::vector<std::pair<int, int>>& values) {
            std::string text(64, ' ');
            int total = 0;
            for (const auto& [column, value] : values) {
                text.replace(static_cast<std::size_t>(column - 1) * 4, 4,
                             rightIn(std::to_string(value), 4));
                total += value;
            }
            return text + rightIn(std::to_string(total), 9);
        };
        return {"    " + core::padRight(model, 15) + " V    " + cells(stock),
                "    " + std::string(15, ' ') + " M    " + cells(sold)};
    }

    testing_support::JournalReport report;
    testing_support::RegisterDataSet data;
    std::vector<products::ProductRecord*> products_;
};

TEST_F(SizeMatrixReport, EachModelIsABlockOfStockAndSalesBySize) {
    const std::string evens = "              30  32  34  36  38  40  42  44  46  48  50        ";
    const std::string letters = "             XXS      XS       S       M       L      XL     XXL";
    std::vector<std::string> expected = {std::string(98, ' '), core::padRight("KENKA", 25) + evens};
    // Sizes 38 and 40 in columns 8 and 9; the block's totals are the sums of the products.
    for (const auto& line : block("ABCD 123", {{8, 4}}, {{8, 1}, {9, 3}})) expected.push_back(line);
    // The variant is a block of its own under the same name and heading.
    expected.push_back(std::string(98, ' '));
    for (const auto& line : block("ABCD 123 RE", {{9, 2}}, {{9, 1}})) expected.push_back(line);
    expected.push_back(std::string(98, ' '));
    expected.push_back(core::padRight("TAKKI", 25) + letters);
    for (const auto& line : block("WXYZ 555", {{10, 1}}, {{10, 2}})) expected.push_back(line);
    expected.push_back(std::string(98, ' '));
    expected.push_back(std::string(98, '-'));
    std::vector<std::string> trimmed;
    for (auto& line : expected) trimmed.push_back(core::padRight(line, 98));
    EXPECT_EQ(run(), trimmed);
}

// A damaged register: the index names SAAPAS's record under KENKA's code a second time and, under
// QQQQ777-M, a record the item file holds only part of; RRRR888-L it does not name at all. A row
// shows the product its code is found at, the first entry's record; a code the register lacks
// shows its code's model and a name of dots, without stock.
TEST_F(SizeMatrixReport, ADamagedRegisterShowsTheProductEachCodeIsFoundAt) {
    startAfresh();
    product("ABCD123-38", "KENKA", "4");
    product("EFGH456-40", "SAAPAS", "1");
    sale("ABCD123-38", "1");
    sale("QQQQ777-M", "2");
    sale("RRRR888-L", "5");
    data.write(report.t.folder->path());
    const std::string folder = report.t.folder->path() + "/";
    testing_support::appendBytes(folder + "DALMO.001",
                                 testing_support::indexEntryBytes("ABCD123-38", 2) +
                                     testing_support::indexEntryBytes("QQQQ777-M", 3));
    testing_support::appendBytes(folder + "DALMO.002", std::string(100, 'Z'));

    const std::string blank(98, ' ');
    const std::string evens = "              30  32  34  36  38  40  42  44  46  48  50        ";
    const std::string letters = "             XXS      XS       S       M       L      XL     XXL";
    const std::string dots(25, '.');
    std::vector<std::string> expected = {blank, core::padRight("KENKA", 25) + evens};
    for (const auto& line : block("ABCD 123", {{8, 4}}, {{8, 1}})) expected.push_back(line);
    expected.insert(expected.end(), {blank, core::padRight("SAAPAS", 25) + evens});
    for (const auto& line : block("EFGH 456", {{9, 1}}, {})) expected.push_back(line);
    expected.insert(expected.end(), {blank, dots + letters});
    for (const auto& line : block("QQQQ 777", {}, {{10, 2}})) expected.push_back(line);
    expected.insert(expected.end(), {blank, dots + letters});
    for (const auto& line : block("RRRR 888", {}, {{12, 5}})) expected.push_back(line);
    expected.insert(expected.end(), {blank, std::string(98, '-')});
    for (auto& line : expected) line = core::padRight(line, 98);
    EXPECT_EQ(report.run(93, "00000100", kMatrixFirst, kMatrixLast), expected);
}

// A code the size order does not give back as it was ("$" turns back into "/YY-") is searched
// as given back, so its row is that of a code the register lacks, as a "$" key's always was.
TEST_F(SizeMatrixReport, ACodeTheSizeOrderDoesNotGiveBackIsSearchedAsGivenBack) {
    startAfresh();
    product("AB$CD-40", "KENKA", "4");
    sale("AB$CD-40", "1");
    const std::string blank(98, ' ');
    // Given back as "/AB-CD-40": a blank model with its variant "AB", and "D-40", no scale's
    // size, in the first column.
    std::vector<std::string> expected = {blank, std::string(25, '.') + " KPL"};
    for (const auto& line : block(std::string(9, ' ') + "AB", {}, {{1, 1}}))
        expected.push_back(line);
    expected.insert(expected.end(), {blank, std::string(98, '-')});
    for (auto& line : expected) line = core::padRight(line, 98);
    EXPECT_EQ(run(), expected);
}

// A model of one size, laid out by hand: the name cut to its room, a figure wider than its cell
// keeping its last four digits, the totals at their full width. An "=" the size order leaves as it
// is finds its product; one with two characters after it turns back into the dash shape, not into
// the code, so its row is that of a code the register lacks, split from the code given back.
TEST_F(SizeMatrixReport, AModelOfOneSizeIsLaidOutAtTheBlocksWidths) {
    const std::string letters = "             XXS      XS       S       M       L      XL     XXL";
    const std::string quantityStart = std::string(19, ' ') + " M    ";
    struct Case {
        const char* code;
        const char* stock;
        const char* sold;
        std::string heading;
        std::string stockLine;
        std::string soldLine;
    };
    for (const Case& c : {
             Case{"EFGH=56-S", "12345", "9999", "PITKA NIMI JOKA EI MAHDU " + letters,
                  "    EFGH =56        V    " + std::string(28, ' ') + "2345" +
                      std::string(32, ' ') + "    12345",
                  quantityStart + std::string(28, ' ') + "9999" + std::string(32, ' ') +
                      "     9999"},
             // Given back as "AB-12CD": the model "ABCD", the size "12", no scale's, in column 1.
             Case{"ABCD=12", "4", "1", std::string(25, '.') + " KPL",
                  "    ABCD            V    " + std::string(64, ' ') + "        0",
                  quantityStart + "   1" + std::string(60, ' ') + "        1"},
         }) {
        startAfresh();
        product(c.code, "PITKA NIMI JOKA EI MAHDU RIVILLE", c.stock);
        sale(c.code, c.sold);
        std::vector<std::string> expected = {"",         c.heading, c.stockLine,
                                             c.soldLine, "",        std::string(98, '-')};
        for (auto& line : expected) line = core::padRight(line, 98);
        EXPECT_EQ(run(), expected) << c.code;
    }
}

TEST_F(SizeMatrixReport, AnEmptyReportStillWritesOneBlockWithoutAModel) {
    startAfresh();
    const std::vector<std::string> text = run();
    ASSERT_EQ(text.size(), 4u);
    // The cells start at column 11, right after " V    ".
    EXPECT_EQ(text[0], core::padRight("     V    " + std::string(64, ' ') + rightIn("0", 9), 98));
    EXPECT_EQ(text[1], core::padRight("    " + std::string(15, ' ') + " M    " +
                                          std::string(64, ' ') + rightIn("0", 9),
                                      98));
    EXPECT_EQ(text[3], std::string(98, '-'));
}

}  // namespace
}  // namespace reports::engine
