/*
 * Tests the accumulation through its public function alone: each test sets the clock, adds sales
 * and compares the month's file byte for byte or looks into the returned message. The cases cover
 * adding up and the change of month, the limits of the amount field, and files that cannot be
 * written or opened.
 */
#include "dayclose/monthly_account_sales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/money.h"
#include "tests/support/monthly_account_sale_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using platform::Currency;
using testing::HasSubstr;
using testing_support::money;
using testing_support::monthlyAccountSaleRecord;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

class MonthlyAccountSales : public testing::Test {
  protected:
    // The half day sets the clock to noon of the given day in 2024.
    void on(int day, int month = 3) { t.clock->set(platform::dayNumber(2024, month, day) + 0.5); }
    std::string add(const char* amount, const std::string& customer) {
        return accumulateMonthlyAccountSale(*t, money(amount), customer);
    }
    std::string file(const char* name) const { return readBytes(t.folder->file(name)); }

    TestTill t;
};

TEST_F(MonthlyAccountSales, OneRecordPerCustomerAndMonth) {
    on(3);
    EXPECT_EQ(add("45.50", "ASIAKAS1"), "");
    EXPECT_EQ(file("KASS2403.DAT"),
              monthlyAccountSaleRecord("ASIAKAS1", "   45.50", "03.03.2024", "03.03.2024"));
    on(7);
    // ASIAKAS1 goes 45.50, 55.50, 0.00 over these additions. The record stays at zero, with its
    // first date kept and only the latest moved to the 7th.
    EXPECT_EQ(add("10.00", "ASIAKAS1"), "");
    // Twelve characters are cut to the eleven of the key field, so the record reads ASIAKAS1234.
    EXPECT_EQ(add("3.00", "ASIAKAS12345"), "");
    EXPECT_EQ(add("-55.50", "ASIAKAS1"), "");
    EXPECT_EQ(file("KASS2403.DAT"),
              monthlyAccountSaleRecord("ASIAKAS1", "    0.00", "03.03.2024", "07.03.2024") +
                  monthlyAccountSaleRecord("ASIAKAS1234", "    3.00", "07.03.2024", "07.03.2024"));
    // The key is compared case by case: another customer.
    EXPECT_EQ(add("1.00", "asiakas1"), "");
    EXPECT_EQ(file("KASS2403.DAT").size(), 3u * 106);

    // A new month starts a new file, where a negative first amount is accepted; March keeps its
    // three records.
    on(1, 4);
    EXPECT_EQ(add("-5.00", "ASIAKAS1"), "");
    EXPECT_EQ(file("KASS2404.DAT"),
              monthlyAccountSaleRecord("ASIAKAS1", "   -5.00", "01.04.2024", "01.04.2024"));
    EXPECT_EQ(file("KASS2403.DAT").size(), 3u * 106);
}

// A total the eight columns cannot hold is never written cut: the record stays and the message
// names the customer and the amount to carry by hand.
TEST_F(MonthlyAccountSales, ATotalOutOfRangeLeavesTheRecordAndSaysSo) {
    on(3);
    // ISO is left 0.99 below the upper limit, and PIENI sits exactly on the lower one.
    EXPECT_EQ(add("99999.00", "ISO"), "");
    EXPECT_EQ(add("-9999.99", "PIENI"), "");
    const std::string before = file("KASS2403.DAT");
    on(4);
    const std::string message = add("1.00", "ISO");
    EXPECT_THAT(message, HasSubstr("Asiakkaan ISO tilimyyntiä 1.00 ei lisätty"_w));
    EXPECT_THAT(message, HasSubstr("lisää summa 1.00 asiakkaan riville käsin"_w));
    // One cent further would make -10000.00, nine characters wide.
    EXPECT_THAT(add("-0.01", "PIENI"), HasSubstr("-0.01"));
    // A new customer's amount is checked too, and a refusal appends nothing.
    EXPECT_THAT(add("100000.00", "UUSI"), HasSubstr("UUSI"));
    EXPECT_EQ(file("KASS2403.DAT"), before);
    // The upper limit itself is still allowed: 99999.00 + 0.99 = 99999.99.
    EXPECT_EQ(add("0.99", "ISO"), "");
    EXPECT_EQ(file("KASS2403.DAT").substr(76, 8), "99999.99");
}

TEST_F(MonthlyAccountSales, AFileThatCannotBeWrittenIsLeftAsItWasAndReported) {
    on(3);
    EXPECT_EQ(add("1.00", "A1"), "");
    const std::string before = file("KASS2403.DAT");
    // A1 has a record and takes the rewriting path; A2 has none and takes the appending one. Both
    // must leave the old bytes.
    for (const char* customer : {"A1", "A2"}) {
        SCOPED_TRACE(customer);
        std::string message;
        {
            // The inner block ends this object's life before the file is read back.
            testing_support::FailingChange fails(1);
            message = add("2.00", customer);
        }
        EXPECT_THAT(message, HasSubstr(t.folder->file("KASS2403.DAT")));
        EXPECT_THAT(message, HasSubstr(customer));
        EXPECT_EQ(file("KASS2403.DAT"), before);
    }
    // The test never creates this folder; the failure must arrive as a message, not as an
    // exception.
    t->dataFolder = t.folder->path() + "puuttuu/";
    EXPECT_THAT(add("1.00", "A1"), HasSubstr("KASS2403.DAT"));
}

}  // namespace
}  // namespace dayclose
