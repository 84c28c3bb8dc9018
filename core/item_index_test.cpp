/*
 * Checks finding items by code and inserting index entries, on small data files whose bytes the
 * tests write themselves. The fixture's tests run on one till with an open read set, and some add
 * a second till on the same data or enter the write-mode bracket, which insertion through a till
 * needs. The plain insertion tests need no till: they write an index file, insert one entry and
 * decode the file again.
 */
#include "core/item_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "core/number_series.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using products::ProductRecord;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using users::PersonRecord;

using Entries = std::vector<std::pair<std::string, int32_t>>;

template <class T>
std::string bytesOf(const T& record) {
    const auto bytes = platform::encodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

// Writes the entries in the order given, without sorting: the caller must list them in key order,
// or the binary search goes astray. The flag is left at its initial value, which entriesOf expects
// to be a blank.
std::string indexBytes(const Entries& entries) {
    std::string bytes;
    for (const auto& [key, recordNumber] : entries) {
        IndexEntryRecord entry;
        entry.key = key;
        entry.recordNumber = recordNumber;
        bytes += bytesOf(entry);
    }
    return bytes;
}

// Reads whole entries only, so a torn tail is passed over here and has to be checked by the file's
// size. Keys come back without their padding, so that expected lists can be written with short
// keys.
Entries entriesOf(const std::string& bytes) {
    Entries entries;
    for (std::size_t at = 0; at + 18 <= bytes.size(); at += 18) {
        const auto entry =
            platform::decodeRecord<IndexEntryRecord>(std::span(bytes.data() + at, 18));
        EXPECT_EQ(entry.flag.str(), " ");
        entries.emplace_back(entry.key.trimmed(), entry.recordNumber);
    }
    return entries;
}

ProductRecord product(const std::string& code, const std::string& name) {
    ProductRecord record;
    record.code = code;
    record.name = name;
    record.salesPrice = platform::Currency::fromUnits(3);
    return record;
}

PersonRecord person(const std::string& code, const std::string& name) {
    PersonRecord record;
    record.personKey = users::personKeyOf(code);
    record.personName = name;
    // One right that is not zero lets a test see that the record was read beyond its key and name.
    record.rights[users::AccessRight::Reports] = 1;
    return record;
}

// Compares the encoded bytes, so a record whose text fields hold blanks does not pass: a miss has
// to leave zero bytes.
template <class T>
bool isZeroFilled(const T& record) {
    return bytesOf(record) == std::string(T::kSize, '\0');
}

// A data set of two persons and four products, indexed, with the read set open.
class ItemIndex : public testing::Test {
  protected:
    // Writes the items in another order than their index entries, so that an index position cannot
    // pass for a record number: "2000" is record 2 but entry 4, and "100" is record 4 but entry 3.
    // The read set is opened last, when the three files are in place.
    void SetUp() override {
        writeBytes(t.folder->file("DALMO.000"), bytesOf(newControlRecord(t.clock->now())));
        writeBytes(
            t.folder->file("DALMO.002"),
            bytesOf(person("SYS", platform::w("PÄÄKÄYTTÄJÄ"))) + bytesOf(product("2000", "KAHVI")) +
                bytesOf(product("ABCDEFGHIJKLM", "PITKA KOODI")) + bytesOf(product("100", "TEE")) +
                bytesOf(person("ABC", platform::w("MYYJÄ"))) +
                bytesOf(product("abc", "PIENET KIRJAIMET")));
        writeBytes(t.folder->file("DALMO.001"), indexBytes({{users::personKeyOf("ABC"), 5},
                                                            {users::personKeyOf("SYS"), 1},
                                                            {"100", 4},
                                                            {"2000", 2},
                                                            {"ABCDEFGHIJKLM", 3},
                                                            {"abc", 6}}));
        manageDataFiles(*t, 0);
    }

    Entries storedIndex() { return entriesOf(readBytes(t.folder->file("DALMO.001"))); }
    // Reads through the till's open control file, so the files must be open when it is called.
    int16_t storedUpdateCounter() {
        return readRecord<ControlRecord>(t->files.at(kSystemSlot), 1)->updateCounter;
    }
    // Appends a product the way a product save does and inserts its index entry.
    void createProduct(TestTill& till, const std::string& code, int32_t recordNumber) {
        // The record goes in before its entry, because a search that meets an entry without a
        // record throws.
        writeRecord(till->files.at(kItemSlot), recordNumber, product(code, "UUSI"));
        insertItemIndexEntry(*till, code, recordNumber);
    }

    TestTill t{"01"};
};

TEST_F(ItemIndex, CodesAreFoundExactlyByTheirFirst13Characters) {
    const struct {
        std::string code;
        int32_t expected;
    } cases[] = {
        {"2000", 2},
        {"100", 4},
        {"abc", 6},
        {"ABCDEFGHIJKLM", 3},
        {"ABCDEFGHIJKLMN", 3},  // searched by its first 13 characters
        {"2000 ", 2},           // blanks pad the key anyway
        {"ABC", 0},             // no case folding
        {"20", 0},
        {"", 0},
        {"zzz", 0},
        {users::personKeyOf("SY"), 0},
    };
    for (const auto& c : cases) {
        // 5 is neither of the two states the code sets, so a state left untouched shows up in a
        // hit as well as in a miss.
        t->itemFoundState = 5;
        // "ABC" exists only as a person, whose key differs from the bare code, so as a product
        // code it is a miss. "20" is padded with blanks to 13 characters and therefore does not
        // match "2000".
        EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, c.code)), c.expected) << c.code;
        EXPECT_EQ(t->itemFoundState, c.expected ? 1 : 0) << c.code;
        if (c.expected) {
            EXPECT_EQ(t->currentProduct.code.trimmed(), platform::trimRight(c.code.substr(0, 13)));
        }
    }
}

TEST_F(ItemIndex, APersonKeyLoadsThePersonBuffer) {
    // Fills the product buffer first, so that the person hit below can be shown to leave it alone.
    ASSERT_EQ(holdFoundItem(*t, findItemByCode(*t, "100")), 4);
    const std::string productBefore = bytesOf(t->currentProduct);
    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, users::personKeyOf("SYS"))), 1);
    EXPECT_EQ(t->itemFoundState, 1);
    EXPECT_EQ(t->currentPerson.code(), "SYS");
    EXPECT_EQ(t->currentPerson.rights[users::AccessRight::Reports], 1);
    EXPECT_EQ(bytesOf(t->currentProduct), productBefore);
    EXPECT_EQ(t->indexEntry.recordNumber, 1);

    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, users::personKeyOf("ABC"))), 5);
    EXPECT_EQ(t->currentPerson.personName.trimmed(), platform::w("MYYJÄ"));
}

TEST_F(ItemIndex, AMissEmptiesBothBuffers) {
    // Two hits are needed to fill both buffers, since a product hit fills one and a person hit the
    // other; only then does the miss have something to empty in each.
    ASSERT_EQ(holdFoundItem(*t, findItemByCode(*t, "100")), 4);
    ASSERT_EQ(holdFoundItem(*t, findItemByCode(*t, users::personKeyOf("SYS"))), 1);
    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, "999")), 0);
    EXPECT_EQ(t->itemFoundState, 0);
    EXPECT_TRUE(isZeroFilled(t->currentProduct));
    EXPECT_TRUE(isZeroFilled(t->currentPerson));
    // With six entries the search for "999" reads position 3 ("100"), position 5 ("ABCDEFGHIJKLM")
    // and position 4 ("2000"), and then has no range left. The entry held is the last one read, so
    // after a miss it says nothing about the code asked for.
    EXPECT_EQ(t->indexEntry.key.trimmed(), "2000");  // the last entry read stays
}

TEST_F(ItemIndex, AnEmptyIndexFindsNothing) {
    writeBytes(t.folder->file("DALMO.001"), "");
    // Set by hand, because an empty index offers no hit that could fill the buffer. The search
    // reads no entry at all, yet the miss must still clear what was there.
    t->currentProduct = product("100", "TEE");
    t->itemFoundState = 1;
    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, "100")), 0);
    EXPECT_EQ(t->itemFoundState, 0);
    EXPECT_TRUE(isZeroFilled(t->currentProduct));
}

TEST_F(ItemIndex, ATornLastEntryIsNotSearched) {
    // The file is 3 * 18 + 10 = 64 bytes long, which counts as three entries.
    writeBytes(t.folder->file("DALMO.001"),
               indexBytes({{"100", 4}, {"2000", 2}, {"abc", 6}}) + std::string(10, '\x7f'));
    EXPECT_EQ(findItemByCode(*t, "abc").recordNumber, 6);
    // This key and the next sort after "abc", so the search runs to the upper end, where a fourth
    // entry would be read if the torn bytes were counted.
    EXPECT_EQ(findItemByCode(*t, "zzz").recordNumber, 0);
    EXPECT_EQ(findItemByCode(*t, "\x7f\x7f").recordNumber, 0);
}

TEST_F(ItemIndex, AnEntryPointingPastTheItemsIsAnError) {
    // The entry is found, but record 40 lies past the six items: that is reported as a broken
    // index and not as a miss.
    writeBytes(t.folder->file("DALMO.001"), indexBytes({{"100", 40}}));
    EXPECT_THROW(findItemByCode(*t, "100"), std::runtime_error);
}

TEST(ItemIndexInsert, NewEntriesKeepTheIndexSorted) {
    // The two equal keys "D" show where a new equal lands, and record number 9 tells the new entry
    // from the old ones. "G" is the case where nothing has to move: its position is 5, one past
    // the count of 4.
    const Entries start = {{"B", 1}, {"D", 2}, {"D", 3}, {"F", 4}};
    const struct {
        std::string key;
        Entries expected;
    } cases[] = {
        {"A", {{"A", 9}, {"B", 1}, {"D", 2}, {"D", 3}, {"F", 4}}},
        {"G", {{"B", 1}, {"D", 2}, {"D", 3}, {"F", 4}, {"G", 9}}},
        {"D", {{"B", 1}, {"D", 2}, {"D", 3}, {"D", 9}, {"F", 4}}},  // behind its equals
        {"C", {{"B", 1}, {"C", 9}, {"D", 2}, {"D", 3}, {"F", 4}}},
        {"E", {{"B", 1}, {"D", 2}, {"D", 3}, {"E", 9}, {"F", 4}}},
        {"B", {{"B", 1}, {"B", 9}, {"D", 2}, {"D", 3}, {"F", 4}}},
        // Character codes, no collation: a Windows-1252 letter sorts after every ASCII one.
        {"\xC4", {{"B", 1}, {"D", 2}, {"D", 3}, {"F", 4}, {"\xC4", 9}}},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        writeBytes(folder.file("index"), indexBytes(start));
        auto index = platform::File::openWriteLocked(folder.file("index"));
        IndexEntryRecord entry;
        entry.key = c.key;
        entry.recordNumber = 9;
        insertIndexEntry(index, entry);
        EXPECT_EQ(entriesOf(readBytes(folder.file("index"))), c.expected) << c.key;
    }
}

TEST(ItemIndexInsert, ATornTailIsOverwritten) {
    testing_support::TempFolder folder;
    // 41 bytes hold two whole entries and 5 stray ones. The new "A" takes position 1, and "D"
    // moves to bytes 36 to 53, right over the stray bytes, which leaves exactly 3 * 18 = 54.
    writeBytes(folder.file("index"), indexBytes({{"B", 1}, {"D", 2}}) + "xxxxx");
    auto index = platform::File::openWriteLocked(folder.file("index"));
    IndexEntryRecord entry;
    entry.key = "A";
    entry.recordNumber = 3;
    insertIndexEntry(index, entry);
    const std::string bytes = readBytes(folder.file("index"));
    EXPECT_EQ(bytes.size(), 54u);
    EXPECT_EQ(entriesOf(bytes), (Entries{{"A", 3}, {"B", 1}, {"D", 2}}));
}

TEST(ItemIndexInsert, ALongTailIsMovedWholeAcrossBlocks) {
    testing_support::TempFolder folder;
    Entries start;
    // A block holds 1048576 / 18 = 58254 entries. The 149999 entries behind the first are moved
    // from the end in two full blocks and a rest of 33491, so both block borders are crossed.
    constexpr int32_t kCount = 150'000;  // more than two blocks of the shift
    for (int32_t i = 1; i <= kCount; ++i) {
        char key[16];
        // Doubled numbers leave the odd ones free for a new key, and the leading zeros make byte
        // order the same as number order.
        std::snprintf(key, sizeof key, "K%07d", i * 2);
        start.emplace_back(key, i);
    }
    writeBytes(folder.file("index"), indexBytes(start));
    auto index = platform::File::openWriteLocked(folder.file("index"));
    IndexEntryRecord entry;
    entry.key = "K0000003";  // between the first and second entry
    entry.recordNumber = kCount + 1;
    insertIndexEntry(index, entry);

    Entries expected = start;
    expected.insert(expected.begin() + 1, {"K0000003", kCount + 1});
    EXPECT_EQ(entriesOf(readBytes(folder.file("index"))), expected);
}

TEST_F(ItemIndex, InsertionMarksTheRewriteInTheUpdateCounter) {
    enterWriteMode(*t);
    createProduct(t, "0500", 7);
    // Letting the files go, as a print does, puts what the bracket holds on the disk.
    manageDataFiles(*t, 0);
    reopenWriteSet(*t);
    EXPECT_EQ(storedUpdateCounter(), 0);
    // The index is read from the disk, and "0500" stands third: after the two person keys and
    // before "100".
    EXPECT_EQ(storedIndex()[2], (std::pair<std::string, int32_t>{"0500", 7}));
    EXPECT_EQ(storedIndex().size(), 7u);
    EXPECT_EQ(findItemByCode(*t, "0500").recordNumber, 7);

    // A shift broken off half-way leaves the mark for the start-up check.
    t->files.put(kItemIndexSlot, platform::File::openSharedRead(t.folder->file("DALMO.001")));
    EXPECT_THROW(insertItemIndexEntry(*t, "0600", 7), platform::FileError);
    manageDataFiles(*t, 0);
    EXPECT_EQ(storedUpdateCounter(), 7);
    reopenWriteSet(*t);
    leaveWriteMode(*t);
}

TEST_F(ItemIndex, InsertionOutsideTheBracketFailsToTheCaller) {
    // The refusal must come before anything is written: neither the index nor the counter may show
    // a trace of the attempt.
    const std::string before = readBytes(t.folder->file("DALMO.001"));
    EXPECT_THROW(insertItemIndexEntry(*t, "0500", 7), platform::FileError);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.001")), before);
    EXPECT_EQ(storedUpdateCounter(), 0);
}

TEST_F(ItemIndex, AProductCreatedByAnotherTillIsFound) {
    TestTill other(t, "02");
    manageDataFiles(*other, 0);
    // Taken after both tills have opened their files, so that only what the creation and the
    // search change is compared.
    const testing_support::DataSetBefore before(t->dataFolder);
    enterWriteMode(*other);
    createProduct(other, "3000", 7);
    leaveWriteMode(*other);

    // This till opened its files before the product existed; a miss in the first pass makes it
    // refresh its read set and search again.
    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, "3000")), 7);
    EXPECT_EQ(t->currentProduct.name.trimmed(), "UUSI");
    // The product appended, its entry inserted after "2000" and the index's change counted.
    using testing_support::MayChange;
    // Record 7 is the appended item. "3000" becomes entry 5, behind "2000" at 4, so the entries
    // from 5 on move while the first four must stay byte for byte the same.
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.002", 7), MayChange::from("DALMO.001", 5),
                                 MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.RWL"),
                                 MayChange::whole("DALMO.UND")}),
              "");
}

TEST_F(ItemIndex, ARebuiltIndexIsFoundInTheSecondPass) {
    // Another till writes the index anew and puts it in place of the old file, which this till's
    // read set still holds open.
    writeBytes(t.folder->file("DALMO.new"),
               readBytes(t.folder->file("DALMO.001")) + indexBytes({{"zz", 7}}));
    // The item is added before the new index is put in place. Its key "zz" sorts after "abc", so
    // adding the entry at the end kept the index sorted.
    writeBytes(t.folder->file("DALMO.002"),
               readBytes(t.folder->file("DALMO.002")) + bytesOf(product("zz", "UUSI")));
    std::filesystem::rename(t.folder->file("DALMO.new"), t.folder->file("DALMO.001"));

    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, "zz")), 7);
    EXPECT_EQ(t->currentProduct.name.trimmed(), "UUSI");
    // Seven entries instead of six prove that the slot now holds the new file and not the replaced
    // one.
    EXPECT_EQ(t->files.at(kItemIndexSlot).size(), 7 * 18);  // the read set was refreshed
}

TEST_F(ItemIndex, InsideTheBracketAMissIsSearchedOnce) {
    enterWriteMode(*t);
    // The count is taken as a difference, because reads made earlier through the same file are
    // included in it.
    const uint64_t before = t->files.at(kItemIndexSlot).readCount();
    EXPECT_EQ(findItemByCode(*t, "999").recordNumber, 0);
    // The probes fall on positions 3, 5 and 4; a second pass over the same six entries would bring
    // the count to 6.
    EXPECT_EQ(t->files.at(kItemIndexSlot).readCount() - before, 3u);  // log2(6) probes, one pass
    leaveWriteMode(*t);
}

}  // namespace
}  // namespace core
