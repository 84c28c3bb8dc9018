/*
 * Runs single settlement lines through bookkeepingEntryLine and compares the complete entry, or
 * its absence. No till or file is needed, because the decimal separator is passed in.
 */
#include "dayclose/bookkeeping_entry_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text.h"

namespace dayclose {
namespace {

using namespace platform::literals;

TEST(BookkeepingEntryLine, AccountFieldsAndTheSignedAmount) {
    const std::string text = "\tJulkaisujen myynnin tilitys\r\n";
    // The thousands case splits its literal after \xa0, as the digits that follow would otherwise
    // be read as part of the hex escape. In the last three cases the side is missing or has one
    // blank too few.
    const struct {
        const char* line;
        char separator;
        std::optional<std::string> entry;
    } cases[] = {
        {" Per  3008-1234-567      122.50", ',', "3008\t1234\t567\t\t\t122,5" + text},
        {" An   Alv24%                 24.00", ',', "Alv24%\t\t\t\t\t-24" + text},
        {" An   Alv24%                  0.05", '.', "Alv24%\t\t\t\t\t-0.05" + text},
        // Five "-" make six fields and no TAB before the amount.
        {" Per  1-2-3-4-5-6     7.00", ',', "1\t2\t3\t4\t5\t67" + text},
        {" Per  Kassa  1\xa0"
         "000.10",
         ',', "Kassa\t\t\t\t\t1000,1" + text},
        {" Per Kassa                      100.00", ',', std::nullopt},
        {" Käteismyynti         1        122.00", ',', std::nullopt},
        {" ------------------------------------ ", ',', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bookkeepingEntryLine(c.line, c.separator), c.entry) << c.line;
    }
}

}  // namespace
}  // namespace dayclose
