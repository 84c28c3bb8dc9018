/*
 * Checks what createDefaultDatabase makes of an empty data folder, and what remains when it is cut
 * short. The fixture puts the shipped tables into the till's program folder, and create() runs the
 * creation inside a write-mode bracket; the tests then read the files back by path and compare
 * them with the expected defaults. Further cases start from an old table file or a missing shipped
 * one. The last test kills the creation at each change and lets the start-up check settle the
 * folder.
 */
#include "core/new_data_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

template <platform::Record T>
T storedRecord(const std::string& path, int32_t n) {
    // Opens the file anew, so the record comes from the file and not from the till's memory
    // copies. A missing record fails the test but does not end it: the caller goes on with a
    // default record.
    auto record = readRecord<T>(platform::File::openSharedRead(path), n);
    EXPECT_TRUE(record.has_value()) << path << " record " << n;
    return record.value_or(T{});
}

// A till on an empty data-set folder with the shipped tables in its program folder.
class NewDataSet : public testing::Test {
  protected:
    void SetUp() override { testing_support::installShippedTables(t->programFolder); }
    // createDefaultDatabase throws std::logic_error outside a write-mode bracket, so one is opened
    // first. The depth must still be 1 afterwards, because closing the bracket is left to the
    // caller.
    void create() {
        enterWriteMode(*t);
        createDefaultDatabase(*t);
        EXPECT_EQ(t->writeModeDepth, 1);
        leaveWriteMode(*t);
    }
    std::string file(const std::string& name) { return t.folder->file(name); }

    TestTill t{"01"};
};

TEST_F(NewDataSet, HoldsTheSystemRecordsTheMainUserAndTheFirstJournalRecord) {
    // The stored times are compared with this value for equality, so the test clock must give the
    // same time here and inside the creation.
    const double now = t.clock->now();
    create();
    // Exact lengths show that no record is missing or left over: five system records of 192 bytes
    // make 960, and the other three files hold one record each.
    EXPECT_EQ(platform::fileLength(file("DALMO.000")), 5 * 192);
    EXPECT_EQ(platform::fileLength(file("DALMO.001")), 18);
    EXPECT_EQ(platform::fileLength(file("DALMO.002")), 356);
    EXPECT_EQ(platform::fileLength(file("DALMO.004")), 104);
    // All the shipped tables are in place, so there is nothing to tell the user.
    EXPECT_TRUE(t.boxes.shown().empty());

    const auto control = storedRecord<ControlRecord>(file("DALMO.000"), 1);
    // Comparing bytes covers the whole control record, including fields that no check here names.
    EXPECT_EQ(bytesOf(control), bytesOf(newControlRecord(now)));
    const auto store = storedRecord<StoreRecord>(file("DALMO.000"), 2);
    EXPECT_EQ(store.storeId.str(), "01");
    EXPECT_EQ(store.tillId.str(), "01");
    EXPECT_TRUE(store.companyName.isBlank() && store.dataPath.isBlank());
    const auto receipt = storedRecord<ReceiptSettingsRecord>(file("DALMO.000"), 3);
    // The text is stored with one byte per letter, so Ä is the byte C4 and not a UTF-8 pair.
    EXPECT_EQ(receipt.receiptTextLines.trimmed(),
              "KIVA KUN K\xC4VIT\r\nTERVETULOA UUDELLEEN\r\n\r\nSINUA PALVELI\r\n@");
    for (int16_t flag :
         {receipt.printTillEvents, receipt.printPurchaseEntries, receipt.printInventoryEvents,
          receipt.printUserLogSlips, receipt.customerDataOnReceipt}) {
        EXPECT_EQ(flag, 1);
    }
    const auto bank = storedRecord<BankSettingsRecord>(file("DALMO.000"), 4);
    EXPECT_EQ(bank.blacklistSequence.str(), "000");
    EXPECT_TRUE(bank.settlementBank.isBlank());
    const auto invoice = storedRecord<InvoiceSettingsRecord>(file("DALMO.000"), 5);
    EXPECT_EQ(invoice.savedTime, now);
    // The memory copies are the records written.
    EXPECT_EQ(bytesOf(t->storeRecord), bytesOf(store));
    EXPECT_EQ(bytesOf(t->receiptSettings), bytesOf(receipt));

    const auto person = storedRecord<users::PersonRecord>(file("DALMO.002"), 1);
    // A person's key is ten bytes of value 1 followed by the user code, which makes 13 bytes for
    // "SYS".
    EXPECT_EQ(person.personKey.str(), std::string(10, '\x01') + "SYS");
    EXPECT_EQ(person.personName.trimmed(), "P\xC4\xC4K\xC4YTT\xC4J\xC4");
    EXPECT_TRUE(person.scrambledPassword.isBlank());
    EXPECT_EQ(person.rights.flags, (std::array<int16_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(person.replacedAt, now);
    EXPECT_EQ(person.validFrom, now);
    EXPECT_EQ(person.lastTouchedAt, now);
    EXPECT_EQ(person.storeId.str(), "01");
    EXPECT_EQ(person.recordedBy.str(), "SYS");
    EXPECT_EQ(person.lastLogRecord, 1);
    EXPECT_EQ(person.previousVersion, 0);
    // The record starts out zero-filled, so what the creation does not set holds zero bytes and
    // not blanks. The same goes for the flag of the index entry and the document text of the
    // journal record below.
    EXPECT_EQ(person.reserved1.str(), std::string(20, '\0'));
    EXPECT_EQ(person.reserved2.str(), std::string(235, '\0'));

    const auto entry = storedRecord<IndexEntryRecord>(file("DALMO.001"), 1);
    EXPECT_EQ(entry.key, person.personKey);
    EXPECT_EQ(entry.recordNumber, 1);
    EXPECT_EQ(entry.flag.str(), std::string(1, '\0'));

    const auto created = storedRecord<LogRecord>(file("DALMO.004"), 1);
    EXPECT_EQ(created.type(), LogRecordType::DataSetCreated);
    EXPECT_EQ(created.voucherNumber.str(), "000000");
    EXPECT_EQ(created.lineNumber.str(), "000");
    EXPECT_EQ(created.eventTime, now);
    EXPECT_EQ(created.storeId.str() + created.tillId.str() + created.userCode.str(), "0101SYS");
    EXPECT_EQ(created.itemCode, person.personKey);
    EXPECT_EQ(created.productChainLink, 0);
    EXPECT_EQ(created.documentText.str(), std::string(6, '\0'));

    // The main user is found like any person.
    EXPECT_EQ(holdFoundItem(*t, findItemByCode(*t, users::personKeyOf("SYS"))), 1);
    // Holding the found record has also loaded it into currentPerson.
    EXPECT_EQ(t->currentPerson.personName, person.personName);
}

TEST_F(NewDataSet, CopiesTheShippedTablesOverAnyOldOnes) {
    // An old file longer than the new table would keep its tail if it were only written over;
    // copyShippedTable therefore truncates it to zero first.
    writeBytes(file("DALMO.009"), std::string(5000, 'x'));
    create();
    EXPECT_EQ(readBytes(file("DALMO.012")), readBytes(t->programFolder + "dalmo.vro"));
    EXPECT_EQ(readBytes(file("DALMO.008")), readBytes(t->programFolder + "dalmo.ltu"));
    EXPECT_EQ(readBytes(file("DALMO.009")), readBytes(t->programFolder + "dalmo.kty"));
    // Two empty files would also compare equal, so the copy must hold something.
    EXPECT_FALSE(readBytes(file("DALMO.009")).empty());
}

TEST_F(NewDataSet, NamesAMissingShippedTableAndIsCreatedWithoutIt) {
    platform::deleteFile(t->programFolder + "dalmo.kty");
    create();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find("dalmo.kty"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("DALMO.009"), std::string::npos) << prompt;
    // The source is read before the target is opened, so a missing source does not even leave an
    // empty target behind.
    EXPECT_FALSE(platform::fileExists(file("DALMO.009")));
    // The system records are written after the tables, so their full length shows that the
    // creation went on past the missing one.
    EXPECT_EQ(platform::fileLength(file("DALMO.000")), 5 * 192);
    EXPECT_EQ(platform::fileLength(file("DALMO.004")), 104);
    EXPECT_EQ(readBytes(file("DALMO.008")), readBytes(t->programFolder + "dalmo.ltu"));
    EXPECT_EQ(readBytes(file("DALMO.012")), readBytes(t->programFolder + "dalmo.vro"));
}

// A creation killed at any change, clean or torn, leaves after the next start either the whole
// data set or nothing of it.
TEST_F(NewDataSet, IsMadeWholeOrNotAtAll) {
    // Each run below opens the files for itself, so none may stay open from the fixture.
    t->files.closeAll();
    const auto table = testing_support::killAtEveryChange(
        // The empty data set as a till's first look at the folder leaves it.
        t.folder->path(),
        [&] {
            manageDataFiles(*t, 0);
            t->files.closeAll();
        },
        [&] {
            // Entering and leaving the bracket belong to the work that is cut, not just the
            // creation between them.
            enterWriteMode(*t);
            createDefaultDatabase(*t);
            leaveWriteMode(*t);
        },
        [&] {
            manageDataFiles(*t, 0);
            checkDatabaseAtStart(*t);
            t->files.closeAll();
            // Nothing here clears the boxes, so the result is true only while no run so far has
            // shown one.
            return t.boxes.shown().empty();
        },
        testing_support::isDataSetFile);
    // Guards against a pass in which hardly any change was cut.
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
    std::printf("new data set: %s\n", table.describe().c_str());
}

}  // namespace
}  // namespace core
