/*
 * Checks the totalling by key from the first line added to the rows read back. A test puts a line
 * or product into the engine state, adds it under a key, reads the keys back through
 * readAggregateEntry and compares records, run totals and, in places, the bytes of the two work
 * files. The files show a run only once it has been read back, so readBack comes before indexFile
 * or dataFile. State lives in the till's reportEngine and carries over from one add to the next,
 * so a test that loops over cases resets the run for each.
 */
#include "reports/engine/aggregation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/index_entry.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "tests/support/key_info_groups.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using platform::Currency;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using testing_support::writeBytes;

// Amounts hold four decimals, so money(16.129) is 161,290 raw units and compares exactly with a
// sum rounded to the same four places.
Currency money(double value) {
    return Currency::fromDouble(value);
}

// Pads a short key with blanks to the 13 characters of the key field, so that "A" can be compared
// with the text read back from a record.
std::string key13(const std::string& key) {
    return platform::FixedString<13>(key).str();
}

// googletest builds the fixture anew for each test, so no totals pass from one test to another;
// within a test they do, until resetReportRun.
class Aggregation : public testing::Test {
  protected:
    void SetUp() override { resetReportRun(*t); }

    // The line itself, not a copy: addToAggregate reads its amounts from here, so a test may
    // change single fields after setLine.
    core::LogRecord& line() { return t->reportEngine.journalLogRecord; }
    void setLine(const std::string& voucher, double list, double price, double quantity,
                 double purchase, int16_t vat) {
        // Clears the whole line first, so that fields without a parameter, such as amount4, keep
        // nothing from the case before.
        line() = {};
        line().setType(core::LogRecordType::SaleLine);
        line().voucherNumber = voucher;
        line().amount1 = money(list);
        line().amount2 = money(price);
        line().amount3 = money(quantity);
        line().amount5 = money(purchase);
        line().attribute = vat;
    }
    // Every key in index order as DALMOtuo.key holds it after the read back, with its record.
    std::vector<std::pair<core::IndexEntryRecord, AggregateRecord>> readBack() {
        std::vector<std::pair<core::IndexEntryRecord, AggregateRecord>> rows;
        // Each read overwrites the same two members of the engine state, hence the copy into rows
        // before the next one. The loop ends at the first position beyond the last key, so an
        // empty run gives no rows.
        for (int32_t i = 1; readAggregateEntry(*t, i); ++i) {
            rows.emplace_back(t->reportEngine.aggregateKeyEntry, t->reportEngine.currentAggregate);
        }
        return rows;
    }
    // The whole index file in file order, read past the engine's memory; current only after
    // readBack.
    std::vector<core::IndexEntryRecord> indexFile() {
        return recordsOf<core::IndexEntryRecord>(readBytes(t.folder->file("DALMOtuo.key")));
    }
    // The whole data file; record number n of an index entry stands at position n - 1 here.
    std::vector<AggregateRecord> dataFile() {
        return recordsOf<AggregateRecord>(readBytes(t.folder->file("DALMOtuo.tmp")));
    }

    TestTill t;
};

// Pins the byte layout of a record on disk: 13 bytes of key, two counts of 4 bytes and eleven
// amounts of 8, which makes 109. A field moved, added or resized fails here.
TEST(AggregateRecordLayout, FieldsStandAtTheirOffsets) {
    std::string bytes = "KEY-1        ";
    const auto appendInt = [&](int64_t value, int size) {
        // Lowest byte first. The mask keeps one byte of a negative value too, so -7 becomes F9 FF
        // FF FF.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    appendInt(3, 4);   // voucherCount at 13
    appendInt(-7, 4);  // rowCount at 17
    // Each amount gets a value that names its place, 40,004 for the fourth, so that two fields
    // swapped would show. The amounts start at offset 21, and the eleventh, purchasePrice, stands
    // at 101.
    for (int64_t field = 1; field <= 11; ++field) appendInt(field * 10'000 + field, 8);
    ASSERT_EQ(bytes.size(), AggregateRecord::kSize);
    const auto record = platform::decodeRecord<AggregateRecord>(bytes);
    EXPECT_EQ(record.aggregateKey.str(), "KEY-1        ");
    EXPECT_EQ(record.voucherCount, 3);
    EXPECT_EQ(record.rowCount, -7);
    EXPECT_EQ(record.quantity.raw(), 10'001);
    EXPECT_EQ(record.netValue.raw(), 20'002);
    EXPECT_EQ(record.costedQuantity.raw(), 40'004);
    EXPECT_EQ(record.grossValue.raw(), 70'007);
    EXPECT_EQ(record.purchasePrice.raw(), 110'011);
    // Encoding must give back the very bytes decoded, which also covers the amounts not checked
    // one by one above.
    EXPECT_EQ(bytesOf(record), bytes);
}

// Records are numbered as their keys first appear, while the index sorts the keys; the two orders
// are checked against each other through the record numbers.
TEST_F(Aggregation, IndexStaysAscendingWithRecordsInOrderOfFirstAppearance) {
    struct Case {
        std::vector<std::string> keys;
        // For each key in ascending order, the number of its record. C, B, A gives 3, 2, 1: A
        // sorts first but was added third.
        std::vector<int32_t> recordsInKeyOrder;
    };
    // A key that comes again gets no second record: B, A, B, C, A ends with three. The last two
    // cases differ only from the tenth and from the thirteenth character on, so a comparison that
    // stopped early would leave them in the wrong order.
    const std::vector<Case> cases = {
        {{"A"}, {1}},
        {{"C", "B", "A"}, {3, 2, 1}},
        {{"B", "A", "C"}, {2, 1, 3}},
        {{"B", "A", "B", "C", "A"}, {2, 1, 3}},
        // Byte order: digits, then upper case, then Windows-1252 letters above 127.
        {{"\xC4"
          "A",
          "Z", "0001"},
         {3, 2, 1}},
        // Keys alike in their first eight characters order by the rest, the last one included.
        {{"123456789\xC4", "1234567890", "123456789A"}, {2, 3, 1}},
        {{"ABCDEFGHIJKLZ", "ABCDEFGHIJKLM"}, {2, 1}},
    };
    for (const Case& c : cases) {
        // Empties the index of the case before; its keys would otherwise be counted among this
        // one's.
        resetReportRun(*t);
        for (const std::string& key : c.keys) {
            setLine("000001", 0, 1, 1, 0, 0);
            addToAggregate(*t, key, 1, {});
        }
        const auto rows = readBack();
        const auto entries = indexFile();
        ASSERT_EQ(rows.size(), c.recordsInKeyOrder.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(entries[i].recordNumber, c.recordsInKeyOrder[i]) << i;
            EXPECT_EQ(entries[i].flag.str(), " ");
            if (i > 0) {
                // Strictly less, so a key standing twice in the index fails as well as one out of
                // order.
                EXPECT_LT(entries[i - 1].key, entries[i].key);
            }
            // Follows the index entry to its record on disk, while the next check covers the
            // record handed out by the read back.
            EXPECT_EQ(dataFile()[entries[i].recordNumber - 1].aggregateKey, entries[i].key);
            EXPECT_EQ(rows[i].second.aggregateKey, entries[i].key);
        }
        closeAggregateFiles(*t);
    }
}

// Starts with five records and five index entries already on disk, the entries all pointing "A" at
// record 4 with its 99 rows. A run that trusted them would add to the old totals or list "A"
// several times.
TEST_F(Aggregation, FilesLeftByAnInterruptedRunDoNoHarm) {
    AggregateRecord junk;
    junk.aggregateKey = "A";
    junk.rowCount = 99;
    junk.grossValue = money(1000);
    core::IndexEntryRecord stale;
    stale.key = "A";
    stale.recordNumber = 4;
    std::string data, index;
    for (int i = 0; i < 5; ++i) {
        data += bytesOf(junk);
        index += bytesOf(stale);
    }
    writeBytes(t.folder->file("DALMOtuo.tmp"), data);
    writeBytes(t.folder->file("DALMOtuo.key"), index);

    // "A" is added second, so it must get record 2 and not the 4 of the old index, and its value
    // is 2 x 3 = 6 without the old 1000.
    for (const char* key : {"B", "A"}) {
        setLine("000001", 0, 2, 3, 0, 0);
        addToAggregate(*t, key, 1, {});
    }
    const auto rows = readBack();
    // Two rows only: the read back ends at the keys of this run, though the files held five
    // entries when it began.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first.key.str(), key13("A"));
    EXPECT_EQ(rows[0].first.recordNumber, 2);
    EXPECT_EQ(rows[0].second.rowCount, 1);
    EXPECT_EQ(rows[0].second.grossValue, money(6));
    EXPECT_EQ(indexFile()[1].key.str(), key13("B"));
    closeAggregateFiles(*t);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.tmp")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.key")));
}

// Takes seven lines through four keys and follows each value into the key's record, the run's
// totals and the printed totals. The three vouchers are shared between keys, so that the rule of
// counting a voucher once shows.
TEST_F(Aggregation, AddsLineValuesAndCountsEachVoucherOnceOnItsFirstKey) {
    // Pending values go to the next line added, whichever its key, and must be zero after it;
    // otherwise the second line would add the 7 again.
    t->reportEngine.pendingStockValue = money(7);
    t->reportEngine.pendingPurchaseQuantity = money(2);
    t->reportEngine.pendingPurchasePrice = money(1.5);
    setLine("000001", 12, 10, 2, 6, 24);
    addToAggregate(*t, "K1", 1, money(1.5));
    EXPECT_EQ(t->reportEngine.pendingStockValue, Currency{});
    EXPECT_EQ(t->reportEngine.pendingPurchaseQuantity, Currency{});
    EXPECT_EQ(t->reportEngine.pendingPurchasePrice, Currency{});
    // Weight 0, no purchase price: values, but no row, no quantity and nothing costed.
    setLine("000001", 0, 5, 3, 0, 0);
    addToAggregate(*t, "K1", 0, {});
    // Voucher 000001 was already counted on K1, so this line gives K2 a row but no voucher.
    setLine("000001", 0, 1, 1, 0, 0);
    addToAggregate(*t, "K2", 1, {});
    setLine("000002", 0, 1, 1, 0, 0);
    addToAggregate(*t, "K2", 1, {});
    // Damaged VAT percents keep the gross value; a net halfway between two units goes to the
    // even one.
    setLine("000003", 0, 4, 1, 0, -100);
    addToAggregate(*t, "K3", 1, {});
    setLine("000003", 0, 4, 1, 0, -150);
    addToAggregate(*t, "K3", 1, {});
    // 1.0004 / 1.6 is 0.62525, halfway between 6,252 and 6,253 raw units, and the even one is
    // held. The voucher was counted on K3, so K4 has none.
    setLine("000003", 0, 1.0004, 1, 0, 60);
    addToAggregate(*t, "K4", 1, {});

    const auto rows = readBack();
    ASSERT_EQ(rows.size(), 4u);
    const AggregateRecord& k1 = rows[0].second;
    EXPECT_EQ(k1.voucherCount, 1);
    EXPECT_EQ(k1.rowCount, 1);
    EXPECT_EQ(k1.quantity, money(2));
    // The first line is 10 x 2 = 20 with 24% VAT, so 20 / 1.24 = 16.1290; the second adds 5 x 3 =
    // 15 at 0%.
    EXPECT_EQ(k1.netValue, money(16.129 + 15));
    // Only the line with a purchase price is costed, so the second line's 15 stays out here and
    // its 3 pieces stay out of costedQuantity.
    EXPECT_EQ(k1.costedNetValue, money(16.129));
    EXPECT_EQ(k1.costedQuantity, money(2));
    EXPECT_EQ(k1.costValue, money(12));
    EXPECT_EQ(k1.listValue, money(24));
    EXPECT_EQ(k1.grossValue, money(35));
    EXPECT_EQ(k1.extraValue, money(1.5));
    EXPECT_EQ(k1.stockValue, money(7));
    EXPECT_EQ(k1.purchaseQuantity, money(2));
    EXPECT_EQ(k1.purchasePrice, money(1.5));
    EXPECT_EQ(rows[1].second.voucherCount, 1);  // only voucher 000002
    EXPECT_EQ(rows[1].second.rowCount, 2);
    // A percent of -100 would divide by 0 and one of -150 by -0.5; each line keeps its gross 4
    // instead, which makes 8.
    EXPECT_EQ(rows[2].second.netValue, money(8));
    EXPECT_EQ(rows[3].second.netValue.raw(), 6'252);

    // The run's totals take the values as lines are added but leave the counts and the costed
    // quantity at zero; those are summed for the printed rows only.
    const AggregateRecord& totals = t->reportEngine.aggregateTotals;
    EXPECT_EQ(totals.voucherCount, 0);
    EXPECT_EQ(totals.rowCount, 0);
    EXPECT_EQ(totals.costedQuantity, Currency{});
    // One term for each key. K1 has 2 and not 5, as its second line had weight 0.
    EXPECT_EQ(totals.quantity, money(2 + 2 + 2 + 1));
    EXPECT_EQ(totals.netValue, money(31.129 + 2 + 8) + Currency::fromRaw(6'252));
    EXPECT_EQ(totals.grossValue, money(35 + 2 + 8 + 1.0004));
    EXPECT_EQ(totals.stockValue, money(7));
    EXPECT_EQ(totals.extraValue, money(1.5));

    // Stands in for writing the rows: addToPrintedTotals takes its figures from currentAggregate,
    // so the record has to be put there first.
    for (const auto& row : rows) {
        t->reportEngine.currentAggregate = row.second;
        addToPrintedTotals(*t);
    }
    const AggregateRecord& printed = t->reportEngine.printedTotals;
    // One voucher each for K1, K2 and K3; the rows are 1 + 2 + 2 + 1 = 6.
    EXPECT_EQ(printed.voucherCount, 3);
    EXPECT_EQ(printed.rowCount, 6);
    EXPECT_EQ(printed.costedQuantity, money(2));
    EXPECT_EQ(printed.grossValue, totals.grossValue);
    // Extra and stock values are not carried into printedTotals, although the run's totals hold
    // 1.5 and 7 for them.
    EXPECT_EQ(printed.extraValue, Currency{});
    EXPECT_EQ(printed.stockValue, Currency{});
}

// Both runs use voucher 000001. The memory of the voucher last counted must go with the reset, or
// the second run would count none.
TEST_F(Aggregation, ARunRepeatedCountsItsVoucherEachTime) {
    for (int run = 1; run <= 2; ++run) {
        resetReportRun(*t);
        setLine("000001", 0, 1, 1, 0, 0);
        addToAggregate(*t, "K", 1, {});
        // The same voucher on a second line adds a row only, so the run ends with one voucher and
        // two rows.
        addToAggregate(*t, "K", 1, {});
        ASSERT_TRUE(readAggregateEntry(*t, 1));
        EXPECT_EQ(t->reportEngine.currentAggregate.voucherCount, 1) << "run " << run;
        EXPECT_EQ(t->reportEngine.currentAggregate.rowCount, 2) << "run " << run;
        EXPECT_FALSE(readAggregateEntry(*t, 2));
        closeAggregateFiles(*t);
    }
}

// Each record type moves its value into fields of its own, and the fields carry other meanings
// here than in a sales total, so every case names the one it checks.
TEST_F(Aggregation, StockFlowsAreValuedAtTheSalesPriceByRecordType) {
    struct Case {
        char type;
        const char* field;
        // A pointer to the member, so that one loop can read the same field from the row and from
        // the run's totals.
        Currency AggregateRecord::*value;
        double expected;
    };
    // Quantity 3, stock before 1, unit price 4; sales price 10, stock 6.
    const std::vector<Case> cases = {
        {'I', "net", &AggregateRecord::netValue, 20},
        {'H', "cost", &AggregateRecord::costValue, 30},
        {'h', "cost", &AggregateRecord::costValue, 30},
        {'M', "costed net", &AggregateRecord::costedNetValue, 12},
        {'m', "list", &AggregateRecord::listValue, 30},
        {'Z', "gross", &AggregateRecord::grossValue, 60},
        {'A', "gross", &AggregateRecord::grossValue, 0},
        {'N', "net", &AggregateRecord::netValue, 0},
    };
    for (const Case& c : cases) {
        resetReportRun(*t);
        // The 24% VAT is there to show that it is not taken out: the sale stays 12.
        setLine("000009", 0, 4, 3, 0, 24);
        // Replaces the sale type that setLine has just put in.
        line().recordType = std::string(1, c.type);
        line().amount4 = money(1);
        t->reportEngine.journalProduct.salesPrice = money(10);
        t->reportEngine.journalProduct.stockQuantity = money(6);
        addToAggregateByRecordType(*t, "K");
        // The key is there even for a type that adds no value, so the read succeeds in every case.
        ASSERT_TRUE(readAggregateEntry(*t, 1)) << c.type;
        const AggregateRecord& row = t->reportEngine.currentAggregate;
        EXPECT_EQ(row.*c.value, money(c.expected)) << c.type << " " << c.field;
        EXPECT_EQ(t->reportEngine.aggregateTotals.*c.value, money(c.expected)) << c.type;
        // A flow adds values only; voucher, row and quantity stay at zero although the line has
        // all it takes to count them.
        EXPECT_EQ(row.voucherCount, 0) << c.type;
        EXPECT_EQ(row.rowCount, 0) << c.type;
        EXPECT_EQ(row.quantity, Currency{}) << c.type;
        closeAggregateFiles(*t);
    }
}

// Each report number decides both the key and where the stock goes: to quantity, extraValue or
// stockValue, as pieces or valued at the average price.
TEST_F(Aggregation, ProductsTotalUnderTheKeyTheirReportNumberNames) {
    // Supplier 12 belongs to supplier group 77.
    testing_support::openDataSetWithKeyGroups(t, 12, {{12, 77}});

    struct Case {
        int16_t report;
        std::string code;
        double stock;
        int32_t alertLimit;
        std::string key;  // empty: nothing added
        double quantity, extra, stockValue;
    };
    // Stock 5 at average price 2 shows as 10 where it is valued and as 5 where it is counted in
    // pieces. Report 127 keys by what follows the dash, "**" when nothing does; 93 turns AB-1234
    // into AB34=12, with the last two digits ahead of the two before them. No stock adds nothing
    // unless an alert limit is set, and report 5 has no key of its own.
    const std::vector<Case> cases = {
        {27, "AB-1234", 5, 0, "0000000000012", 10, 0, 0},
        {28, "AB-1234", 5, 0, "0000000000003", 10, 0, 0},
        {29, "AB-1234", 5, 0, "0000000000004", 10, 0, 0},
        {30, "AB-1234", 5, 0, "AB-1234", 10, 0, 0},
        {42, "AB-1234", 5, 0, "0000000000012", 0, 0, 0},
        {108, "AB-1234", 5, 0, "0000000000012", 0, 5, 0},
        {109, "AB-1234", 5, 0, "0000000000077", 0, 5, 0},
        {112, "AB-1234", 5, 0, "AB-1234", 0, 5, 0},
        {117, "AB-1234", 5, 0, "0000000000077", 0, 10, 0},
        {120, "AB-1234", 5, 0, "AB-1234", 0, 10, 0},
        {127, "AB-1234", 5, 0, "1234", 0, 5, 10},
        {127, "AB-", 5, 0, "**", 0, 5, 10},
        {127, "AB", 5, 0, "**", 0, 5, 10},
        {93, "AB-1234", 5, 0, "AB34=12", 0, 0, 0},
        {30, "AB-1234", 0, 0, "", 0, 0, 0},
        {30, "AB-1234", 0, 2, "AB-1234", 0, 0, 0},
        {5, "AB-1234", 5, 0, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        resetReportRun(*t);
        products::ProductRecord& product = t->reportEngine.journalProduct;
        product = {};
        product.code = c.code;
        product.supplierKeyRecord = 12;
        product.groupKeyRecord = 3;
        product.classKeyRecord = 4;
        product.stockQuantity = money(c.stock);
        product.alertLimit = c.alertLimit;
        product.averagePrice = money(2);
        // Leftover line amounts: had they been added with the product, grossValue and listValue
        // would be 81.
        setLine("000001", 9, 9, 9, 9, 0);
        aggregateByReportKey(*t, c.report);
        const std::string label = std::to_string(c.report) + " " + c.code;
        if (c.key.empty()) {
            EXPECT_EQ(t->reportEngine.aggregateKeyCount(), 0) << label;
            continue;
        }
        ASSERT_TRUE(readAggregateEntry(*t, 1)) << label;
        const AggregateRecord& row = t->reportEngine.currentAggregate;
        EXPECT_EQ(row.aggregateKey.str(), key13(c.key)) << label;
        // One row for each product, also where all its values are zero, as for report 42 or for
        // the product with only an alert limit.
        EXPECT_EQ(row.rowCount, 1) << label;
        EXPECT_EQ(row.quantity, money(c.quantity)) << label;
        EXPECT_EQ(row.extraValue, money(c.extra)) << label;
        EXPECT_EQ(row.stockValue, money(c.stockValue)) << label;
        // The line's prices were cleared before the product was added.
        EXPECT_EQ(row.grossValue, Currency{}) << label;
        EXPECT_EQ(row.listValue, Currency{}) << label;
        closeAggregateFiles(*t);
    }
}

// Random lines under random keys, against totals kept in a map.
TEST_F(Aggregation, FilesAgreeWithAModelOfRandomLines) {
    // A fixed seed, so a failure comes back the same on the next run.
    std::mt19937 random(31);
    std::vector<std::string> keys;
    // Digits, both cases, letters above 127, blank and dash, so that random keys try the byte
    // order across the whole range.
    const std::string letters = "0123456789AZaz\xC4\xD6 -";
    for (int i = 0; i < 60; ++i) {
        std::string key;
        const int length = 1 + static_cast<int>(random() % 13);
        for (int j = 0; j < length; ++j) key += letters[random() % letters.size()];
        // Padded at once, so that two texts differing only in trailing blanks are one key in the
        // model as in the files.
        keys.push_back(key13(key));
    }
    struct Model {
        int32_t firstSeen = 0;
        int32_t vouchers = 0;
        int32_t rows = 0;
        Currency quantity, net, gross, cost;
    };
    // std::string compares its characters as unsigned bytes, so the map walks its keys in the
    // order the index must have, with \xC4 after z.
    std::map<std::string, Model> model;
    std::string lastVoucher;
    for (int i = 0; i < 1500; ++i) {
        const std::string& key = keys[random() % keys.size()];
        // Three lines in a row share a voucher, mostly under different keys, and only the first of
        // them may count it.
        const std::string voucher = std::to_string(100000 + i / 3);
        const auto weight = static_cast<int16_t>(random() % 3);
        // Quantities run from -2 to 4, so returns are covered. The cast comes before the
        // subtraction because the generator's numbers are unsigned and 0 - 2 would wrap.
        setLine(voucher, 0, (random() % 10000) / 100.0, static_cast<int>(random() % 7) - 2,
                (random() % 500) / 100.0, static_cast<int16_t>(random() % 3 * 12));
        addToAggregate(*t, key, weight, {});
        // The model works from the amounts as the line holds them, already rounded to four
        // decimals, so both sides start from equal figures.
        const core::LogRecord& l = line();
        Model& m = model[key];
        // model[key] has just inserted the key, so the size already includes it: the first key
        // gets 1, the number of its record.
        if (m.firstSeen == 0) m.firstSeen = static_cast<int32_t>(model.size());
        if (voucher != lastVoucher) ++m.vouchers;
        lastVoucher = voucher;
        m.rows += weight;
        // Multiplies the raw units by the weight; weight 0 adds no quantity, while the values
        // below are added whatever the weight.
        m.quantity += Currency::fromRaw(l.amount3.raw() * weight);
        const Currency gross = l.amount2 * l.amount3;
        m.gross += gross;
        // Rounded line by line, as the engine does; a net taken once from the summed gross could
        // differ in the last decimal.
        m.net += Currency::fromDoubleHalfEven(gross.toDouble() / (1 + l.attribute / 100.0));
        m.cost += l.amount5 * l.amount3;
    }
    const auto rows = readBack();
    // Checked before the walk below, which steps through the map beside the rows and would
    // otherwise run past its end.
    ASSERT_EQ(rows.size(), model.size());
    auto expected = model.begin();
    for (const auto& [entry, record] : rows) {
        ASSERT_EQ(entry.key.str(), expected->first);
        const Model& m = expected->second;
        EXPECT_EQ(entry.recordNumber, m.firstSeen);
        EXPECT_EQ(record.aggregateKey, entry.key);
        EXPECT_EQ(record.voucherCount, m.vouchers);
        EXPECT_EQ(record.rowCount, m.rows);
        EXPECT_EQ(record.quantity, m.quantity);
        EXPECT_EQ(record.netValue, m.net);
        EXPECT_EQ(record.grossValue, m.gross);
        EXPECT_EQ(record.costValue, m.cost);
        ++expected;
    }
    const auto entries = indexFile();
    ASSERT_EQ(entries.size(), model.size());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_LT(entries[i - 1].key, entries[i].key);
    }
}

}  // namespace
}  // namespace reports::engine
