#include "products/serial_stock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

const std::string kSaleReference = "M000123-001\t05.03.2025";

// A data set whose serial files a test lays out and reads back byte for byte.
class SerialStockAtSale : public testing::Test {
  protected:
    std::string path(const std::string& name) { return t->dataFolder + name; }
    // The file's bytes, or nullopt when it does not exist.
    std::optional<std::string> fileBytes(const std::string& name) {
        if (!platform::fileExists(path(name))) return std::nullopt;
        return readBytes(path(name));
    }
    void lay(const std::string& name, const std::optional<std::string>& bytes) {
        platform::deleteFile(path(name));
        if (bytes) writeBytes(path(name), *bytes);
    }

    TestTill t;
    testing_support::ProductDataSet data{t};
};

TEST_F(SerialStockAtSale, EachMovementRewritesTheStockAndLogsOneLine) {
    struct Case {
        const char* name;
        std::optional<std::string> stock;
        int64_t quantity;
        std::string serial;
        std::optional<std::string> stockAfter;
        char sign;
    };
    const Case cases[] = {
        {"the only serial sold deletes the stock", "SN1\r\n", 1, "SN1", std::nullopt, '-'},
        {"a return without stock creates it", std::nullopt, -1, "SN1", "SN1\r\n", '+'},
        {"quantity 0 is a sale", "SN1\r\nSN2\r\n", 0, "SN2", "SN1\r\n", '-'},
        {"removal compares exactly", "SN1\r\n", 1, "sn1", "SN1\r\n", '-'},
        {"a serial not in stock is only logged", "A1\r\n", 1, "ZZ", "A1\r\n", '-'},
        {"only the first equal serial goes", "X\r\nX\r\n", 2, "X", "X\r\n", '-'},
        {"lines are trimmed, blank ones dropped, the order ignores case",
         "  b2 \r\n\r\nA1\r\n   \r\nC3", -1, "a0", "a0\r\nA1\r\nb2\r\nC3\r\n", '+'},
        {"the last serial of many", "Q\r\n", 5, "Q", std::nullopt, '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay("3003.SER", c.stock);
        lay("3003.LOG", "earlier\r\n");
        updateSerialStockAtSale(*t, c.quantity, "3003", kSaleReference, c.serial);
        EXPECT_EQ(fileBytes("3003.SER"), c.stockAfter);
        EXPECT_EQ(fileBytes("3003.LOG"),
                  "earlier\r\n" + kSaleReference + "\t" + c.sign + "\t" + c.serial + "\r\n");
        EXPECT_EQ(t->writeModeDepth, 0);
        EXPECT_FALSE(platform::fileExists(path("3003.SER~")));
    }
}

// A code that a file name cannot carry gets the name the one mapping gives it, in the data folder.
TEST_F(SerialStockAtSale, CodesThatAreNoPlainNamesStayInTheDataFolder) {
    for (const auto& [code, name] : {std::pair<std::string, std::string>{"A/1", "A%2F1"},
                                     {"..\\X:", "%2E.%5CX%3A"},
                                     {".P", "%2EP"}}) {
        SCOPED_TRACE(code);
        updateSerialStockAtSale(*t, -1, code, kSaleReference, "S9");
        EXPECT_EQ(fileBytes(name + ".SER"), "S9\r\n");
        EXPECT_EQ(fileBytes(name + ".LOG"), kSaleReference + "\t+\tS9\r\n");
    }
}

// Two movements of one voucher read what the one before wrote, though the bracket has not ended.
TEST_F(SerialStockAtSale, MovementsInOneBracketBuildOnEachOther) {
    lay("3003.SER", "S1\r\nS2\r\n");
    {
        core::WriteModeScope voucher(*t);
        updateSerialStockAtSale(*t, 1, "3003", kSaleReference, "S1");
        updateSerialStockAtSale(*t, 1, "3003", "M000123-002\t05.03.2025", "S2");
        updateSerialStockAtSale(*t, -1, "3003", "M000123-003\t05.03.2025", "S3");
        voucher.commit();
    }
    EXPECT_EQ(fileBytes("3003.SER"), "S3\r\n");
    EXPECT_EQ(fileBytes("3003.LOG"), kSaleReference +
                                         "\t-\tS1\r\n"
                                         "M000123-002\t05.03.2025\t-\tS2\r\n"
                                         "M000123-003\t05.03.2025\t+\tS3\r\n");
}

// A voucher whose bracket is abandoned takes its serial movements back with it.
TEST_F(SerialStockAtSale, AnAbandonedVoucherLeavesTheSerialFilesAsTheyWere) {
    lay("3003.SER", "S1\r\n");
    lay("3003.LOG", "earlier\r\n");
    {
        core::WriteModeScope voucher(*t);
        updateSerialStockAtSale(*t, 1, "3003", kSaleReference, "S1");
        updateSerialStockAtSale(*t, -1, "4004", kSaleReference, "N1");
        voucher.abandon();
    }
    EXPECT_EQ(fileBytes("3003.SER"), "S1\r\n");
    EXPECT_EQ(fileBytes("3003.LOG"), "earlier\r\n");
    EXPECT_EQ(fileBytes("4004.SER"), std::nullopt);
    EXPECT_EQ(fileBytes("4004.LOG"), std::nullopt);
}

// Two tills selling serials of one product take turns under the writer lock, each reading the
// list the other left: neither movement is lost.
TEST_F(SerialStockAtSale, TwoTillsLoseNeitherMovement) {
    TestTill other(t, "02");
    lay("3003.SER", "S1\r\nS2\r\nS3\r\n");
    updateSerialStockAtSale(*t, 1, "3003", kSaleReference, "S1");
    updateSerialStockAtSale(*other, 1, "3003", "M000007-001\t05.03.2025", "S3");
    updateSerialStockAtSale(*t, -1, "3003", "M000124-001\t05.03.2025", "S4");
    EXPECT_EQ(fileBytes("3003.SER"), "S2\r\nS4\r\n");
    EXPECT_EQ(fileBytes("3003.LOG"), kSaleReference +
                                         "\t-\tS1\r\n"
                                         "M000007-001\t05.03.2025\t-\tS3\r\n"
                                         "M000124-001\t05.03.2025\t+\tS4\r\n");
}

}  // namespace
}  // namespace products
