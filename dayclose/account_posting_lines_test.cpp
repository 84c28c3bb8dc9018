/*
 * Checks that the account table comes out as 84-character posting lines behind the lines an
 * invoice document already holds. The fixture tests post through postDoubleEntry, let
 * writeAccountPostingLines write from record 3 on, and read the file back by its path while the
 * document is still open. The last test needs neither till nor file and checks how a single line
 * cuts its texts.
 */
#include "dayclose/account_posting_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "dayclose/account_table.h"
#include "dayclose/dayclose_state.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using platform::Currency;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// The order of the members matters: path is built from the folder of t, and document, declared
// last, is destroyed before t.
class PostingLines : public testing::Test {
  protected:
    // An invoice document of two lines already written, open as invoicing holds it.
    PostingLines() {
        writeBytes(path, std::string(84, 'a') + std::string(84, 'b'));
        document.emplace(platform::File::openWriteLocked(path));
    }
    // Empty when nothing was appended; substr throws if the file has become shorter than the two
    // prepared records.
    std::string written() { return readBytes(path).substr(2 * 84); }

    TestTill t;
    std::string path = t.folder->file("K-1.LKU");
    std::optional<platform::File> document;
};

TEST_F(PostingLines, FollowTheDocumentOnePerAccountWithABalanceInTableOrder) {
    postDoubleEntry(*t, "Tuotemyynnit", "Myyntien alv", Currency::fromRaw(12'345'000));
    postDoubleEntry(*t, "Tuotemyynnit", "Nolla", Currency());
    // 5 raw units are 0.0005, so this account gets a line although its amount shows as 0.00.
    // Tuotemyynnit falls to 1234.4995 and still shows 1234.50.
    postDoubleEntry(*t, "ÄLV"_w, "Tuotemyynnit", Currency::fromRaw(5));
    const auto before = t->dayclose.accountTotals.size();

    EXPECT_EQ(writeAccountPostingLines(*t, *document, 3), 6);

    const std::string blanks(46, ' ');
    EXPECT_EQ(written(),
              " An  Myyntien alv        "
              "      1234.50" +
                  blanks +
                  " Per Tuotemyynnit        "
                  "      1234.50" +
                  blanks + " Per Älv                 "_w + "         0.00" + blanks);
    EXPECT_EQ(readBytes(path).substr(0, 168), std::string(84, 'a') + std::string(84, 'b'));
    // Compared before accountBalance is called, which would itself enter a missing account.
    EXPECT_EQ(t->dayclose.accountTotals.size(), before);
    EXPECT_EQ(accountBalance(*t, "Nolla"), Currency());
}

TEST_F(PostingLines, NothingForAnEmptyOrAllZeroTable) {
    EXPECT_EQ(writeAccountPostingLines(*t, *document, 3), 3);
    postDoubleEntry(*t, "Maksu", "Tuotemyynnit", Currency());
    EXPECT_EQ(writeAccountPostingLines(*t, *document, 3), 3);
    EXPECT_EQ(written(), "");
}

TEST(PostingLine, KeepsTheLastThirteenCharactersOfALongAmountAndCutsTheName) {
    // The side takes five of the 25 columns, which leaves 20 characters of the name.
    // 123456789012.00 has 15 characters and loses its first two.
    AccountTotalRecord account{platform::FixedString<25>("PITKÄ TILIN NIMI JOKA EI MAHDU"_w),
                               Currency::fromUnits(-123'456'789'012)};
    const auto line = accountPostingLine(account);
    EXPECT_EQ(line.account.str(), " An  Pitkä tilin nimi jok"_w);
    EXPECT_EQ(line.amount.str(), "3456789012.00");
    EXPECT_EQ(line.filler.str(), std::string(46, ' '));
}

}  // namespace
}  // namespace dayclose
