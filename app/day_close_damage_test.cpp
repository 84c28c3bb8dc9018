// Random bytes in one field of one record of a day, each field the day close reads of each kind of
// record it settles: the close names that record, in its box, under the settlement's difference
// and in the bookkeeping list, and settles the rest of the day as if the record were not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/log_record.h"
#include "tests/support/day_close_machine.h"

namespace app {
namespace {

using day_close_testing::Lines;
using testing_support::readBytes;
using testing_support::TestTill;
using namespace platform::literals;

// The full settlement form, or the bookkeeping form with its account postings and settlement
// file; both with the bookkeeping list and its entry file.
class DayCloseDamage : public day_close_testing::DayCloseMachine,
                       public testing::WithParamInterface<bool> {
  protected:
    DayCloseDamage() {
        if (!bookkeepingForm()) set("Tilit", "TilitysTiedosto", "");
        set("Tilit", "Erittely", "3");
    }
    static bool bookkeepingForm() { return GetParam(); }
    void expectNamedAndTheRestSettled(const std::string& damaged, int32_t number, char type,
                                      int damagedSale);
};

// Cents as the settlement prints them, 50.00.
std::string cents(int64_t value) {
    const std::string digits = std::to_string(value / 100);
    const int64_t rest = value % 100;
    return digits + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The n-th record (from 1) of the type in the journal, and its number.
int32_t nthRecordOf(const std::vector<core::LogRecord>& records, char type, int n) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].recordType.view()[0] == type && --n == 0) return static_cast<int32_t>(i + 1);
    }
    return 0;
}

struct Field {
    const char* name;
    std::size_t offset;
    std::size_t length;
};
constexpr Field kTime{"time", 10, 8};
constexpr Field kStore{"store", 18, 2};
constexpr Field kTill{"till", 20, 2};
constexpr Field kKey{"key record", 25, 4};
constexpr Field kAttribute{"payment kind or VAT percent", 82, 2};

struct Case {
    char type;  // the record's type letter
    int sale;   // whose sale's record, 1 to 3
    Field field;
};

// The day of sellTheDay, in cents: a cash sale of 20.00, one of 10.00 on a customer's account and
// a cash sale of 30.00, each one sale line with its text and closing record.
constexpr int64_t kSaleValue[] = {2000, 1000, 3000};
constexpr bool kOnAccount[] = {false, true, false};

// The close of the day kept, its journal `damaged` in the field of record `number` (of the case's
// type and sale): that record is named in the box, under the cash settlement's difference and
// under the bookkeeping list's balance, and the day settled as if it were not there.
void DayCloseDamage::expectNamedAndTheRestSettled(const std::string& damaged, int32_t number,
                                                  char type, int damagedSale) {
    restore();
    testing_support::writeBytes(data() + "DALMO.004", damaged);
    TestTill till(home, "01");
    start(till);
    closeTheDay(till);

    EXPECT_TRUE(told(till, " HUOMAUTUS", ": " + std::to_string(number) + "."));
    const Lines settlement = printer.texts().back();
    const std::string named = " - vioittunut tapahtuma " + std::to_string(number);
    EXPECT_EQ(std::count(settlement.begin(), settlement.end(), named), 2);

    // The day without the record: a sale line's value leaves the product sales, a closing
    // record's payment the payments and its account sale the account sales.
    int64_t productSales = 0;
    int64_t accountSales = 0;
    int64_t cashPayments = 0;
    for (int sale = 1; sale <= 3; ++sale) {
        const int64_t value = kSaleValue[sale - 1];
        const bool lineLost = type == 'M' && damagedSale == sale;
        const bool closeLost = type == 'A' && damagedSale == sale;
        if (!lineLost) productSales += value;
        if (closeLost) continue;
        (kOnAccount[sale - 1] ? accountSales : cashPayments) += value;
    }
    EXPECT_EQ(amountOf(settlement, " Käteismaksut"_w), cents(cashPayments));
    if (bookkeepingForm()) {
        // The difference is no account's: neither among the postings nor in the file.
        const auto postings = std::find(settlement.begin(), settlement.end(),
                                        " KIRJANPITOON                  SUMMAT ");
        EXPECT_TRUE(std::none_of(postings, settlement.end(), [](const std::string& line) {
            return line.find("TÄSMÄYTYSERO"_w) != std::string::npos;
        }));
        EXPECT_EQ(readBytes(data() + "TILITYS.DAT").find("TÄSMÄYTYSERO"_w), std::string::npos);
    } else {
        EXPECT_EQ(amountOf(settlement, " Käteismyynti"_w), cents(productSales - accountSales));
    }
    // The list's balance goes to no account: not to the roundings and not into the entry file,
    // which holds the rows of the list that are entries.
    EXPECT_EQ(amountOf(settlement, " Per  Penninpyöristys"_w), "-");
    EXPECT_EQ(amountOf(settlement, " An   Penninpyöristys"_w), "-");
    const auto entryRows = std::count_if(
        settlement.begin(), settlement.end(),
        [](const auto& line) { return line.starts_with(" Per  ") || line.starts_with(" An   "); });
    const std::string entryFile = readBytes(data() + "AdeEko.txt");
    EXPECT_EQ(entryFile.find("Penninpyöristys"_w), std::string::npos);
    EXPECT_EQ(std::count(entryFile.begin(), entryFile.end(), '\n'), entryRows);
}

// The journal with the field of record `number` set to `bytes`.
std::string withField(std::string journal, int32_t number, const Field& field,
                      const std::string& bytes) {
    journal.replace(static_cast<std::size_t>(number - 1) * 104 + field.offset, field.length, bytes);
    return journal;
}

TEST_P(DayCloseDamage, ARecordWithRandomBytesInAFieldIsNamedAndTheRestOfTheDaySettled) {
    sellTheDay();
    keep();
    const std::string journal = readBytes(data() + "DALMO.004");
    const auto records = testing_support::recordsOf<core::LogRecord>(journal);

    std::vector<Case> cases;
    for (int sale = 1; sale <= 3; ++sale) {
        for (const Field& field : {kTime, kStore, kTill, kKey, kAttribute}) {
            cases.push_back({'M', sale, field});
            cases.push_back({'A', sale, field});
        }
    }
    // The sale on account has no reference, so no text record.
    for (const int sale : {1, 3}) {
        for (const Field& field : {kTime, kStore, kTill}) cases.push_back({'T', sale, field});
    }
    std::mt19937 random(138);
    for (const Case& c : cases) {
        const int32_t number =
            nthRecordOf(records, c.type, c.type == 'T' ? (c.sale + 1) / 2 : c.sale);
        SCOPED_TRACE(std::string(1, c.type) + " of sale " + std::to_string(c.sale) + ", " +
                     c.field.name + ", record " + std::to_string(number));
        ASSERT_GT(number, 0);
        std::string damaged = journal;
        for (std::size_t i = 0; i < c.field.length; ++i) {
            // Never the byte that stood there: the field is changed in every byte.
            char& byte = damaged[static_cast<std::size_t>(number - 1) * 104 + c.field.offset + i];
            byte = static_cast<char>(static_cast<unsigned char>(byte) + 1 + random() % 255);
        }
        expectNamedAndTheRestSettled(damaged, number, c.type, c.sale);
    }
}

// The third sale is till 03's, settled with this till's (the close takes every till's sales): its
// store is the data set's and till 03 has its lock file in the data folder, so the whole day is
// settled. A store or till id that the data set does not know, however well it reads, names the
// record as random bytes do.
TEST_P(DayCloseDamage, AnotherTillsRecordOfAStoreOrTillTheDataSetDoesNotKnowIsNamed) {
    set("Asiakas", "PäätäMyynti"_w, "Yhteen");
    sellTheDay();
    std::string journal = readBytes(data() + "DALMO.004");
    const auto records = testing_support::recordsOf<core::LogRecord>(journal);
    const std::vector<std::pair<char, int32_t>> thirdSale = {{'M', nthRecordOf(records, 'M', 3)},
                                                             {'T', nthRecordOf(records, 'T', 2)},
                                                             {'A', nthRecordOf(records, 'A', 3)}};
    for (const auto& [type, number] : thirdSale) {
        ASSERT_GT(number, 0) << type;
        journal = withField(journal, number, kTill, "03");
    }
    testing_support::writeBytes(data() + "DALMO.004", journal);
    testing_support::writeBytes(data() + "DALMO.03H", "");
    keep();

    {
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        const Lines settlement = printer.texts().back();
        EXPECT_TRUE(std::none_of(settlement.begin(), settlement.end(), [](const auto& line) {
            return line.starts_with(" - vioittunut tapahtuma ");
        }));
        EXPECT_EQ(amountOf(settlement, " Käteismaksut"_w), cents(kSaleValue[0] + kSaleValue[2]));
    }
    for (const auto& [type, number] : thirdSale) {
        for (const auto& [field, bytes] : {std::pair{kStore, "77"}, std::pair{kStore, "1 "},
                                           std::pair{kTill, "09"}, std::pair{kTill, "3 "}}) {
            SCOPED_TRACE(std::string(1, type) + " of till 03, " + field.name + " \"" + bytes +
                         "\", record " + std::to_string(number));
            expectNamedAndTheRestSettled(withField(journal, number, field, bytes), number, type, 3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, DayCloseDamage, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BookkeepingForm" : "FullForm");
                         });

}  // namespace
}  // namespace app
