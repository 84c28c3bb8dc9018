/*
 * Exercises key creation, lookup and field writing on data set files, then reads the records back
 * from the file slots instead of trusting the till's own fields alone. The fixture starts without
 * keys, so the key, journal and index numbers expected in a test follow from the order of its
 * creation calls, and moving one changes them. Many tests finish by comparing the sorted copy with
 * the register. Where two tills take part, both work on one data set, and the changed parts of the
 * files are compared with a snapshot taken before.
 */
#include "core/key_register.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/record_files.h"
#include "core/wait_notice.h"
#include "customers/key_info_record.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using platform::Currency;
using testing_support::DataSetBefore;
using testing_support::MayChange;
using testing_support::TestTill;

TEST(KeyRecordLayout, FieldsLieAtTheirOffsets) {
    // The record is packed without padding: 4 bytes of number, 26 of key, 1 of flag, 8 of amount
    // and 4 of chain head make 43, which puts the fields at offsets 0, 4, 30, 31 and 39.
    std::string bytes(43, '\0');
    const int32_t number = 1234;
    const int64_t amount = -125'000;
    const int32_t head = -98765;
    std::memcpy(bytes.data(), &number, 4);
    // The literal must be exactly 26 characters long. A shorter or longer one would resize the
    // string and move the bytes behind the key.
    bytes.replace(4, 26, "HTUKKU OY                 ");
    bytes[30] = '1';
    std::memcpy(bytes.data() + 31, &amount, 8);
    std::memcpy(bytes.data() + 39, &head, 4);

    const auto record = platform::decodeRecord<KeyRecord>(std::span<const char>(bytes));
    EXPECT_EQ(record.recordNumber, 1234);
    EXPECT_EQ(record.key.trimmed(), "HTUKKU OY");
    EXPECT_EQ(record.type(), KeyType::Supplier);
    EXPECT_TRUE(record.isPassive());
    EXPECT_EQ(record.amount, Currency::fromRaw(-125'000));
    EXPECT_EQ(record.lastEventRecord, -98765);
    // Encoding the decoded record must give the same 43 bytes, so a field that is read correctly
    // but written at another offset or width still fails.
    const auto encoded = platform::encodeRecord(record);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
}

// Passive means a flag whose number is not zero, so "2" counts as well as "1", while a blank reads
// as zero.
TEST(KeyRecordLayout, PassiveFlagReadsAsANumber) {
    const struct {
        const char* flag;
        bool passive;
    } cases[] = {{"1", true}, {"0", false}, {" ", false}, {"2", true}};
    for (const auto& c : cases) {
        KeyRecord record;
        record.passiveFlag = c.flag;
        EXPECT_EQ(record.isPassive(), c.passive) << "flag '" << c.flag << "'";
    }
}

// A data set with its control record and the journal's first record, the read set open.
class KeyRegisterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        makeDataSet(t);
        // The seller code ends up as userCode in the creation records, where the header key test
        // looks for "ABC".
        t->signIn.sellerCode = "ABC";
    }

    // The files have to be open before the bracket, and the bracket entered before the writes. No
    // header keys are made here: a test that skips ensureHeaderKeys gets number 1 for its first
    // key, and its creation goes to journal record 2, after the one written here.
    static void makeDataSet(TestTill& till) {
        till->storeRecord.storeId = "01";
        manageDataFiles(*till, 0);
        enterWriteMode(*till);
        writeRecord(till->files.at(kSystemSlot), 1, ControlRecord{});
        LogRecord first;
        first.setType(LogRecordType::DataSetCreated);
        first.eventTime = 45000.0;
        writeRecord(till->files.at(kJournalSlot), 1, first);
        leaveWriteMode(*till);
    }

    // Reads the file again on each call, so the result is a snapshot that later writes do not
    // change. value() throws if a counted record cannot be read, which fails the test.
    std::vector<KeyRecord> records(int slot) {
        std::vector<KeyRecord> all;
        const auto& file = t->files.at(slot);
        for (int32_t n = 1; n <= recordCount(file, KeyRecord::kSize); ++n) {
            all.push_back(readRecord<KeyRecord>(file, n).value());
        }
        return all;
    }
    std::vector<KeyRecord> registerRecords() { return records(kKeySlot); }
    std::vector<KeyRecord> indexRecords() { return records(kKeyIndexSlot); }
    KeyRecord keyNumbered(int32_t n) {
        return readRecord<KeyRecord>(t->files.at(kKeySlot), n).value();
    }
    LogRecord journalRecord(int32_t n) {
        return readRecord<LogRecord>(t->files.at(kJournalSlot), n).value();
    }
    int16_t storedUpdateCounter() {
        return readRecord<ControlRecord>(t->files.at(kSystemSlot), 1)->updateCounter;
    }

    // DALMO.006 is sorted and holds exactly the records of DALMO.005.
    void expectIndexMatchesRegister() {
        // Equal counts, strict order and equal bytes together prove a one-to-one match. Two index
        // entries cannot carry the same number, because both would equal one register record and
        // so have the same key, which the strict order rules out.
        const auto keys = registerRecords();
        const auto index = indexRecords();
        ASSERT_EQ(index.size(), keys.size());
        for (std::size_t i = 0; i < index.size(); ++i) {
            if (i > 0) {
                EXPECT_LT(index[i - 1].key, index[i].key) << "position " << i + 1;
            }
            const int32_t n = index[i].recordNumber;
            // The number is checked before it is used as a subscript. A failed ASSERT returns from
            // this helper only, and the calling test runs on.
            ASSERT_TRUE(n >= 1 && n <= static_cast<int32_t>(keys.size())) << n;
            EXPECT_EQ(platform::encodeRecord(index[i]), platform::encodeRecord(keys[n - 1]))
                << index[i].key.trimmed();
        }
    }

    TestTill t{"01"};
};

TEST_F(KeyRegisterTest, NewDataSetGetsTheHeaderKeysInOrderWithTheirCreationRecords) {
    ensureHeaderKeys(*t, 9);
    const std::vector<std::string> expected = {"**", "A*", "H*", "R*", "S*",
                                               "D*", "Y*", "C*", "G*"};
    const auto keys = registerRecords();
    ASSERT_EQ(keys.size(), expected.size());
    // Nine creations after the data set's first journal record make ten.
    ASSERT_EQ(logRecordCount(*t), 10);
    for (int32_t n = 1; n <= 9; ++n) {
        const KeyRecord& key = keys[n - 1];
        SCOPED_TRACE(expected[n - 1]);
        EXPECT_EQ(key.recordNumber, n);
        EXPECT_EQ(key.key.trimmed(), expected[n - 1]);
        EXPECT_TRUE(key.passiveFlag.isBlank());
        EXPECT_EQ(key.amount, Currency());
        // Journal record 1 belongs to the data set itself, so key n is journaled in record n + 1.
        // "H*" is key 3 and stores -4, where "A*", key 2, stores 3.
        const int32_t creation = n + 1;
        EXPECT_EQ(key.lastEventRecord, expected[n - 1] == "H*" ? -creation : creation);

        // The whole encoded record is compared, so a field not set here must still have its
        // default value in the journal.
        LogRecord wanted;
        wanted.setType(LogRecordType::KeyEvent);
        wanted.voucherNumber = expected[n - 1];
        wanted.lineNumber = "000";
        wanted.eventTime = t->clock.now();  // the bracket's time
        wanted.storeId = "01";
        wanted.tillId = "01";
        wanted.userCode = "ABC";
        wanted.keyRecordNumber = n;
        EXPECT_EQ(platform::encodeRecord(journalRecord(creation)), platform::encodeRecord(wanted));
    }
    expectIndexMatchesRegister();
    EXPECT_EQ(storedUpdateCounter(), 0);

    // Ensuring them again creates nothing.
    ensureHeaderKeys(*t, 9);
    // The counts show that existing header keys are found again, adding neither a key nor a
    // journal record.
    EXPECT_EQ(registerRecords().size(), 9u);
    EXPECT_EQ(logRecordCount(*t), 10);
}

TEST_F(KeyRegisterTest, ShortAndLongKeysAreCompletedOrCut) {
    ensureHeaderKeys(*t, 9);
    // The numbers are places in the header key order: "A" becomes "A*", number 2, and a text of
    // blanks only is trimmed to nothing and becomes "**", number 1.
    const struct {
        const char* given;
        int32_t number;
    } headers[] = {{"A", 2}, {"", 1}, {"   ", 1}, {"H  ", 3}, {"G*", 9}};
    for (const auto& c : headers) {
        EXPECT_EQ(findOrCreateKeyRecord(*t, c.given), c.number) << "'" << c.given << "'";
        EXPECT_EQ(t->lastKeyRecordNumber, c.number);
        EXPECT_EQ(t->keyRecord.recordNumber, c.number);
        // Index positions count from 1 and the vector from 0, hence the subtraction.
        EXPECT_EQ(indexRecords()[t->lastKeyIndexPosition - 1].recordNumber, c.number);
    }
    EXPECT_EQ(registerRecords().size(), 9u);

    // The first 26 characters end with "SUOMEN", so the stored key loses " YHTYMÄ". The second
    // call differs only from character 27 on and has to find the same record.
    const std::string name = platform::w("AKAUPPAKESKUS ETELÄ-SUOMEN YHTYMÄ");
    const int32_t created = findOrCreateKeyRecord(*t, name);
    EXPECT_EQ(created, 10);
    EXPECT_EQ(keyNumbered(created).key.str(), platform::left(name, 26));
    // Anything past 26 characters does not tell keys apart.
    EXPECT_EQ(findOrCreateKeyRecord(*t, platform::left(name, 26) + "XYZ"), created);
    EXPECT_EQ(registerRecords().size(), 10u);
    expectIndexMatchesRegister();
}

// The sign of lastEventRecord tells a supplier's chain from the others and must be removed before
// the value is used as a record number. After nine header keys and ten journal records, H100
// becomes key 10 with head -11, and A100 key 11 with head 12.
TEST_F(KeyRegisterTest, SupplierKeysStartTheirChainNegated) {
    ensureHeaderKeys(*t, 9);
    const int32_t supplier = findOrCreateKeyRecord(*t, "H100");
    const int32_t customer = findOrCreateKeyRecord(*t, "A100");
    const KeyRecord supplierKey = keyNumbered(supplier);
    const KeyRecord customerKey = keyNumbered(customer);
    ASSERT_LT(supplierKey.lastEventRecord, 0);
    EXPECT_EQ(journalRecord(-supplierKey.lastEventRecord).keyRecordNumber, supplier);
    EXPECT_EQ(journalRecord(-supplierKey.lastEventRecord).voucherNumber.str(), "H100  ");
    ASSERT_GT(customerKey.lastEventRecord, 0);
    EXPECT_EQ(journalRecord(customerKey.lastEventRecord).keyRecordNumber, customer);
    EXPECT_EQ(journalRecord(customerKey.lastEventRecord).type(), LogRecordType::KeyEvent);
}

TEST_F(KeyRegisterTest, KeysCreatedDuringAPurgeAreNotJournaled) {
    // With 1000 in the control record's update counter a creation still writes both key copies but
    // skips the journal: the key's chain head stays 0 and the journal keeps its single record. The
    // creation runs inside the bracket already open here, so brackets can be nested.
    enterWriteMode(*t);
    ControlRecord purging;
    purging.updateCounter = 1000;
    writeRecord(t->files.at(kSystemSlot), 1, purging);
    const int32_t number = findOrCreateKeyRecord(*t, "R100");
    leaveWriteMode(*t);
    EXPECT_EQ(keyNumbered(number).lastEventRecord, 0);
    EXPECT_EQ(logRecordCount(*t), 1);
    EXPECT_EQ(storedUpdateCounter(), 1000);
    expectIndexMatchesRegister();
}

TEST_F(KeyRegisterTest, InsertingBeforeAPassiveKeyKeepsItPassive) {
    findOrCreateKeyRecord(*t, "R100");
    const int32_t passive = findOrCreateKeyRecord(*t, "R300");
    enterWriteMode(*t);
    // The flag goes to the key found or created last, so this must come before another key is
    // looked up. R300 is that key.
    setKeyRecordFlag(*t, "1");
    leaveWriteMode(*t);

    // Both new keys sort before R300 and push it from index position 2 to 3 and then to 4. The
    // shifted entry has to keep its flag.
    findOrCreateKeyRecord(*t, "R200");
    findOrCreateKeyRecord(*t, "A900");
    EXPECT_TRUE(keyNumbered(passive).isPassive());
    const auto index = indexRecords();
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[3].recordNumber, passive);
    EXPECT_TRUE(index[3].isPassive());
    expectIndexMatchesRegister();
}

TEST_F(KeyRegisterTest, IndexPositionIsNegatedInsertionPointWhenAbsent) {
    EXPECT_EQ(findKeyIndexPosition(*t, "A100"), -1);  // empty DALMO.006
    // Created out of order on purpose, so that number and position differ: A500 is number 1 at
    // position 3, A100 number 2 at position 1, and A300 number 3 at position 2.
    findOrCreateKeyRecord(*t, "A500");
    findOrCreateKeyRecord(*t, "A100");
    findOrCreateKeyRecord(*t, "A300");
    const struct {
        const char* key;
        int32_t position;
    } cases[] = {{"A050", -1}, {"A100", 1}, {"A200", -2}, {"A300", 2},
                 {"A400", -3}, {"A500", 3}, {"A600", -4}};
    for (const auto& c : cases) {
        EXPECT_EQ(findKeyIndexPosition(*t, c.key), c.position) << c.key;
    }
    // The loop ended on another key, so A300 is searched again to bring its record into keyProbe.
    EXPECT_EQ(findKeyIndexPosition(*t, "A300"), 2);
    EXPECT_EQ(t->keyProbe.key.trimmed(), "A300");
    EXPECT_EQ(t->keyProbe.recordNumber, 3);
}

// An index of many read blocks: every key is found at its place with its record, keys between
// and beyond them give their insertion points, and inside a bracket the search sees the index as
// the bracket has changed it.
TEST_F(KeyRegisterTest, ALargeIndexIsSearchedAsTheBracketLeavesIt) {
    constexpr int32_t kKeys = 1'201;
    const auto keyOf = [](int32_t n) {
        char text[16];
        // Five digits with leading zeros make text order agree with number order up to the largest
        // code, 12015.
        std::snprintf(text, sizeof text, "A%05d", n);
        return std::string(text);
    };
    // The keys are built in sorted order, so number and position are equal and the same bytes
    // serve as both DALMO.005 and DALMO.006. Codes lie ten apart to leave room for absent ones.
    std::string keys;
    for (int32_t n = 1; n <= kKeys; ++n) {
        KeyRecord key;
        key.key = keyOf(n * 10);
        key.recordNumber = n;
        keys += testing_support::bytesOf(key);
    }
    // The files are replaced behind the till's back, so they are closed first and opened again by
    // manageDataFiles.
    t->files.closeAll();
    testing_support::writeBytes(t.folder->file("DALMO.005"), keys);
    testing_support::writeBytes(t.folder->file("DALMO.006"), keys);
    manageDataFiles(*t, 0);

    for (int32_t n = 1; n <= kKeys; ++n) {
        ASSERT_EQ(findKeyIndexPosition(*t, keyOf(n * 10)), n) << keyOf(n * 10);
        ASSERT_EQ(t->keyProbe.recordNumber, n);
    }
    // Code n * 10 + 5 falls just after key n, so its insertion point is n + 1: for n = 0 the code
    // 5 gives -1, and for n = 1201 the code 12015 gives -1202, past the end.
    for (const int32_t n : {0, 1, 190, 191, 380, 381, 600, 601, 1'200, 1'201}) {
        EXPECT_EQ(findKeyIndexPosition(*t, keyOf(n * 10 + 5)), -(n + 1)) << keyOf(n * 10 + 5);
    }

    enterWriteMode(*t);
    findOrCreateKeyRecord(*t, keyOf(6'005));
    // The new 6005 takes position 601. Entries after it move up by one, 6010 from 601 to 602 and
    // 12010 from 1201 to 1202, while 10 stays at 1. The absent 6007 would now follow 6005, hence
    // -602.
    const struct {
        int32_t code;
        int32_t position;
    } inBracket[] = {{6'000, 600},    {6'005, 601}, {6'010, 602},
                     {12'010, 1'202}, {10, 1},      {6'007, -602}};
    for (const auto& c : inBracket) {
        EXPECT_EQ(findKeyIndexPosition(*t, keyOf(c.code)), c.position) << keyOf(c.code);
    }
    leaveWriteMode(*t);
    EXPECT_EQ(findKeyIndexPosition(*t, keyOf(6'005)), 601);
    EXPECT_EQ(t->keyProbe.recordNumber, kKeys + 1);
    expectIndexMatchesRegister();
}

TEST_F(KeyRegisterTest, OneLetterIsSearchedAsItStands) {
    ensureHeaderKeys(*t, 9);
    // findOrCreateKeyRecord would turn "A" into "A*", but the search does not, so the letter alone
    // is absent although its header key exists.
    EXPECT_LT(findKeyIndexPosition(*t, "A"), 0);
    EXPECT_GT(findKeyIndexPosition(*t, "A*"), 0);
}

TEST_F(KeyRegisterTest, EveryNewKeyGetsABlankInformationRecordOfTheSameNumber) {
    ensureHeaderKeys(*t, 9);
    findOrCreateKeyRecord(*t, "A100");
    const auto& info = t->files.at(kKeyInfoSlot);
    ASSERT_EQ(recordCount(info, customers::KeyInfoRecord::kSize), 10);
    for (int32_t n = 1; n <= 10; ++n) {
        const auto record = readRecord<customers::KeyInfoRecord>(info, n).value();
        EXPECT_TRUE(record.infoText.isBlank()) << n;
        EXPECT_TRUE(record.notesText.isBlank()) << n;
        EXPECT_EQ(record.discountPercent, 0.0f) << n;
        // A blank information record is not all zeros: its group number starts at 1.
        EXPECT_EQ(record.groupRecordNumber, 1) << n;
    }
}

TEST_F(KeyRegisterTest, InformationRecordsFollowKeyNumbersInADamagedFile) {
    findOrCreateKeyRecord(*t, "A100");
    // No header keys exist here, so A100 is key 1 and records 2 and 3 lie beyond the keys. A200
    // must take number 2 from the register, not from the length of DALMO.014, and overwrite the
    // leftover text.
    customers::KeyInfoRecord stale;
    stale.infoText = platform::w("JÄÄNNE");
    enterWriteMode(*t);
    // A creation cut short left a filled record ahead of the keys.
    writeRecord(t->files.at(kKeyInfoSlot), 2, stale);
    writeRecord(t->files.at(kKeyInfoSlot), 3, stale);
    leaveWriteMode(*t);
    EXPECT_EQ(findOrCreateKeyRecord(*t, "A200"), 2);
    const auto& info = t->files.at(kKeyInfoSlot);
    EXPECT_TRUE(readRecord<customers::KeyInfoRecord>(info, 2)->infoText.isBlank());

    // And a file that fell behind is filled up to the new key.
    enterWriteMode(*t);
    // Only record 1 remains while the register holds two keys. Creating key 3 therefore has to
    // write records 2 and 3, or the numbering of the two files would part.
    t->files.at(kKeyInfoSlot).truncate(customers::KeyInfoRecord::kSize);
    leaveWriteMode(*t);
    EXPECT_EQ(findOrCreateKeyRecord(*t, "A300"), 3);
    ASSERT_EQ(recordCount(t->files.at(kKeyInfoSlot), customers::KeyInfoRecord::kSize), 3);
    for (int32_t n : {2, 3}) {
        const auto record = readRecord<customers::KeyInfoRecord>(t->files.at(kKeyInfoSlot), n);
        EXPECT_TRUE(record->infoText.isBlank()) << n;
        EXPECT_EQ(record->groupRecordNumber, 1) << n;
    }
}

TEST_F(KeyRegisterTest, TwoTillsTypingTheSameNewCodeCreateItOnce) {
    TestTill t2(t, "02");
    manageDataFiles(*t2, 0);
    ensureHeaderKeys(*t, 9);
    const int32_t journalBefore = logRecordCount(*t);
    // Taken after the header keys are made, so only the changes of the race itself are compared.
    const DataSetBefore before(t->dataFolder);

    // The first till holds the writer lock when the second misses the code and waits for it;
    // meanwhile the first creates the same code.
    enterWriteMode(*t);
    int32_t firstNumber = 0;
    // The callback runs while the second till waits, which lets one thread play both tills in a
    // fixed order.
    t2.clock->onWait = [&] {
        // Acts once, and only after the wait notice is shown. Earlier waits return with the lock
        // still held, so the second till keeps waiting. Zero can mean "not yet" because key
        // numbers start at 1.
        if (firstNumber != 0 || !shownWaitNotice(*t2)) return;
        firstNumber = findOrCreateKeyRecord(*t, "A4711");
        // Leaving the bracket lets the second till in. It must then search again, since its
        // earlier miss is out of date.
        leaveWriteMode(*t);
    };
    const int32_t secondNumber = findOrCreateKeyRecord(*t2, "A4711");
    // The callback refers to local variables, so it is removed once the wait is over.
    t2.clock->onWait = nullptr;
    ASSERT_NE(firstNumber, 0) << "the second till never waited";
    EXPECT_EQ(secondNumber, firstNumber);
    EXPECT_EQ(t2->keyRecord.key.trimmed(), "A4711");
    EXPECT_EQ(registerRecords().size(), 10u);
    EXPECT_EQ(logRecordCount(*t), journalBefore + 1);
    expectIndexMatchesRegister();
    // One key and its information record appended, inserted into the index, its creation
    // journaled.
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.005", 10), MayChange::from("DALMO.014", 10),
                                 MayChange::from("DALMO.006", findKeyIndexPosition(*t, "A4711")),
                                 MayChange::from("DALMO.004", journalBefore + 1),
                                 MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.01H"),
                                 MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

TEST_F(KeyRegisterTest, FlagWriterFollowsAKeyMovedByAnotherTill) {
    TestTill t2(t, "02");
    manageDataFiles(*t2, 0);
    findOrCreateKeyRecord(*t, "R100");
    findOrCreateKeyRecord(*t, "R300");
    // R500 comes last so that it is the key the flag writer will act on. Its remembered index
    // position is 3.
    const int32_t target = findOrCreateKeyRecord(*t, "R500");
    const DataSetBefore before(t->dataFolder);
    const int32_t journalBefore = logRecordCount(*t);
    // Found outside the bracket; another till then inserts a key before it.
    const int32_t inserted = findOrCreateKeyRecord(*t2, "R200");
    enterWriteMode(*t);
    // R200 has moved R500 to position 4 and R300 to 3. Writing at the remembered position would
    // overwrite R300's entry, so the position has to be found anew inside the bracket.
    setKeyRecordFlag(*t, "1");
    leaveWriteMode(*t);
    // The other till's key, and the flag in the two copies of this till's key.
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.005", inserted),
                                 MayChange::from("DALMO.014", inserted),
                                 MayChange::from("DALMO.006", findKeyIndexPosition(*t, "R200")),
                                 MayChange::record("DALMO.005", target),
                                 MayChange::from("DALMO.004", journalBefore + 1),
                                 MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.02H"),
                                 MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
    for (const KeyRecord& key : indexRecords()) {
        EXPECT_EQ(key.isPassive(), key.recordNumber == target) << key.key.trimmed();
    }
    EXPECT_TRUE(keyNumbered(target).isPassive());
    expectIndexMatchesRegister();
}

TEST_F(KeyRegisterTest, SupplierMemoLengthGoesIntoBothCopies) {
    enterWriteMode(*t);
    // The code is given without its type letter, and the key HTUKKU does not exist yet. The lookup
    // below finds 345 in it, so this call both created the key and wrote the amount.
    setSupplierMemoLength(*t, "TUKKU", 345);
    leaveWriteMode(*t);
    const int32_t number = findOrCreateKeyRecord(*t, "HTUKKU");
    EXPECT_EQ(keyNumbered(number).amount, Currency::fromUnits(345));
    EXPECT_EQ(t->keyRecord.amount, Currency::fromUnits(345));
    expectIndexMatchesRegister();
}

// A flag set on a key writes each copy that lacks it, and only those: a copy that holds it already
// is left unwritten, and a key passive in both copies leaves the bracket nothing to flush.
TEST_F(KeyRegisterTest, FlagIsWrittenIntoTheCopiesThatLackIt) {
    const struct {
        bool registerPassive;
        bool indexPassive;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("passive before: register ") + (c.registerPassive ? "1" : "0") +
                     ", index " + (c.indexPassive ? "1" : "0"));
        // The name is built from the two flags, R00 to R11, so that each case works on a key of
        // its own.
        const std::string name =
            std::string("R") + (c.registerPassive ? "1" : "0") + (c.indexPassive ? "1" : "0");
        const int32_t number = findOrCreateKeyRecord(*t, name);
        const int32_t position = findKeyIndexPosition(*t, name);
        ASSERT_GT(position, 0);
        enterWriteMode(*t);
        // The records are written directly, past the flag writer, because that is how the two
        // copies can be made to disagree.
        KeyRecord key = keyNumbered(number);
        key.passiveFlag = c.registerPassive ? "1" : "0";
        writeRecord(t->files.at(kKeySlot), number, key);
        KeyRecord sorted = readRecord<KeyRecord>(t->files.at(kKeyIndexSlot), position).value();
        sorted.passiveFlag = c.indexPassive ? "1" : "0";
        writeRecord(t->files.at(kKeyIndexSlot), position, sorted);
        // The preparing bracket is closed before the check, so its own writes do not count as
        // unflushed later.
        leaveWriteMode(*t);

        findOrCreateKeyRecord(*t, name);
        enterWriteMode(*t);
        setKeyRecordFlag(*t, "1");
        // Asked before the bracket is left, while a write made by the flag writer is still
        // pending. With the register passive and the index not, only the index slot may have one.
        EXPECT_EQ(t->files.hasUnflushedWrites(kKeySlot), !c.registerPassive);
        EXPECT_EQ(t->files.hasUnflushedWrites(kKeyIndexSlot), !c.indexPassive);
        leaveWriteMode(*t);
        EXPECT_EQ(keyNumbered(number).passiveFlag.view(), "1");
        EXPECT_EQ(readRecord<KeyRecord>(t->files.at(kKeyIndexSlot), position)->passiveFlag.view(),
                  "1");
    }
    expectIndexMatchesRegister();
}

TEST_F(KeyRegisterTest, FieldWritersNeedTheBracket) {
    // A key is found first, so that the missing bracket is what makes the flag writer throw.
    findOrCreateKeyRecord(*t, "R100");
    EXPECT_THROW(setKeyRecordFlag(*t, "1"), platform::FileError);
}

}  // namespace
}  // namespace core
