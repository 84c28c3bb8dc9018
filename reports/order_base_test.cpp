// The order base as the report run builds it: DALMO.tmp from the data folder's files.

#include "reports/order_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/period_dates.h"
#include "core/record_files.h"
#include "goodsin/order_book_record.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "sale/sale_line_record.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using testing_support::money;
using testing_support::StoredRow;

// Each test writes its data files into the till's data folder, runs buildOrderBase and compares
// the rows it finds in DALMO.tmp. The data files are set up before the test body runs, so a test
// only adds the order books, orders or offers it needs.
class OrderBaseBuildTest : public testing::Test {
  protected:
    void SetUp() override { core::manageDataFiles(*t, 0); }
    ReportWindow& window() { return t.app.form<ReportWindow>(*t); }
    // Chosen day 0 is the start of the period and day 1 its end.
    void setOrderBasePeriod(double from, double to) {
        window().setChosenDay(0, from);
        window().setChosenDay(1, to);
    }
    // The price is the same in each record because builtRows does not show it.
    static std::string bookRecord(const char* code, const char* quantity, const char* id) {
        goodsin::OrderBookRecord record;
        record.itemCode = code;
        record.quantity = money(quantity);
        record.price = money("1.50");
        record.orderId = id;
        return testing_support::bytesOf(record);
    }
    // Gives each row as "party code text" in the order of the file, so a comparison checks the
    // sorting as well as the selection. Each call builds the file anew, which lets one test try
    // several modes on the same data.
    std::vector<std::string> builtRows(int16_t mode) {
        buildOrderBase(*t, mode);
        std::vector<std::string> rows;
        for (const auto& row : testing_support::recordsOf<sale::SaleLineRecord>(
                 testing_support::readBytes(t->workFolder + "DALMO.tmp"))) {
            rows.push_back(std::to_string(row.benefitKeyRecord) + " " + row.itemCode.trimmed() +
                           " " + row.lineText.trimmed());
        }
        return rows;
    }
    testing_support::TestTill t;
};

TEST_F(OrderBaseBuildTest, OrderBooksInThePeriodsWeeksByEachModesKey) {
    // These days give the weeks "0902" to "0915", so "0915A" and "0801" below fall outside.
    setOrderBasePeriod(platform::dayNumber(2009, 1, 5), platform::dayNumber(2009, 4, 8));
    testing_support::writeBytes(t->dataFolder + "00000010.0TT", bookRecord("B", "1", "0912A") +
                                                                    bookRecord("A", "2", "0915A") +
                                                                    bookRecord("A", "3", "0903"));
    // The lower-case extension must be found as well.
    testing_support::writeBytes(t->dataFolder + "00000009.0tt",
                                bookRecord("C", "1", "0915") + bookRecord("B", "1", "0801"));
    // Mode 2 puts supplier 9 before 10 and sorts by product within each; mode 3 sorts by product
    // alone, which moves supplier 9's product C to the end.
    EXPECT_EQ(builtRows(2), (std::vector<std::string>{"9 C 0915", "10 A 0903", "10 B 0912A"}));
    EXPECT_EQ(builtRows(3), (std::vector<std::string>{"10 A 0903", "10 B 0912A", "9 C 0915"}));
    // A customer-benefit box keeps no row: an order is no sale line.
    window().pvc[6].setValue(1);
    EXPECT_TRUE(builtRows(3).empty());
    // Even with no rows left, the file itself must exist.
    EXPECT_TRUE(platform::fileExists(t->workFolder + "DALMO.tmp"));
}

// The first order names its customer and the second does not, so the second needs a party from
// elsewhere. Looking that up must not add a key to the data files, which is checked by the length
// of DALMO.005 before and after.
TEST_F(OrderBaseBuildTest, StoredOrdersByProductAndHeaderTextWithoutCreatingTheHeaderKey) {
    const auto order = [](const std::string& caption, const std::string& tags) {
        return testing_support::padded("00004209.12.2025TILAUS", 53) + caption + tags + "\r\n";
    };
    const std::string line = testing_support::storedRowLine(
                                 StoredRow{"4711", "KAHVI", "10", "12.40", "", "124.00", "24"}) +
                             "\r\n";
    testing_support::writeBytes(t->dataFolder + "b.0BT",
                                order("TOINEN", " @MY = ABC @AS = 000042") + line);
    testing_support::writeBytes(t->dataFolder + "A.0bt", order("ENSIMM", " @MY = ABC") + line);
    testing_support::writeBytes(t->dataFolder + "C.0BX", order("TARJOUS", " @AS = 000005") + line);
    // Must be measured before the build, or a key added by it would go unnoticed.
    const int64_t keys = platform::fileLength(t->dataFolder + "DALMO.005");

    const auto rows = builtRows(1);
    // Stops the test here, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // Both rows have product 4711, so the header text decides: "ENSIMM" sorts before "TOINEN",
    // whatever the order of the file names.
    EXPECT_EQ(rows[1], "42 4711 TOINEN");
    // Only the end is compared, as the order carries no "@AS" tag and its party number is not
    // fixed by this test.
    EXPECT_TRUE(rows[0].ends_with(" 4711 ENSIMM"));
    EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.005"), keys);
    // Mode 4 reads the one offer and leaves the two orders out, just as mode 1 left out the offer.
    EXPECT_EQ(builtRows(4).size(), 1u);
}

// Two customers' orders of two sellers: the limit boxes test each row's seller, party and product.
TEST_F(OrderBaseBuildTest, TickedLimitBoxesKeepTheRowsOfTheTickedSellersPartiesAndProducts) {
    const auto order = [](const std::string& tags, const char* code) {
        return testing_support::padded("00004209.12.2025TILAUS", 53) + "TILAUS" + tags + "\r\n" +
               testing_support::storedRowLine(
                   StoredRow{code, "KAHVI", "1", "12.40", "", "12.40", "24"}) +
               "\r\n";
    };
    testing_support::writeBytes(t->dataFolder + "1.0BT", order(" @MY = ABC @AS = 000042", "4711"));
    testing_support::writeBytes(t->dataFolder + "2.0BT", order(" @MY = XYZ @AS = 000043", "4712"));
    // The ten bytes are built apart from "ABC", because in a single literal the hex escape would
    // also swallow those letters as digits.
    const std::string abc = "M" + std::string(10, '\x01') + "ABC";
    struct Case {
        std::vector<int> boxes;
        std::vector<std::string> ticked;
        std::vector<std::string> rows;
    };
    // Each case names the boxes to tick, the selection keys to add and the rows that must remain.
    // Seller ABC together with customer 43 keeps nothing, since the only ABC row belongs to
    // customer 42.
    for (const Case& c : {
             Case{{}, {}, {"42 4711 TILAUS", "43 4712 TILAUS"}},
             Case{{0}, {abc}, {"42 4711 TILAUS"}},
             Case{{1}, {"A000043"}, {"43 4712 TILAUS"}},
             Case{{5}, {"T4712"}, {"43 4712 TILAUS"}},
             // Every ticked box must pass: a row failing one stays out.
             Case{{0, 1}, {abc, "A000043"}, {}},
             Case{{0, 1}, {abc, "A000042"}, {"42 4711 TILAUS"}},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.ticked));
        // The cases share one window and one selection, so both are cleared first; a box or key
        // left from the previous case would narrow this one.
        for (int box = 0; box <= 9; ++box) window().pvc[box].setValue(0);
        t->reportEngine.limitSelection.clear();
        for (const int box : c.boxes) window().pvc[box].setValue(1);
        for (const std::string& key : c.ticked) t->reportEngine.limitSelection.add(key);
        EXPECT_EQ(builtRows(1), c.rows);
        // Element 10 of the flags holds the number of ticked boxes after the build.
        EXPECT_EQ(t->reports.limitFlags[10], static_cast<int16_t>(c.boxes.size()));
    }
}

// A period of the 1990s opens at week "0000": every older id up to the last week passes.
TEST_F(OrderBaseBuildTest, APeriodOfTheNinetiesOpensAtTheFirstWeek) {
    // 10 April 1995 falls in week 15, so the range ends at "9515" and "9520" stays out. "0101"
    // passes because the range starts at "0000" and not at a week of 1995.
    setOrderBasePeriod(platform::dayNumber(1995, 4, 1), platform::dayNumber(1995, 4, 10));
    testing_support::writeBytes(
        t->dataFolder + "00000004.0TT",
        bookRecord("A", "1", "0101") + bookRecord("B", "1", "9515") + bookRecord("C", "1", "9520"));
    // Cleared first, so that the 96 checked below can only come from the build.
    t->lastFieldHelp = 0;
    EXPECT_EQ(builtRows(3), (std::vector<std::string>{"4 A 0101", "4 B 9515"}));
    EXPECT_EQ(t->lastFieldHelp, 96);
    // The progress value must have reached 100 by the time the build returns.
    EXPECT_EQ(window().PB.value(), 100);
}

}  // namespace
}  // namespace reports
