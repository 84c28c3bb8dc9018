#include "products/inventory_count_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/log_record.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::money;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// A count line: the code in 13 columns, then the quantity text as it stands.
std::string countLine(const std::string& code, const std::string& quantity) {
    std::string line = code;
    line.resize(13, ' ');
    return line + quantity + "\r\n";
}

// The products A, B and C, each with stock 1, and the product window in front.
class InventoryCountFileRun : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        t->app = &t.app;
        for (const char* code : {"A", "B", "C"}) {
            ProductRecord p = testing_support::sampleProduct(code, "TUOTE");
            p.stockQuantity = platform::Currency::fromUnits(1);
            data.addProduct(p);
        }
        t->currentModule = core::kProductsModule;
        w().show();
    }
    ProductWindow& w() { return t.app.form<ProductWindow>(*t); }
    platform::Currency stockOf(const std::string& code) {
        EXPECT_GT(core::findItemByCode(*t, code), 0);
        return t->products.currentProduct.stockQuantity;
    }
    std::vector<std::string> lines(const ui::ListBox& list) {
        std::vector<std::string> all;
        for (int n = 0; n < list.listCount(); ++n) all.push_back(list.list(n));
        return all;
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

TEST_F(InventoryCountFileRun, AFileIsMergedPerExactCodeInTheListsOrder) {
    writeBytes(t->workFolder + "laskenta.inv",
               countLine("B", "2,5") + countLine("A", "3") + countLine("a", "1") +
                   countLine("A", "2") + countLine("C", "") +
                   countLine("B", "   1         tekstiä yli sarakkeen") + countLine("X", "x"));
    ASSERT_TRUE(mergeInventoryCountFile(*t, w(), "laskenta.inv"));
    EXPECT_EQ(lines(w().tuoinv), (std::vector<std::string>{
                                     "a                        1",
                                     "A                        5",
                                     "B                      3.5",
                                     "C                        0",
                                     "X                        0",
                                 }));
    // The file stays until its lines are applied.
    EXPECT_TRUE(platform::fileExists(t->workFolder + "laskenta.inv"));
}

// A line that would take a code's count beyond its 13 columns is no count: named, and the code
// keeps the sum of its other lines.
TEST_F(InventoryCountFileRun, ALineTakingTheCountBeyondItsColumnIsRefusedAndNamed) {
    writeBytes(t->workFolder + "suuri.inv", countLine("A", "5000000000000") +
                                                countLine("A", "5000000000000") +
                                                countLine("A", "1") + countLine("B", "2"));
    ASSERT_TRUE(mergeInventoryCountFile(*t, w(), "suuri.inv"));
    EXPECT_EQ(lines(w().tuoinv), (std::vector<std::string>{
                                     "A            5000000000001",
                                     "B                        2",
                                 }));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find(t->workFolder + "suuri.inv"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("A            5000000000000"), std::string::npos) << prompt;
}

TEST_F(InventoryCountFileRun, CountsSetTheStockAndUnknownCodesAreListed) {
    writeBytes(t->workFolder + "1.inv", countLine("A", "3") + countLine("A", "2") +
                                            countLine("b", "4") + countLine("B", "9") +
                                            countLine("C", ""));
    writeBytes(t->workFolder + "2.inv", countLine("B", "2,5"));
    writeBytes(t->workFolder + "tyhja.inv", "");
    writeBytes(t->workFolder + "lomake.fld", "x");
    const std::size_t before =
        recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004")).size();

    importInventoryCountFiles(*t);

    EXPECT_EQ(stockOf("A"), money("5"));
    EXPECT_EQ(stockOf("B"), money("2.5"));
    EXPECT_EQ(stockOf("C"), money("0"));
    const auto journal = recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004"));
    std::vector<std::string> counted;
    for (std::size_t n = before; n < journal.size(); ++n) {
        if (journal[n].type() != core::LogRecordType::InventoryLine) continue;
        counted.push_back(std::string(journal[n].itemCode.view().substr(0, 1)) + " " +
                          core::formatAmount(journal[n].amount3, 100));
    }
    // One inventory event per merged line, in the list's order, file by file.
    EXPECT_EQ(counted, (std::vector<std::string>{"A 5", "B 9", "C 0", "B 2.5"}));
    EXPECT_TRUE(platform::listFolder(t->workFolder, "*.inv").empty());
    EXPECT_TRUE(platform::listFolder(t->workFolder, "*.fld").empty());
    EXPECT_EQ(w().tuonul.listCount(), 0);
    EXPECT_EQ(w().tuolista.listCount(), 0);
    EXPECT_EQ(w().Tkoodi1.text(), "");
    EXPECT_EQ(w().Tkoodi1.tag(), "0");
    EXPECT_FALSE(w().PrB.visible());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(InventoryCountFileRun, AnUnknownCodeGoesToTheNotFoundList) {
    applyInventoryCountLine(*t, w(), "zz                       4");
    applyInventoryCountLine(*t, w(), "A                        7");
    EXPECT_EQ(lines(w().tuonul), (std::vector<std::string>{" zz                       4"}));
    EXPECT_EQ(stockOf("A"), money("7"));
    EXPECT_EQ(t->currentModule, core::kProductsModule);
}

// The block of codes not found goes above the receipt's last four lines, or starts a shorter one.
TEST_F(InventoryCountFileRun, UnknownCodesAreListedAboveTheReceiptsEnd) {
    struct Case {
        std::vector<std::string> receipt;
        std::size_t blockAt;
    };
    const std::vector<std::string> block = {" ***** TUNTEMATON TUOTEKOODITUS *****",
                                            " ",
                                            platform::w(" TUOTEKOODI           MÄÄRÄ"),
                                            " ------------------------------------",
                                            " a                        1",
                                            " zz                       4",
                                            " "};
    for (const Case& c :
         {Case{{"1", "2", "3", "4", "5", "6"}, 2}, Case{{"1", "2"}, 0}, Case{{}, 0}}) {
        w().tuolista.clear();
        for (const std::string& line : c.receipt) w().tuolista.addItem(line);
        w().tuonul.clear();
        w().tuonul.addItem(" zz                       4");
        w().tuonul.addItem(" a                        1");
        listUnknownCountCodes(w());
        std::vector<std::string> expected = c.receipt;
        expected.insert(expected.begin() + static_cast<long>(c.blockAt), block.begin(),
                        block.end());
        EXPECT_EQ(lines(w().tuolista), expected) << c.receipt.size() << " lines";
    }
}

}  // namespace
}  // namespace products
