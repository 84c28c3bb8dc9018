#include "goodsin/order_books.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/file.h"
#include "tests/support/added_violations.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using platform::Currency;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// A book row written by hand from the layout: code 13, quantity and price as little-endian
// ten-thousandths, order id 15.
std::string row(const std::string& code, int64_t quantity, int64_t priceCents,
                const std::string& id) {
    std::string bytes = code + std::string(13 - code.size(), ' ');
    for (const int64_t raw : {quantity * 10'000, priceCents * 100}) {
        char le[8];
        std::memcpy(le, &raw, 8);
        bytes.append(le, 8);
    }
    return bytes + id + std::string(15 - id.size(), ' ');
}

class OrderBooks : public testing::Test {
  protected:
    void book(const std::string& code, const std::string& quantityAndOrder, int64_t priceCents) {
        core::enterWriteMode(*t);
        updateSupplierOrderBook(*t, supplier, code, quantityAndOrder,
                                Currency::fromRaw(priceCents * 100));
        core::leaveWriteMode(*t);
    }
    std::string bookPath() { return t.folder->file("00000042.0TT"); }

    TestTill t;
    testing_support::ProductDataSet data{t};
    const int32_t supplier = 42;
};

TEST_F(OrderBooks, TheBookIsNamedByTheSuppliersKeyRecord) {
    EXPECT_EQ(orderBookPath(*t, 42), t.folder->file("00000042.0TT"));
    EXPECT_EQ(orderBookPath(*t, 12345678), t.folder->file("12345678.0TT"));
}

// One book through a run of bookings, read back by its bytes after each ("absent" when the file
// is gone). A copy left by a run killed long ago lies beside it all the while.
TEST_F(OrderBooks, BookingsPlaceOverwriteAppendAndRemoveRows) {
    writeBytes(t.folder->file("00000042.0TX"),
               row("STALE", 99, 100, "X") + row("STALE", 1, 1, "Y"));
    const std::string absent = "absent";
    struct Step {
        const char* code;
        const char* quantityAndOrder;
        int64_t priceCents;
        std::string book;
    };
    const std::vector<Step> steps = {
        {"A1", "10/1023", 450, row("A1", 10, 450, "1023")},
        {"A1", "15/1023", 440, row("A1", 15, 440, "1023")},
        {"A1", "5/0988", 300, row("A1", 15, 440, "1023") + row("A1", 5, 300, "0988")},
        {"B2", "7/ 1023 ", 120,
         row("A1", 15, 440, "1023") + row("A1", 5, 300, "0988") + row("B2", 7, 120, "1023")},
        // A row in the middle goes; those before and after keep their order.
        {"A1", "0/0988", 0, row("A1", 15, 440, "1023") + row("B2", 7, 120, "1023")},
        {"A1", "0/1023", 0, row("B2", 7, 120, "1023")},
        {"B2", "-3/1023", 999, absent},
        // A zero that matches nothing leaves the book it had to open, empty.
        {"A1", "0/77", 100, ""},
        {"A1", "-1/77", 100, ""},
        // An id longer than the field is cut at 15.
        {"A1", "2/ABCDEFGHIJKLMNOPQ", 100, row("A1", 2, 100, "ABCDEFGHIJKLMNO")},
        {"A1", "3/ABCDEFGHIJKLMNO", 110, row("A1", 3, 110, "ABCDEFGHIJKLMNO")},
    };
    for (const Step& step : steps) {
        book(step.code, step.quantityAndOrder, step.priceCents);
        const std::string label = std::string(step.code) + " " + step.quantityAndOrder;
        if (step.book == absent) {
            EXPECT_FALSE(platform::fileExists(bookPath())) << label;
        } else {
            EXPECT_EQ(readBytes(bookPath()), step.book) << label;
        }
    }
    EXPECT_FALSE(platform::fileExists(t.folder->file("00000042.0TX")));
}

TEST_F(OrderBooks, CodeAndIdAreComparedWholeAndOnlyTheFirstMatchChanges) {
    const std::string others = row("A10", 1, 100, "1023") + row("A1", 1, 100, "10230");
    writeBytes(bookPath(), others + row("A1", 4, 100, "1023") + row("A1", 6, 100, "1023"));
    book("A1", "9/1023", 200);
    EXPECT_EQ(readBytes(bookPath()),
              others + row("A1", 9, 200, "1023") + row("A1", 6, 100, "1023"));
    book("A1", "0/1023", 200);
    EXPECT_EQ(readBytes(bookPath()), others + row("A1", 6, 100, "1023"));
}

TEST_F(OrderBooks, ATornLastRecordIsNoRow) {
    const std::string first = row("A1", 1, 100, "1");
    writeBytes(bookPath(), first + row("A1", 2, 100, "2").substr(0, 30));
    book("A1", "3/3", 100);
    EXPECT_EQ(readBytes(bookPath()), first + row("A1", 3, 100, "3"));

    writeBytes(bookPath(), first + row("A1", 2, 100, "2") + std::string(20, 'x'));
    book("A1", "0/1", 100);
    EXPECT_EQ(readBytes(bookPath()), row("A1", 2, 100, "2"));
}

TEST_F(OrderBooks, ABookingOutsideTheBracketOrWithoutSlashWritesNothing) {
    const std::string before = row("A1", 1, 100, "1");
    writeBytes(bookPath(), before);
    EXPECT_THROW(updateSupplierOrderBook(*t, supplier, "A1", "5/1", Currency()), std::logic_error);
    EXPECT_THROW(updateSupplierOrderBook(*t, 43, "A1", "5/1", Currency()), std::logic_error);
    core::enterWriteMode(*t);
    EXPECT_THROW(updateSupplierOrderBook(*t, supplier, "A1", "0", Currency()),
                 std::invalid_argument);
    EXPECT_THROW(updateSupplierOrderBook(*t, 43, "A1", "5", Currency()), std::invalid_argument);
    core::leaveWriteMode(*t);
    EXPECT_EQ(readBytes(bookPath()), before);
    EXPECT_FALSE(platform::fileExists(orderBookPath(*t, 43)));
}

// Every booking killed at any change, clean or torn: the next start finds the book as it was or
// as the booking left it, however the book is rewritten, and says nothing.
TEST_F(OrderBooks, AKilledBookingLeavesTheBookAsBeforeOrAfter) {
    const std::string three =
        row("A1", 1, 100, "1") + row("A1", 2, 100, "2") + row("A1", 3, 100, "3");
    struct Case {
        const char* name;
        std::string book;
        const char* quantityAndOrder;
    };
    const std::vector<Case> cases = {
        {"a removal in the middle", three, "0/2"},
        {"a removal beside a stale copy", three, "0/1"},
        {"the last row removed", row("A1", 2, 100, "2"), "0/2"},
        {"an overwrite", three, "7/3"},
        {"an append over a torn tail", three + "torn", "4/4"},
        {"a new book", "", "4/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::deleteFile(bookPath());
        platform::deleteFile(t.folder->file("00000042.0TX"));
        if (!c.book.empty()) writeBytes(bookPath(), c.book);
        if (std::string(c.name).find("stale") != std::string::npos) {
            writeBytes(t.folder->file("00000042.0TX"), three + three);
        }
        const auto table = testing_support::killAtEveryChange(
            t.folder->path(), [&] { t->files.closeAll(); },
            [&] {
                core::manageDataFiles(*t, 0);
                book("A1", c.quantityAndOrder, 100);
            },
            [&] { return testing_support::freshStartIsQuiet(t); },
            [](const std::string& name) { return name.ends_with(".0TT") || name == "DALMO.UND"; });
        EXPECT_GT(table.points, 1);
        EXPECT_EQ(table.broken, 0) << table.describe();
        core::manageDataFiles(*t, 0);
    }
}

class OpenOrderRows : public OrderBooks {
  protected:
    void SetUp() override {
        supplierKey = data.addKey("H100", "Tukku Oy");
        t.app.form<GoodsReceiptWindow>(*t).akoodi2.setText("100");
    }
    std::string extractPath() { return t.folder->file("Dalmo.OST"); }

    int32_t supplierKey = 0;
};

TEST_F(OpenOrderRows, TheProductsRowsAreCopiedInBookOrder) {
    writeBytes(orderBookPath(*t, supplierKey),
               row("1001", 5, 100, "2405") + row("10011", 1, 100, "2405") +
                   row("1002", 2, 100, "2405") + row("1001", 3, 100, "2401"));
    writeBytes(extractPath(), row("OLD", 1, 1, "OLD"));
    EXPECT_TRUE(extractOpenOrderRows(*t, "1001         "));
    EXPECT_EQ(readBytes(extractPath()), row("1001", 5, 100, "2405") + row("1001", 3, 100, "2401"));

    // A product without rows: the extract of the one before goes, and nothing is offered.
    EXPECT_FALSE(extractOpenOrderRows(*t, "1003         "));
    EXPECT_FALSE(platform::fileExists(extractPath()));
}

TEST_F(OpenOrderRows, WithoutABookNothingIsTouched) {
    writeBytes(extractPath(), row("OLD", 1, 1, "OLD"));
    EXPECT_FALSE(extractOpenOrderRows(*t, "1001         "));
    EXPECT_EQ(readBytes(extractPath()), row("OLD", 1, 1, "OLD"));

    // The supplier typed in the header is found or created as a key.
    t.app.form<GoodsReceiptWindow>(*t).akoodi2.setText("NEW");
    EXPECT_FALSE(extractOpenOrderRows(*t, "1001         "));
    EXPECT_GT(core::findKeyIndexPosition(*t, "HNEW"), 0);
}

// One till books inside its bracket while another, reading without the lock, extracts: the
// reader never waits and finds the book as it stood before the booking or after it.
TEST_F(OpenOrderRows, AnotherTillExtractsWhileOneBooks) {
    TestTill other(t, "02");
    other->programFolder = t.folder->subfolder("till02");
    core::manageDataFiles(*other, 0);
    other.app.form<GoodsReceiptWindow>(*other).akoodi2.setText("100");
    writeBytes(orderBookPath(*t, supplierKey),
               row("1001", 5, 100, "1") + row("1001", 6, 100, "2") + row("1002", 1, 100, "3"));
    const testing_support::DataSetBefore before(t->dataFolder);

    core::enterWriteMode(*t);
    updateSupplierOrderBook(*t, supplierKey, "1001", "0/1", Currency::fromUnits(1));
    ASSERT_TRUE(extractOpenOrderRows(*other, "1001         "));
    EXPECT_EQ(readBytes(other->programFolder + "Dalmo.OST"), row("1001", 6, 100, "2"));
    updateSupplierOrderBook(*t, supplierKey, "1001", "8/2", Currency::fromUnits(2));
    core::leaveWriteMode(*t);

    ASSERT_TRUE(extractOpenOrderRows(*other, "1001         "));
    EXPECT_EQ(readBytes(other->programFolder + "Dalmo.OST"), row("1001", 8, 200, "2"));
    // The order book is a file of its own: no record of the data set moves.
    EXPECT_EQ(before.wrongAfter({testing_support::MayChange::whole("DALMO.RWL"),
                                 testing_support::MayChange::whole("DALMO.UND")}),
              "");
}

}  // namespace
}  // namespace goodsin
