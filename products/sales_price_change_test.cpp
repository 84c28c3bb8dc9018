/*
 * Runs the price change against real data files and compares the records byte for byte. The
 * fixture stores one product whose event chain starts at a creation event, then each test sets the
 * clock and calls the change. The tests cover two changes in a row, a code that is not in the
 * register, and a change killed at each write. Expected records are built from the product as read
 * back, with just the fields altered that the change should touch.
 */
#include "products/sales_price_change.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "products/product_record.h"
#include "products/product_versions.h"
#include "tests/support/fresh_start.h"
#include "tests/support/item_events.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;

// Both times lie after the fixture's inventory date 45'000 and differ from each other, so a wrong
// stamp shows. Their fractions are exact in binary, which lets them be compared for equality.
constexpr double kFirstPricing = 45'300.5;
constexpr double kSecondPricing = 45'310.75;

// Product 1001 (price 10.00) stored with an event chain, at goods receipt.
class PurchasePricing : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        ProductRecord tea = testing_support::sampleProduct("1001", "TEE");
        tea.inventoryDate = 45'000;
        // Its chain begins at its creation event.
        {
            // The event is committed in a bracket of its own first, because its record number has
            // to be in the product before the product is added.
            core::WriteModeScope bracket(*t);
            auto created = testing_support::itemEvent(core::LogRecordType::ItemCreated, "1001",
                                                      t.clock->now());
            creation = core::appendLogRecord(*t, created);
            bracket.commit();
        }
        tea.lastLogRecord = creation;
        data.addProduct(tea);
        // Read back from the file, so that the expected records start from the bytes really stored
        // and not from `tea`.
        stored = data.storedProduct(1);
    }
    std::string file(const std::string& name) { return readBytes(t->dataFolder + name); }
    std::vector<core::LogRecord> journal() { return recordsOf<core::LogRecord>(file("DALMO.004")); }
    // Joins the five files with a "|" after each, so that bytes moving from the end of one file to
    // the start of the next still change the result.
    std::string registerBytes() {
        std::string bytes;
        for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004"}) {
            bytes += file(name) + "|";
        }
        return bytes;
    }

    // Must stay declared before `data`, which is constructed from it; members are built in this
    // order and destroyed in reverse.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    int32_t creation = 0;
    ProductRecord stored;
};

TEST_F(PurchasePricing, ANewPriceIsANewVersionValidFromNow) {
    const std::size_t eventsBefore = journal().size();
    t.clock->set(kFirstPricing);
    // The code comes padded with blanks here and bare in the second call; both must find the same
    // product.
    ASSERT_EQ(changeSalesPriceFromPurchase(*t, "1001         ", Currency::fromRaw(123'450)),
              SalesPriceChange::Stored);
    t.clock->set(kSecondPricing);
    ASSERT_EQ(changeSalesPriceFromPurchase(*t, "1001", Currency::fromRaw(130'000)),
              SalesPriceChange::Stored);

    const std::vector<core::LogRecord> events = journal();
    ASSERT_EQ(events.size(), eventsBefore + 2);
    // The first new event links back to the creation event, the latest one the product had.
    EXPECT_EQ(bytesOf(events[eventsBefore]),
              bytesOf(testing_support::itemEvent(core::LogRecordType::ItemChanged, "1001",
                                                 kFirstPricing, creation)));
    // Links are record numbers counted from one, while the vector counts from zero: with 1 event
    // before, the first change is events[1] and record 2, and the second change links to 2.
    EXPECT_EQ(events.back().productChainLink, static_cast<int32_t>(eventsBefore + 1));

    // Each version kept as it was, stamped with the time it was replaced, linked to the one
    // before; the current record keeps its inventory date.
    const std::vector<ProductRecord> versions = recordsOf<ProductRecord>(file("DALMO.003"));
    ASSERT_EQ(versions.size(), 2u);
    ProductRecord original = stored;
    // The kept copy differs from the record it was made from in these two stamps alone.
    original.inventoryDate = kFirstPricing;
    original.lastTouchedAt = kFirstPricing;
    EXPECT_EQ(bytesOf(versions[0]), bytesOf(original));
    EXPECT_EQ(versions[1].salesPrice, Currency::fromRaw(123'450));
    // The second version was in force from 45'300.5 until 45'310.75, so its start is the first
    // pricing and its inventory date the second.
    EXPECT_EQ(versions[1].validFrom, kFirstPricing);
    EXPECT_EQ(versions[1].previousVersion, 1);
    EXPECT_EQ(versions[1].inventoryDate, kSecondPricing);

    ProductRecord current = stored;
    current.salesPrice = Currency::fromRaw(130'000);
    current.validFrom = kSecondPricing;
    current.lastTouchedAt = kSecondPricing;
    // Two versions are kept by now, and the current record points to the later of them, number 2.
    current.previousVersion = 2;
    current.lastLogRecord = static_cast<int32_t>(events.size());
    EXPECT_EQ(bytesOf(data.storedProduct(1)), bytesOf(current));
    // The till must hold the same bytes as the file, or a later save from the till would work on
    // an outdated record.
    EXPECT_EQ(bytesOf(t->currentProduct), bytesOf(current));

    // The history shows each price in its time.
    EXPECT_EQ(productVersionAt(*t, current, kFirstPricing - 1).salesPrice, stored.salesPrice);
    // 45'301.5 falls between the two pricings, so the answer has to come from the second kept
    // version and not from the current record.
    EXPECT_EQ(productVersionAt(*t, current, kFirstPricing + 1).salesPrice,
              Currency::fromRaw(123'450));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(PurchasePricing, AProductNoLongerInTheRegisterShowsMessage3AndWritesNothing) {
    // All five files are compared, so a stray event or kept version would show as well as a
    // changed product.
    const std::string before = registerBytes();
    EXPECT_EQ(changeSalesPriceFromPurchase(*t, "1002", Currency::fromUnits(12)),
              SalesPriceChange::ProductGone);
    EXPECT_EQ(registerBytes(), before);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(3));
}

// A price change killed at any change, clean or torn, leaves after the next start the new
// version whole (event, kept version, current record) or the product as it was.
TEST_F(PurchasePricing, IsWrittenWholeOrNotAtAll) {
    t.clock->set(kFirstPricing);
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            // The result is ignored, since a killed run is judged by what the next start finds.
            changeSalesPriceFromPurchase(*t, "1001", Currency::fromUnits(12));
        },
        [&] { return testing_support::freshStartIsQuiet(t); }, testing_support::isDataSetFile);
    // Without a lower limit on the points, a run that was never killed would pass with nothing
    // broken.
    EXPECT_GT(table.points, 5);
    EXPECT_EQ(table.broken, 0) << table.describe();
    std::printf("purchase pricing: %s\n", table.describe().c_str());
}

}  // namespace
}  // namespace products
