/*
 * Runs the lookup of a spare-part code and the import behind it on real files in a temporary
 * folder. Every test starts from a register holding one product and a supplier's list of seven
 * parts, then reads the DALMO files back from disk. A lookup that must write nothing is checked by
 * comparing the bytes of those files before and after it; one that writes is checked record by
 * record, with the time taken from a clock the test sets. The last test stops the work at each
 * change to the files and asks whether the next start finds a whole register.
 */
#include "products/spare_part_price_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "products/spare_part_import.h"
#include "tests/support/fresh_start.h"
#include "tests/support/item_events.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/price_list_files.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::bytesOf;
using testing_support::numberedPrompt;
using testing_support::PriceListPart;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// The two moments differ so that a stamp in a record tells which sale wrote it. Both are exact in
// binary, so they can be compared without a tolerance.
constexpr double kSaleTime = 45'300.5;
constexpr double kLaterSaleTime = 45'320.25;

// Seven parts; part 12345 is the seventh, so that its index entry names record 6 from 0.
const std::vector<PriceListPart> kParts = {
    {30000, "SUODIN", 'B', 20},     {11111, "HIHNA", 'A', 45.5f}, {50000, "KAHVA", 'C', 3},
    {12000, "TULPPA", 'A', 7},      {99000, "LAMPPU", 'D', 2},    {20000, "PUTKI", 'B', 14},
    {12345, "JARRUPALA", 'A', 100},
};

// A data set of store 01 at till 01 with the supplier's price list in a folder of its own, named
// by "Data" of section "Zovi", and the addition "Hintalisä" 10 %.
class SparePartList : public testing::Test {
  protected:
    // The product "1001" takes record 1, so the first part imported becomes record 2 of the
    // product file; the tests count on that number.
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        data.addProduct(testing_support::sampleProduct("1001", "TEE"));
        t.clock->set(kSaleTime);
        testing_support::writePriceList(folder, kParts);
        t->registry.set("Zovi", "Data", folder);
        t->registry.set("Zovi", "Hintalisä"_w, "10");
    }

    std::string file(const std::string& name) { return readBytes(t->dataFolder + name); }
    // The register's files, which a lookup that fails must leave as they were.
    std::string registerBytes() {
        std::string bytes;
        for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                                 "DALMO.005", "DALMO.006", "DALMO.014"}) {
            // The bar after each file keeps the boundaries in the comparison: bytes that moved
            // from the end of one file to the start of the next would otherwise give the same
            // text.
            bytes += file(name) + "|";
        }
        return bytes;
    }
    // Decoded from disk at each call, so a vector taken before a lookup keeps the earlier state to
    // compare with.
    std::vector<ProductRecord> products() { return recordsOf<ProductRecord>(file("DALMO.002")); }
    std::vector<core::LogRecord> journal() { return recordsOf<core::LogRecord>(file("DALMO.004")); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    // The key is its type letter followed by its name, as in "RZOVI VARAOSAT". The search leaves
    // the entry it found in the till's keyProbe, so the record number is taken before another
    // search can replace it. 0 stands for a key that does not exist.
    int32_t keyOf(const std::string& key) {
        const int32_t position = core::findKeyIndexPosition(*t, key);
        return position > 0 ? t->keyProbe.recordNumber : 0;
    }
    core::KeyRecord storedKey(int32_t recordNumber) {
        // Record numbers count from 1 and the vector from 0. Number 0 from keyOf would wrap to a
        // huge index, on which at() throws instead of reading outside the vector.
        return recordsOf<core::KeyRecord>(file("DALMO.005"))
            .at(static_cast<std::size_t>(recordNumber - 1));
    }
    // The price list written again with part 12345 as given.
    void relist(const PriceListPart& part) {
        // Part 12345 is the last of kParts and is replaced in place, so its list record keeps its
        // position and the other six parts stay as they were.
        std::vector<PriceListPart> parts = kParts;
        parts.back() = part;
        testing_support::writePriceList(folder, parts);
    }

    // The order of these members matters: data and folder are initialised from t, so t has to be
    // declared before them.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    std::string folder = t.folder->subfolder("zovi");
};

TEST_F(SparePartList, APartFoundBecomesTheProductItsListRecordDescribes) {
    const std::size_t journalBefore = journal().size();
    EXPECT_EQ(lookUpSparePartCode(*t, "§12345"_w), "O-12345");
    EXPECT_TRUE(t.boxes.shown().empty());

    const std::vector<core::LogRecord> events = journal();
    const int32_t group = keyOf("RZOVI VARAOSAT");
    const int32_t partClass = keyOf("SVARAOSALUOKKA A");
    const int32_t supplier = keyOf("HZOVI");
    ASSERT_GT(group, 0);
    ASSERT_GT(partClass, 0);
    ASSERT_GT(supplier, 0);
    // Three keys created ("B" each), then the product's "P".
    ASSERT_EQ(events.size(), journalBefore + 4);
    EXPECT_EQ(bytesOf(events.back()), bytesOf(testing_support::itemEvent(
                                          core::LogRecordType::ItemCreated, "O-12345", kSaleTime)));

    // Fields not named here keep the defaults of a new record. As the whole record is compared
    // byte by byte further down, a field the import should have left alone is checked as well.
    ProductRecord expected;
    expected.code = "O-12345";
    expected.name = "JARRUPALA";
    expected.unit = "KPL";
    expected.groupKeyRecord = group;
    expected.classKeyRecord = partClass;
    expected.salesPrice = Currency::fromRaw(1'342'000);  // 100 x 1.1 x 1.22
    expected.vatPercent = 22;
    expected.stockMode = "E";
    expected.supplierKeyRecord = supplier;
    expected.inventoryDate = kSaleTime;
    expected.validFrom = kSaleTime;
    expected.lastTouchedAt = kSaleTime;
    expected.storeId = "01";
    expected.recordedBy = "SYS";
    // The "P" event is the last one written and journal records count from 1, so the number of
    // events is also its record number.
    expected.lastLogRecord = static_cast<int32_t>(events.size());
    const std::vector<ProductRecord> stored = products();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(bytesOf(stored[1]), bytesOf(expected));
    // A product made for the first time has no earlier version, so nothing may have gone to the
    // version file.
    EXPECT_EQ(file("DALMO.003"), "");

    const auto index = recordsOf<core::IndexEntryRecord>(file("DALMO.001"));
    ASSERT_EQ(index.size(), 2u);
    // The index is in code order and "1001" sorts before "O-12345", which puts the new part
    // second.
    EXPECT_EQ(index[1].key.trimmed(), "O-12345");
    EXPECT_EQ(index[1].recordNumber, 2);
    // "O-12345" has 7 characters and "1001" has 4, so the import has to raise the longest code
    // length in the control record.
    EXPECT_EQ(recordsOf<core::ControlRecord>(file("DALMO.000")).at(0).longestCodeLength, 7);
    EXPECT_EQ(core::keyName(*t, group), "ZOVI VARAOSAT");
}

TEST_F(SparePartList, ACodeTheListDoesNotGiveShows138AndWritesNothing) {
    struct Case {
        std::string code;
        std::string result;  // the code field afterwards
        bool refused;        // message 138
        std::string note;
    };
    // In part order the index reads 11111, 12000, 12345, 20000, 30000, 50000, 99000. The cases
    // take both ends, a number just after an entry (12346) and numbers outside the range, where a
    // bisection with a wrong bound would miss a part or read past the records.
    const std::vector<Case> cases = {
        {"§11111"_w, "O-11111", false, "the first part of the index"},
        {"§99000"_w, "O-99000", false, "the last part of the index"},
        {"§ 12000"_w, "O-12000", false, "blanks before the number"},
        {"§12346"_w, "", true, "a part between two of the index"},
        {"§1"_w, "", true, "a part before the first"},
        {"§99999"_w, "", true, "a part after the last"},
        {"§ABC"_w, "", true, "no number"},
        {"§0"_w, "", true, "part 0"},
        {"§-12345"_w, "", true, "a negative part"},
        // 12345 + 2^32: cut to 32 bits it would be part 12345.
        {"§4294979641"_w, "", true, "a part beyond 32 bits"},
    };
    for (const Case& c : cases) {
        t.boxes.clear();
        // Taken anew for each case, because the cases share one register and those that succeed
        // add a product to it.
        const std::string before = registerBytes();
        EXPECT_EQ(lookUpSparePartCode(*t, c.code), c.result) << c.note;
        EXPECT_EQ(prompts(), c.refused ? std::vector<std::string>{numberedPrompt(138)}
                                       : std::vector<std::string>{})
            << c.note;
        if (c.refused) {
            EXPECT_EQ(registerBytes(), before) << c.note;
        }
    }
}

TEST_F(SparePartList, AFolderWithoutAUsableListShows138AndWithoutAFolderNothingIsDone) {
    struct Case {
        std::function<void()> arrange;
        std::string result;
        bool refused;
        std::string note;
    };
    const std::string index = testing_support::priceListIndexBytes(kParts);
    // Seven entries of 8 bytes make 56; with four more the file has 60 bytes, which still hold 7
    // whole records.
    std::string torn = index;
    // Four bytes of a record cut short, holding the part number 99999: only whole records are
    // searched, so it is never found.
    torn += std::string("\x9f\x86\x01\x00", 4);
    // The entry is changed at offset 20: two entries of 8 bytes, then the 4 bytes of the part
    // number. Positions count from 0, so the 7 written there means an eighth record.
    std::string pastTheEnd = index;
    // The third entry by part, 12345, names record 8 of the 7.
    testing_support::put<int32_t>(pastTheEnd, 2 * 8 + 4, 7);
    const std::vector<Case> cases = {
        {[&] { t->registry.set("Zovi", "Data", ""); }, "§12345"_w, false, "no folder"},
        {[&] { t->registry.set("Zovi", "Data", t.folder->subfolder("tyhja")); }, "", true,
         "a folder without the index"},
        {[&] { writeBytes(folder + "pricelst.idx", ""); }, "", true, "an empty index"},
        {[&] { writeBytes(folder + "pricelst.idx", pastTheEnd); }, "", true,
         "an entry past the end of the list"},
        {[&] { writeBytes(folder + "pricelst.dat", ""); }, "", true, "an empty list"},
    };
    for (const Case& c : cases) {
        // The setting and both files are put right before each case does its damage, so that one
        // case's damage does not reach the next. This has to come before arrange(), which
        // overwrites part of it.
        t->registry.set("Zovi", "Data", folder);
        testing_support::writePriceList(folder, kParts);
        c.arrange();
        t.boxes.clear();
        const std::string before = registerBytes();
        EXPECT_EQ(lookUpSparePartCode(*t, "§12345"_w), c.result) << c.note;
        EXPECT_EQ(prompts(), c.refused ? std::vector<std::string>{numberedPrompt(138)}
                                       : std::vector<std::string>{})
            << c.note;
        // Compared in every case here, also the one without a folder, since none of them may
        // write.
        EXPECT_EQ(registerBytes(), before) << c.note;
    }
    // The last case changed only a file, so the setting still names `folder` and it is enough to
    // write the list again before the torn index is laid over it.
    testing_support::writePriceList(folder, kParts);
    writeBytes(folder + "pricelst.idx", torn);
    t.boxes.clear();
    EXPECT_EQ(lookUpSparePartCode(*t, "§99999"_w), "");
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
    // The whole records are still searched.
    EXPECT_EQ(lookUpSparePartCode(*t, "§99000"_w), "O-99000");
}

// The import is called directly with list record 7, counted from 1, which is where relist puts the
// changed part. With 2.5 % on 100 the price is first 102.5000 and then, times 1.22, 125.0500,
// stored as 1'250'500 ten-thousandths.
TEST_F(SparePartList, ThePriceIsTheListPriceWithTheAdditionAndVatEachToFourDecimals) {
    struct Case {
        const char* addition;  // nullptr: no setting
        float listPrice;
        int64_t priceRaw;
    };
    const Case cases[] = {
        {"10", 100, 1'342'000},     // 110 x 1.22
        {nullptr, 100, 1'220'000},  // without "Hintalisä"
        {"", 100, 1'220'000},       // empty reads 0
        {"10 %", 100, 1'342'000},   // the leading number
        {"2.5", 100, 1'250'500},    // 102.5 x 1.22
        {"0", 12.34f, 150'548},     // the Single's 12.34000015 is 12.34, x 1.22
        {"0", 0.0125f, 152},        // 0.01525: a half to the even neighbour
        {"0", 0.0175f, 214},        // 0.02135: up to the even neighbour
    };
    int32_t part = 70000;
    // Each case imports under a part number not used before, so it makes a new product and the
    // last record of the product file holds this case's price.
    for (const Case& c : cases) {
        // A missing setting and an empty one are two different cases, so the first removes the
        // entry rather than setting it to an empty text.
        if (c.addition == nullptr) {
            t->registry.remove("Zovi", "Hintalisä"_w);
        } else {
            t->registry.set("Zovi", "Hintalisä"_w, c.addition);
        }
        relist({12345, "JARRUPALA", 'A', c.listPrice});
        const auto code = importSparePartFromPriceList(*t, ++part, 7, folder);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(products().back().code.trimmed(), *code);
        EXPECT_EQ(products().back().salesPrice.raw(), c.priceRaw)
            << (c.addition ? c.addition : "-") << " " << c.listPrice;
    }
}

TEST_F(SparePartList, ThePartSoldAgainIsWrittenOnlyWhenTheListDescribesItOtherwise) {
    ASSERT_EQ(lookUpSparePartCode(*t, "§12345"_w), "O-12345");
    const std::string once = registerBytes();
    // The clock is moved on so that a needless second write would show in the time stamps, even if
    // every other value were the same.
    t.clock->set(kLaterSaleTime);
    EXPECT_EQ(lookUpSparePartCode(*t, "§12345"_w), "O-12345");
    EXPECT_EQ(registerBytes(), once);

    // A stock counted by hand is no essential change: it stays while the list says the same.
    ProductRecord counted = products().back();
    // The count goes straight into record 2 without a journal event, so lastLogRecord still names
    // the "P" event of the import. The later checks of the chain and of the kept version rely on
    // that.
    counted.stockQuantity = Currency::fromUnits(3);
    {
        core::WriteModeScope bracket(*t);
        core::writeRecord(t->files.at(core::kItemSlot), 2, counted);
        bracket.commit();
    }
    const std::string handCounted = registerBytes();
    EXPECT_EQ(lookUpSparePartCode(*t, "§12345"_w), "O-12345");
    EXPECT_EQ(registerBytes(), handCounted);

    // A new price and class: a "V" event, the stored version kept, the list's values whole.
    const int32_t oldClass = counted.classKeyRecord;
    relist({12345, "JARRUPALA", 'B', 200});
    const std::size_t eventsBefore = journal().size();
    EXPECT_EQ(lookUpSparePartCode(*t, "§12345"_w), "O-12345");
    const std::vector<core::LogRecord> events = journal();
    ASSERT_EQ(events.size(), eventsBefore + 2);  // the new class's "B", then the "V"
    EXPECT_EQ(events.back().type(), core::LogRecordType::ItemChanged);
    EXPECT_EQ(events.back().itemCode.trimmed(), "O-12345");
    // The "V" event points back to the event the product named before, the "P" of the import, so
    // the product's journal chain stays unbroken.
    EXPECT_EQ(events.back().productChainLink, counted.lastLogRecord);
    EXPECT_EQ(events.back().eventTime, kLaterSaleTime);

    const std::vector<ProductRecord> versions = recordsOf<ProductRecord>(file("DALMO.003"));
    ASSERT_EQ(versions.size(), 1u);
    // The kept version is the stored record with two fields changed: the inventory date and the
    // time last touched move to the moment of the update. The hand-counted 3 stays in it.
    ProductRecord archived = counted;
    archived.inventoryDate = kLaterSaleTime;
    archived.lastTouchedAt = kLaterSaleTime;
    EXPECT_EQ(bytesOf(versions[0]), bytesOf(archived));

    const ProductRecord current = products().back();
    // 200 x 1.1 x 1.22 is 268.40, or 2'684'000 ten-thousandths.
    EXPECT_EQ(current.salesPrice, Currency::fromRaw(2'684'000));
    EXPECT_EQ(current.classKeyRecord, keyOf("SVARAOSALUOKKA B"));
    // The record is built from the list as a whole, so the hand-counted 3 does not carry over; it
    // lives on in the kept version, which previousVersion names by its record number, 1.
    EXPECT_EQ(current.stockQuantity, Currency());
    EXPECT_EQ(current.previousVersion, 1);
    EXPECT_EQ(current.lastLogRecord, static_cast<int32_t>(events.size()));
    EXPECT_EQ(current.validFrom, kLaterSaleTime);
    EXPECT_EQ(current.inventoryDate, kLaterSaleTime);
    // No other listed product is of the old class: it is passive now; the group stays.
    EXPECT_TRUE(storedKey(oldClass).isPassive());
    EXPECT_FALSE(storedKey(current.groupKeyRecord).isPassive());
    EXPECT_FALSE(storedKey(current.classKeyRecord).isPassive());
}

// A part made or brought up to date, killed at any change, clean or torn, leaves after the next
// start the register with the whole part (its keys, event, record and index entry, or its new
// version) or as it was.
TEST_F(SparePartList, IsMadeOrUpdatedWholeOrNotAtAll) {
    // Used for both the new and the changed part, since the sale's call is the same and the state
    // of the register and the list decides which work it does.
    const auto killEveryChange = [&] {
        return testing_support::killAtEveryChange(
            t.folder->path(), [&] { t->files.closeAll(); },
            [&] {
                core::manageDataFiles(*t, 0);
                // A lookup that was refused would write nothing and leave nothing to break, so it
                // aborts the run instead of letting it count as a success.
                if (lookUpSparePartCode(*t, "§12345"_w) != "O-12345") std::abort();
            },
            [&] { return testing_support::freshStartIsQuiet(t); }, testing_support::isDataSetFile);
    };
    const auto made = killEveryChange();
    // A lower bound on the points at which the work was stopped: without it, a run that made
    // hardly any changes would pass with nothing broken.
    EXPECT_GT(made.points, 10);
    EXPECT_EQ(made.broken, 0) << made.describe();
    std::printf("new spare part: %s\n", made.describe().c_str());

    // The part has to exist in its first form before the update can be tested, whatever state the
    // kills left behind. The new list then changes both price and class, so the update writes a
    // key as well as a version.
    core::manageDataFiles(*t, 0);
    ASSERT_EQ(lookUpSparePartCode(*t, "§12345"_w), "O-12345");
    relist({12345, "JARRUPALA", 'B', 200});
    t.clock->set(kLaterSaleTime);
    const auto updated = killEveryChange();
    EXPECT_GT(updated.points, 5);
    EXPECT_EQ(updated.broken, 0) << updated.describe();
    std::printf("updated spare part: %s\n", updated.describe().c_str());
}

}  // namespace
}  // namespace products
