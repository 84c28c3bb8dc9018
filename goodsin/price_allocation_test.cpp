/*
 * Checks the spreading of a purchase amount at three levels: the price arithmetic alone, the
 * selection and weighting of products, and the journal lines and product records that end up on
 * disk. A case first fills the product and goods-in fixture, then calls open, which puts it on
 * disk and keeps the journal and product files as they were. After the allocation the files are
 * read again and compared with that state, so expectations rest on stored bytes and not on records
 * in memory. The last case repeats the write pass with a kill at its changes and demands all of
 * the result or none of it.
 */
#include "goodsin/price_allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "products/product_record.h"
#include "products/products_state.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/supplier_chain_journal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using platform::Currency;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::SupplierChainJournal;
using testing_support::TestTill;

using testing_support::money;

TEST(AllocatedAveragePrice, EveryStepRoundsAHalfToEven) {
    // The quantity cancels out of the result: A gets 1240 x 50 / 200 = 310.00 a piece with VAT,
    // and 310.00 / 1.24 = 250.00 without. In the third row 100 x 10 / 30 / 1.24 = 26.8817 becomes
    // 26.88, so three pieces do not add up to the whole amount, and nothing makes up the
    // difference.
    const struct {
        const char *purchase, *quantity, *price, *total;
        int16_t vat;
        const char* expected;
    } cases[] = {
        // The worked examples: A and B of 1240.00, and 100.00 over 3 pieces of 10.00.
        {"1240", "2", "50", "200", 24, "250.00"},
        {"1240", "1", "100", "200", 24, "500.00"},
        {"100", "3", "10", "30", 24, "26.88"},
        // Half of 0.25 is 0.125, to the even cent 0.12 (half away from zero would make 0.13).
        {"0.25", "1", "1", "2", 0, "0.12"},
        {"0.35", "1", "1", "2", 0, "0.18"},
        // A share that no double holds exactly: 1000 / 3, less VAT 24 %.
        {"1000", "1", "1", "3", 24, "268.82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.purchase) + " " + c.quantity + " x " + c.price);
        EXPECT_EQ(allocatedAveragePrice(money(c.purchase), money(c.quantity), money(c.price),
                                        money(c.total), c.vat),
                  money(c.expected));
    }
}

// A supplier "100" whose goods-in chain a case fills, the product classes "SMUUT" and "SOSTOT",
// and supplier "200" beside it.
struct AllocationSet {
    // Classes and suppliers go in first because products and goods-in lines refer to them by the
    // numbers kept here.
    AllocationSet() {
        otherClass = j.key("SMUUT");
        ownPurchaseClass = j.key("SOSTOT");
        supplier = j.supplier("100");
        other = j.supplier("200");
    }
    // Must run after the fixture is filled and before the allocation: newLines takes whatever lies
    // past journalBefore as new.
    void open() {
        j.open();
        journalBefore = readBytes(t.folder->file("DALMO.004"));
        productsBefore = readBytes(t.folder->file("DALMO.002"));
    }
    // Reads the file anew at each call and keys it by the trimmed code, so a case can look a
    // product up by its short name whatever its place in the file.
    std::map<std::string, products::ProductRecord> products() {
        std::map<std::string, products::ProductRecord> byCode;
        for (const auto& p :
             recordsOf<products::ProductRecord>(readBytes(t.folder->file("DALMO.002")))) {
            byCode[p.code.trimmed()] = p;
        }
        return byCode;
    }
    // The journal's records written after the fixture.
    std::vector<core::LogRecord> newLines() {
        // Relies on the journal growing at its end: the bytes past the old length are the new
        // records, in the order they were written.
        const std::string bytes = readBytes(t.folder->file("DALMO.004"));
        return recordsOf<core::LogRecord>(bytes.substr(journalBefore.size()));
    }

    // Declared before j, which is constructed from it; members are initialised in the order of
    // declaration.
    TestTill t;
    SupplierChainJournal j{t};
    int32_t otherClass = 0;
    int32_t ownPurchaseClass = 0;
    int32_t supplier = 0;
    int32_t other = 0;
    std::string journalBefore;
    std::string productsBefore;
};

// Gives the TEST_F cases the set's members by their bare names. The table test uses AllocationSet
// directly, since it needs a new one for each row.
class Allocation : public testing::Test, protected AllocationSet {};

TEST(AllocationCases, SpreadThePurchaseBySalesValue) {
    const struct {
        const char* name;
        std::function<void(AllocationSet&)> fill;
        const char* purchase;
        // The new average price of each product; nullptr: unchanged without a line.
        std::map<std::string, const char*> prices;
    } cases[] = {
        {"the worked example",
         [](AllocationSet& a) {
             // Total 2 x 50 + 1 x 100 = 200, so A is 1240 x 50 / 200 / 1.24 = 250.00 and B twice
             // that.
             a.j.product("A", "50.00", 24, "0", "0", a.otherClass);
             a.j.product("B", "100.00", 24, "0", "0", a.otherClass);
             a.j.goodsIn(a.supplier, "A", "2");
             a.j.goodsIn(a.supplier, "B", "1");
         },
         "1240",
         {{"A", "250.00"}, {"B", "500.00"}}},
        {"received twice and returned once: 6 pieces",
         [](AllocationSet& a) {
             // 5 + 3 - 2 = 6 pieces make a total of 60.00, and 124 x 10 / 60 / 1.24 = 16.67.
             // Skipping the "h" line or the return would change the total and so the price.
             a.j.product("A", "10.00", 24, "0", "0", a.otherClass);
             a.j.goodsIn(a.supplier, "A", "5");
             a.j.goodsIn(a.supplier, "A", "3", "h");
             a.j.goodsIn(a.supplier, "A", "-2");
         },
         "124",
         {{"A", "16.67"}}},
        {"a quantity summing to 0 is neither counted nor changed",
         [](AllocationSet& a) {
             // A's lines cancel out, so the total is B's 100.00 alone and B takes the whole 124,
             // which is 100.00 without VAT.
             a.j.product("A", "10.00", 24, "3.00", "0", a.otherClass);
             a.j.product("B", "100.00", 24, "0", "0", a.otherClass);
             a.j.goodsIn(a.supplier, "A", "2");
             a.j.goodsIn(a.supplier, "A", "-2");
             a.j.goodsIn(a.supplier, "B", "1");
         },
         "124",
         {{"A", nullptr}, {"B", "100.00"}}},
        {"an own-purchase class with an average keeps it but counts in the total",
         [](AllocationSet& a) {
             // All three count, giving a total of 300.00, and B gets 372 x 100 / 300 / 1.24 =
             // 100.00. Were A and C left out of the total, B would come to 300.00. C has class 0,
             // the product without a class.
             a.j.product("A", "100.00", 24, "4.00", "0", a.ownPurchaseClass);
             a.j.product("B", "100.00", 24, "0", "0", a.otherClass);
             a.j.product("C", "100.00", 24, "4.00", "0", 0);
             a.j.goodsIn(a.supplier, "A", "1");
             a.j.goodsIn(a.supplier, "B", "1");
             a.j.goodsIn(a.supplier, "C", "1");
         },
         "372",
         {{"A", nullptr}, {"B", "100.00"}, {"C", nullptr}}},
        {"an own-purchase class without an average is allocated",
         [](AllocationSet& a) {
             // The same class as A in the case above, but with average price 0 there is nothing to
             // keep, so the product takes its share.
             a.j.product("A", "100.00", 24, "0", "0", a.ownPurchaseClass);
             a.j.goodsIn(a.supplier, "A", "1");
         },
         "124",
         {{"A", "100.00"}}},
        {"no sales price: neither counted nor changed",
         [](AllocationSet& a) {
             // Four pieces at price 0 add nothing to the total, and A keeps its average of 2.00
             // instead of being given a price of 0.
             a.j.product("A", "0", 24, "2.00", "0", a.otherClass);
             a.j.product("B", "100.00", 24, "0", "0", a.otherClass);
             a.j.goodsIn(a.supplier, "A", "4");
             a.j.goodsIn(a.supplier, "B", "1");
         },
         "124",
         {{"A", nullptr}, {"B", "100.00"}}},
        {"a code no longer in the item index and another supplier's goods are left out",
         [](AllocationSet& a) {
             // GONE has a goods-in line but no product, and C was received from supplier "200". B
             // alone makes up the total of 100.00.
             a.j.product("B", "100.00", 24, "0", "0", a.otherClass);
             a.j.product("C", "100.00", 24, "7.00", "0", a.otherClass);
             a.j.goodsIn(a.supplier, "GONE", "5");
             a.j.goodsIn(a.other, "C", "9");
             a.j.goodsIn(a.supplier, "B", "1");
         },
         "124",
         {{"B", "100.00"}, {"C", nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each row, so that no journal line or changed price of one row reaches
        // the next.
        AllocationSet a;
        c.fill(a);
        a.open();
        EXPECT_EQ(allocatePurchasePrice(*a.t, "100", money(c.purchase)),
                  AllocationOutcome::Allocated);
        const auto stored = a.products();
        const auto lines = a.newLines();
        std::size_t changed = 0;
        for (const auto& [code, price] : c.prices) {
            SCOPED_TRACE(code);
            const products::ProductRecord& p = stored.at(code);
            if (price == nullptr) {
                // The fixture leaves the link at 0, and an inventory line would have set it to
                // that line's record number.
                EXPECT_EQ(p.lastLogRecord, 0);
                continue;
            }
            ++changed;
            EXPECT_EQ(p.averagePrice, money(price));
        }
        // Also catches a line written for a code that the row does not list, such as GONE.
        EXPECT_EQ(lines.size(), changed);
    }
}

TEST_F(Allocation, WritesOneInventoryLinePerProductUnderOneVoucher) {
    // B is created before A and already has a journal record behind it. The lines must still come
    // in code order, A first, and B's new line must carry the earlier link 1 on.
    j.product("B", "100.00", 24, "6.00", "3", otherClass).lastLogRecord = 1;
    j.product("A", "50.00", 24, "0", "0", otherClass);
    j.goodsIn(supplier, "A", "2");
    j.goodsIn(supplier, "B", "1");
    open();
    t.clock->set(45123.5);
    t->signIn.sellerCode = "ABC";
    ASSERT_EQ(allocatePurchasePrice(*t, "100", money("1240")), AllocationOutcome::Allocated);

    const auto lines = newLines();
    ASSERT_EQ(lines.size(), 2u);
    // Journal records are 104 bytes long, so this is the number of records before the allocation.
    // Record numbers start at 1, which makes the first new line journalCount + 1.
    const int32_t journalCount = static_cast<int32_t>(journalBefore.size() / 104);
    const struct {
        const char *code, *line, *value, *price, *stock, *old;
        int32_t previous;
    } expected[] = {
        {"A", "001", "0", "250.00", "0", "0", 0},
        {"B", "002", "1482.00", "500.00", "3", "6.00", 1},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        const core::LogRecord& line = lines[i];
        EXPECT_EQ(line.recordType.str(), "I");
        EXPECT_EQ(line.voucherNumber.str(), "000001");
        EXPECT_EQ(line.lineNumber.str(), expected[i].line);
        EXPECT_EQ(line.eventTime, 45123.5);
        EXPECT_EQ(line.storeId.str(), "01");
        EXPECT_EQ(line.tillId.str(), "01");
        EXPECT_EQ(line.userCode.str(), "ABC");
        EXPECT_EQ(line.keyRecordNumber, 0);
        EXPECT_EQ(line.itemCode.trimmed(), expected[i].code);
        EXPECT_EQ(line.amount1, money(expected[i].value));
        EXPECT_EQ(line.amount2, money(expected[i].price));
        EXPECT_EQ(line.amount3, money(expected[i].stock));
        EXPECT_EQ(line.amount4, money(expected[i].stock));
        EXPECT_EQ(line.amount5, money(expected[i].old));
        EXPECT_EQ(line.attribute, 0);
        EXPECT_EQ(line.productChainLink, expected[i].previous);
        EXPECT_EQ(line.documentText.str(), "      ");
        EXPECT_EQ(line.accountEventKind, 0);
        EXPECT_EQ(line.link, 0);
        EXPECT_EQ(line.extra, 0);

        const products::ProductRecord p = products().at(expected[i].code);
        EXPECT_EQ(p.averagePrice, money(expected[i].price));
        EXPECT_EQ(p.inventoryDate, 45123.5);
        EXPECT_EQ(p.lastTouchedAt, 45123.5);
        // The product now points at its new line, and that line's productChainLink points at the
        // record the product named before, which keeps the product's chain whole.
        EXPECT_EQ(p.lastLogRecord, journalCount + static_cast<int32_t>(i) + 1);
    }
    const auto control = recordsOf<core::ControlRecord>(readBytes(t.folder->file("DALMO.000")));
    // Both lines share voucher 000001, so the series moves on by one and not by one per line.
    EXPECT_EQ(control.front().inventoryVoucherSeries, 1);
}

TEST_F(Allocation, ARunOfMoreThan999LinesGoesOnUnderAFurtherVoucher) {
    constexpr int kProducts = 1001;
    for (int n = 0; n < kProducts; ++n) {
        char code[8];
        // Zero-padding makes the code order equal the counting order, so lines[n] belongs to
        // product n.
        std::snprintf(code, sizeof code, "P%04d", n);
        j.product(code, "10.00", 24, "0", "0", otherClass);
        j.goodsIn(supplier, code, "1");
    }
    open();
    ASSERT_EQ(allocatePurchasePrice(*t, "100", money("12412.40")), AllocationOutcome::Allocated);
    const auto lines = newLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kProducts));
    EXPECT_EQ(lines[0].voucherNumber.str() + lines[0].lineNumber.str(), "000001001");
    EXPECT_EQ(lines[998].voucherNumber.str() + lines[998].lineNumber.str(), "000001999");
    EXPECT_EQ(lines[999].voucherNumber.str() + lines[999].lineNumber.str(), "000002001");
    EXPECT_EQ(lines[1000].voucherNumber.str() + lines[1000].lineNumber.str(), "000002002");
    EXPECT_EQ(lines[1000].itemCode.trimmed(), "P1000");
    EXPECT_EQ(lines[1000].amount2, money("10.00"));
}

TEST_F(Allocation, WithoutSalesValueNothingIsWrittenAndNoWorkFileIsLeft) {
    // A has pieces but no price, B a price but a negative quantity, so neither adds to the total
    // and there is nothing to divide by.
    j.product("A", "0", 24, "0", "0", otherClass);
    j.product("B", "100.00", 24, "0", "0", otherClass);
    j.goodsIn(supplier, "A", "3");
    j.goodsIn(supplier, "B", "-1");
    open();
    // Work files an older run left behind.
    testing_support::writeBytes(t.folder->file("DALMOtuo.tmp"), "x");
    testing_support::writeBytes(t.folder->file("DALMOtuo.key"), "x");
    EXPECT_EQ(allocatePurchasePrice(*t, "100", money("500")), AllocationOutcome::NoSalesValue);
    // Supplier "999" is not in the fixture and so has no goods-in lines: an empty table ends in
    // the same outcome.
    EXPECT_EQ(allocatePurchasePrice(*t, "999", money("500")), AllocationOutcome::NoSalesValue);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.004")), journalBefore);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.002")), productsBefore);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.tmp")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.key")));
}

TEST_F(Allocation, TheWritePassKilledAtAnyChangeLeavesAllOfItOrNone) {
    j.product("A", "50.00", 24, "1.00", "2", otherClass);
    j.product("B", "100.00", 24, "0", "5", otherClass);
    j.product("C", "20.00", 24, "0", "1", otherClass);
    j.goodsIn(supplier, "A", "2");
    j.goodsIn(supplier, "B", "1");
    j.goodsIn(supplier, "C", "4");
    open();
    // The files are closed before the kill runs start on the folder.
    t->files.closeAll();
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            // Counting starts after manageDataFiles, so the kill points fall within the allocation
            // itself.
            testing_support::countChangesFromHere();
            allocatePurchasePrice(*t, "100", money("1240"));
        },
        [&] { return SupplierChainJournal::freshStart(t); },
        [](const std::string& name) {
            // The voucher series, the products and the journal change together in the one bracket,
            // so these three files are the ones compared.
            return name == "DALMO.000" || name == "DALMO.002" || name == "DALMO.004";
        });
    // Without a single kill point the check for broken states below would pass having tested
    // nothing.
    EXPECT_GT(table.points, 0);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace goodsin
