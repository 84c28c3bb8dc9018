/*
 * Runs tables of inputs through the query composer, the reply splitter and the two field cleaners,
 * comparing exact text. No connection is made, so the tests cover only text handling.
 */
#include "admin/chain_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace admin {
namespace {

using namespace platform::literals;

// Two cases carry a full digest. The other two stop at "&h=" and so check the encoding alone,
// including single-byte "Ä" as %C4.
TEST(ChainQuery, SignsTheRawTextAndSendsTheValuesPercentEncoded) {
    const struct {
        std::string chain;
        const char* parameter;
        std::string code;
        std::string query;
    } cases[] = {
        {"K12", "&asiakas=", "00042", "tili=K12&asiakas=00042&h=9619c3ab96f70e6bd2b8bc76734e3b96"},
        {"K12", "&tuote=", "A&B 7", "tili=K12&tuote=A%26B%207&h=14321205dc64f1831e6d6487a7574385"},
        {"K12", "&toimittaja=", "Äö"_w, "tili=K12&toimittaja=%C4%F6&h="},
        {"K 1", "&tuote=", "X-1_2.3~", "tili=K%201&tuote=X-1_2.3~&h="},
    };
    for (const auto& c : cases) {
        const std::string query = composeChainQuery(c.chain, c.parameter, c.code);
        // Comparing only as many characters as the case gives lets one loop serve both full and
        // shortened expectations.
        EXPECT_EQ(query.substr(0, c.query.size()), c.query) << c.code;
        // Always 32 lower-case digits of signature.
        ASSERT_EQ(query.size() - query.find("&h=") - 3, 32u) << query;
        EXPECT_EQ(query.substr(query.size() - 32),
                  platform::lowerCase(query.substr(query.size() - 32)));
    }
}

TEST(ChainQuery, ReplyFieldsAreCutAtEveryTab) {
    const struct {
        std::string reply;
        std::vector<std::string> fields;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"\t", {"", ""}},
        {"1\tP\tnimi\r\n\tR", {"1", "P", "nimi\r\n", "R"}},
    };
    // An empty reply still gives one empty field, and line breaks inside a field are kept at this
    // stage.
    for (const auto& c : cases) EXPECT_EQ(splitChainReply(c.reply), c.fields) << c.reply;
}

// Of three blanks the first two become a line break and the third stays. In "abcd  e" width 5
// would end on the carriage return, so four characters remain.
TEST(ChainQuery, ReplyFieldsAreCleanedAndCutToTheirRecords) {
    const struct {
        std::string field;
        std::size_t width;
        bool lineBreaks;
        std::string clean;
    } cases[] = {
        {"a   b", 124, true, "a\r\n b"},
        {"MATTI  KATU 1  00100 HKI", 124, true, "MATTI\r\nKATU 1\r\n00100 HKI"},
        {"a   b", 124, false, "a   b"},
        // The reply's own line breaks and other control characters go; blanks make new ones.
        {"a\r\nb\x01\x7f"
         "c  d",
         124, true, "abc\r\nd"},
        {std::string(30, 'N'), 25, false, std::string(25, 'N')},
        // A cut through a line break leaves none of it.
        {"abcd  e", 5, true, "abcd"},
        {"KPL/L", 3, false, "KPL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanChainField(c.field, c.width, c.lineBreaks), c.clean) << c.field;
    }
}

TEST(ChainQuery, TheDiscountIsReadAsFarAsItIsANumberAndKeptWithinZeroTo99_99) {
    const struct {
        const char* field;
        const char* shown;
    } cases[] = {
        {"12,5", "12.50"},
        {"12.5", "12.50"},
        {"150", "0.00"},
        {"-5", "0.00"},
        {"99.99", "99.99"},
        {"99.991", "0.00"},
        {"7,5,1", "7.50"},
        {"8 %", "8.00"},
        {"", "0.00"},
        {"abc", "0.00"},
        {"99999999999999999999", "0.00"},
    };
    // The limit applies to the exact value: 99.991 gives 0.00 and is not first rounded to 99.99.
    // In "7,5,1" only the first comma becomes a point, so reading stops after 7.5.
    for (const auto& c : cases) EXPECT_EQ(chainDiscountText(c.field), c.shown) << c.field;
}

}  // namespace
}  // namespace admin
