// The purge of old data on a small data set written by hand: the cut at the limit day, the
// renumbered journal, keys and items, the pointers and the control record, the table, and the
// run killed at every write or failing before its switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/purge_kept_codes.h"
#include "admin/purge_records.h"
#include "admin/settings_window.h"
#include "core/main_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "goodsin/order_book_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/purge_data_till.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/system_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace admin {
namespace {

using core::LogRecord;
using namespace platform::literals;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;

using testing_support::kPurgeLimitDay;
using testing_support::kPurgeRunMoment;
using testing_support::purgeLogRecord;
using PurgeDataTill = testing_support::PurgeDataTill;

// Drops the padding on the right of the fixed-width keys, so a list in file order can be compared
// with plain literals.
std::vector<std::string> purgeKeyTexts(const std::vector<core::KeyRecord>& keys) {
    std::vector<std::string> texts;
    for (const core::KeyRecord& key : keys) texts.push_back(platform::trimRight(key.key.str()));
    return texts;
}

// The expected references can be read off the key list checked first: nine header keys hold
// records 1 to 9, so "H*" is 3, "R*" 4, "S*" 5 and "D*" 6, and the surviving register keys follow
// from 10. A change in that order shifts the expected numbers of the journal, item and version
// checks below.
TEST(OldDataPurge, CutsAtTheLimitDayAndRenumbersEveryReference) {
    PurgeDataTill a;
    a.logIn(kPurgeLimitDay, {12, 13, 15});
    a.purge();
    ASSERT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;
    EXPECT_EQ(a.depthAfterRun, 0);

    const auto keys = a.records<core::KeyRecord>("DALMO.005");
    EXPECT_EQ(purgeKeyTexts(keys),
              (std::vector<std::string>{"**", "A*", "H*", "R*", "S*", "D*", "Y*", "C*", "G*",
                                        "RTYOKALUT", "AVIRTANEN", "DETU"}));
    // A key's stored number is its place in the file counted from 1. Other records refer to keys
    // by this number, so a gap or a swap here would make them point at the wrong key.
    for (std::size_t n = 0; n < keys.size(); ++n)
        EXPECT_EQ(keys[n].recordNumber, static_cast<int32_t>(n + 1));
    // Entry 10 is key record 11, "AVIRTANEN". Its event chain starts at journal record 2, whose
    // link is 1, and record 1 has link 0, which ends the chain. The three values checked here and
    // below must agree.
    EXPECT_EQ(keys[10].lastEventRecord, 2);
    // The second key file holds the same keys in key order. The strict comparison also rules out a
    // key written twice.
    const auto sorted = a.records<core::KeyRecord>("DALMO.006");
    ASSERT_EQ(sorted.size(), keys.size());
    for (std::size_t n = 1; n < sorted.size(); ++n) EXPECT_LT(sorted[n - 1].key, sorted[n].key);
    // One 316-byte record for each of the 12 keys, so this file has to be rewritten in step with
    // the key file.
    EXPECT_EQ(platform::fileLength(a.folder() + "DALMO.014"), 12 * 316);

    // Four of the six old records survive, and the purge appends a record of its own, type "8",
    // stamped with the moment of the run.
    const auto journal = a.records<LogRecord>("DALMO.004");
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal[0].recordType.view(), "M");
    EXPECT_EQ(journal[0].extra, 6);
    EXPECT_EQ(journal[0].keyRecordNumber, 11);
    EXPECT_EQ(journal[0].link, 0);
    EXPECT_EQ(journal[0].productChainLink, 0);
    EXPECT_EQ(journal[1].keyRecordNumber, 11);
    EXPECT_EQ(journal[1].link, 1);
    EXPECT_EQ(journal[1].productChainLink, 5);
    EXPECT_EQ(journal[2].keyRecordNumber, 4);  // a text line is copied as it is
    EXPECT_EQ(journal[4].recordType.view(), "8");
    EXPECT_EQ(journal[4].eventTime, kPurgeRunMoment);
    EXPECT_EQ(journal[4].userCode.view(), journal[3].userCode.view());

    // The older of two versions is gone, so the one left must end its chain with 0. Its group is
    // record 10, "RTYOKALUT", while class 5 and supplier 3 are the header keys "S*" and "H*".
    const auto versions = a.records<products::ProductRecord>("DALMO.003");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].previousVersion, 0);
    EXPECT_EQ(versions[0].groupKeyRecord, 10);
    EXPECT_EQ(versions[0].classKeyRecord, 5);
    EXPECT_EQ(versions[0].supplierKeyRecord, 3);
    EXPECT_EQ(versions[0].lastTouchedAt, kPurgeRunMoment);

    // Persons and products share this file: one person, with the user code in the last three of 13
    // characters, and two products. The printed table counts them on separate lines, 1 and 2.
    const auto items = a.records<products::ProductRecord>("DALMO.002");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].code.view().substr(10, 3), "ANN");
    EXPECT_EQ(platform::trimRight(items[1].code.str()), "100");
    EXPECT_EQ(items[1].groupKeyRecord, 10);
    EXPECT_EQ(items[1].previousVersion, 1);
    EXPECT_EQ(items[1].lastLogRecord, 1);
    EXPECT_EQ(platform::trimRight(items[2].code.str()), "300");
    EXPECT_EQ(items[2].groupKeyRecord, 4);
    // The items are written in code order, so the index entries number them 1, 2, 3 without a
    // jump.
    const auto index = a.records<core::IndexEntryRecord>("DALMO.001");
    ASSERT_EQ(index.size(), 3u);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(index[n].recordNumber, n + 1);

    // The last pointer equals the new journal's length, the purge's own record included: 4
    // survivors and 1 make 5.
    const auto pointers = a.records<core::TillPointerRecord>("DALMO.01H").at(0);
    EXPECT_EQ(pointers.baseLogRecord.roundedUnits(), 4);
    EXPECT_EQ(pointers.lastLogRecord.roundedUnits(), 5);
    // The pointer file of till 02 is deleted in the switch, and the running till's own file is the
    // one rewritten.
    EXPECT_FALSE(platform::fileExists(a.folder() + "DALMO.02H"));
    const auto control =
        recordsOf<core::ControlRecord>(readBytes(a.folder() + "DALMO.000").substr(0, 192)).at(0);
    EXPECT_EQ(control.accountEventSeries, 5);
    EXPECT_EQ(control.invoiceSeriesAtPurge, 33);
    EXPECT_EQ(control.updateCounter, 0);
    EXPECT_EQ(control.lastCounterChangeTime, 0);
    // Neither a work file nor the switch's DALMO.PRG may outlast a finished run. A DALMO.PRG left
    // behind means a switch that was committed but not completed, which the next till to start
    // takes up.
    EXPECT_TRUE(platform::listFolder(a.folder(), "DALMO.TM?").empty());
    EXPECT_FALSE(platform::fileExists(a.folder() + "DALMO.PRG"));

    const auto printed = a.printer->texts();
    ASSERT_EQ(printed.size(), 1u);
    const auto& lines = printed[0];
    // Compares whole lines with their spaces, so a column that moves fails the check as well as a
    // wrong number.
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const auto head = std::find(lines.begin(), lines.end(), std::string(38, ' '));
    ASSERT_NE(head, lines.end());
    EXPECT_EQ(
        std::vector<std::string>(head, head + 7),
        (std::vector<std::string>{
            std::string(38, ' '),
            " ==================================== ", " TIETOJEN POISTO: 10.08.2010 06:00:00",
            " ==================================== ", std::string(38, ' '),
            " TIETORIVIT       ENNEN       JÄLKEEN "_w, " ------------------------------------ "}));
    // The counts after the purge are of what survived. The journal file has 5 records but the
    // table says 4, because the purge's own record is left out.
    EXPECT_TRUE(has(" NIMIKELOKI           2             1"));
    EXPECT_TRUE(has(" TAPAHTUMIA           6             4"));
    EXPECT_TRUE(has(" HENKILÖITÄ           2             1"_w));
    EXPECT_TRUE(has(" NIMIKKEITÄ           3             2"_w));
    EXPECT_TRUE(has(" POISTOAJO TEHTY: 10.08.2010 06:00:00"));
    // Versions, journal records, old keys and index entries, and the group and class range.
    EXPECT_EQ(a.w().Bar.max(), 2 + 6 + 2 * 5 + 5 + 2);
    // A bar short of its maximum would mean that a pass skipped steps counted in the total of 25.
    EXPECT_EQ(a.w().Bar.value(), a.w().Bar.max());
    // The boxes are cleared by a run that ended well, so another purge needs them ticked again.
    for (int box = 10; box <= 18; ++box) EXPECT_EQ(a.w().Chk[box].value(), 0) << box;
    EXPECT_FALSE(a.w().Bar.visible());
}

// The first half runs with limit 0: the journal has its 6 records and the purge's own, 7 in all,
// even though boxes are ticked. The second half uses a limit past the last record, where one
// record is still carried over so that the base pointer has something to stand on.
TEST(OldDataPurge, LimitZeroKeepsEveryRecordAndNothingSurvivingLeavesOneCopy) {
    PurgeDataTill a;
    a.logIn(0, {12, 15});
    a.purge();
    EXPECT_EQ(a.records<LogRecord>("DALMO.004").size(), 7u);
    EXPECT_EQ(a.records<products::ProductRecord>("DALMO.003").size(), 2u);
    EXPECT_EQ(a.records<products::ProductRecord>("DALMO.002").size(), 5u);
    EXPECT_EQ(a.records<products::ProductRecord>("DALMO.003")[0].inventoryDate, 35875);

    // This till's day began after the journal's last record: nothing of it is open.
    PurgeDataTill b;
    // The day's start is held as a count of journal records. With 6 the whole journal lies before
    // the day, and none of it is held back from the purge.
    testing_support::writeBytes(b.folder() + "DALMO.01@", "6\r\n");
    b.logIn(40300, {});
    b.purge();
    const auto journal = b.records<LogRecord>("DALMO.004");
    // The copy keeps its type and time, but its product chain link becomes 0 since the records
    // before it are gone. The purge's own record follows, hence base pointer 1 and last pointer 2
    // below.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].recordType.view(), "3");
    EXPECT_EQ(journal[0].eventTime, 40003.5);
    EXPECT_EQ(journal[0].productChainLink, 0);
    const auto pointers = b.records<core::TillPointerRecord>("DALMO.01H").at(0);
    EXPECT_EQ(pointers.baseLogRecord.roundedUnits(), 1);
    EXPECT_EQ(pointers.lastLogRecord.roundedUnits(), 2);
}

TEST(OldDataPurge, KilledAtAnyWriteLeavesTheOldSetOrTheWholePurge) {
    PurgeDataTill a;
    a.logIn(kPurgeLimitDay, {12, 13, 15});
    const auto table = testing_support::killPurgeAtEveryChange(a, [](const std::string& name) {
        const std::string upper = platform::upperCase(name);
        return upper.starts_with("DALMO.0") || upper.starts_with("DALMO.TM") ||
               upper.starts_with("DALMO.PR") || upper.ends_with("H");
    });
    // Guards the test itself: a run with hardly any changes to kill at would also report nothing
    // broken.
    EXPECT_GT(table.points, 20);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// Two ways to stop before the switch: a disk that fills up while the work files are written, and a
// work file already lying in the folder when the run begins. Both must give one message naming the
// file, print no table and leave the bytes as they were.
TEST(OldDataPurge, AFailureBeforeTheSwitchOrAForeignWorkFileLeavesTheSetAsItWas) {
    for (const bool foreign : {false, true}) {
        PurgeDataTill a;
        a.logIn(kPurgeLimitDay, {12, 13, 15});
        if (foreign) testing_support::writeBytes(a.folder() + "K000003.1KL", "000003\r\n");
        // The files are closed before their bytes are taken and put back in use afterwards, so the
        // comparison is of what lies on the disk and not of a till's open state.
        a.t->files.closeAll();
        const auto before = testing_support::folderBytes(a.folder());
        core::manageDataFiles(*a.t, 0);
        {
            // The full disk lasts for this block. It has to end before the folder is read again,
            // and in the foreign-file round it is not set up at all.
            std::optional<testing_support::DiskFullFrom> full;
            if (!foreign) full.emplace(3);
            a.purge();
        }
        ASSERT_EQ(a.t.boxes.shown().size(), 1u) << foreign;
        const std::string prompt = a.t.boxes.shown()[0].prompt;
        EXPECT_NE(prompt.find(foreign ? "K000003.1KL" : "DALMO.TM"), std::string::npos) << prompt;
        EXPECT_EQ(a.depthAfterRun, 0);
        EXPECT_TRUE(a.printer->texts().empty());
        a.t->files.closeAll();
        auto after = testing_support::folderBytes(a.folder());
        // The rollback journal may be there on one side and not on the other without the data
        // differing, so it is taken out of both.
        after.erase("DALMO.UND");
        auto expected = before;
        expected.erase("DALMO.UND");
        EXPECT_EQ(after, expected) << foreign;
    }
}

// Picks the files a purge is judged by and leaves out the print spools and the rollback journal.
// The ending "H" is needed for pointer files of tills from 10 on: DALMO.01H already matches
// "DALMO.0", DALMO.11H does not. The kill test above has the same conditions in its lambda, so
// change both together.
bool isPurgedDataFile(const std::string& name) {
    const std::string upper = platform::upperCase(name);
    return upper.starts_with("DALMO.0") || upper.starts_with("DALMO.TM") ||
           upper.starts_with("DALMO.PR") || upper.ends_with("H");
}

testing_support::FolderBytes purgedDataFiles(const std::string& folder) {
    testing_support::FolderBytes files = testing_support::folderBytes(folder);
    std::erase_if(files, [](const auto& file) { return !isPurgedDataFile(file.first); });
    return files;
}

// Without what the print of the purge's table leaves: a change that failed in that print (the
// benefit table's compilation, the day's stamp) is the day's next print's to make again.
testing_support::FolderBytes purgedDataFilesBesidePrint(const std::string& folder) {
    testing_support::FolderBytes files = purgedDataFiles(folder);
    files.erase("DALMO.007");
    // Without this check the lookup below would add an empty entry for a file that is not there,
    // and there would be no control record to read from it.
    if (files.contains("DALMO.000")) {
        std::string& system = files["DALMO.000"];
        core::ControlRecord control = recordsOf<core::ControlRecord>(system.substr(0, 192)).at(0);
        // Just the print day is evened out. The record goes back over the same first 192 bytes, so
        // the rest of the control record and of the file is still compared.
        control.lastPrintDay = 0;
        system.replace(0, 192, bytesOf(control));
    }
    return files;
}

// The next till's start: its login's print is the day's first print after the purge.
void startNextTill(testing_support::TestTill& previous) {
    testing_support::TestTill next(previous, "02");
    core::manageDataFiles(*next, 0);
    devices::dispatchPrintList(*next, core::DocumentKind::userLog, nullptr);
    next->files.closeAll();
}

// Key numbers past the old key file stand for their field's header key; a torn last journal
// record is not carried; a base pointer past the old journal gives a zeroed copy naming this till.
TEST(OldDataPurge, DamagedDataGivesHeaderKeysAndAZeroedCopy) {
    for (const bool nothingSurvives : {false, true}) {
        PurgeDataTill a;
        const std::string folder = a.folder();
        LogRecord goodsIn = purgeLogRecord('H', 40005, "ANN");
        goodsIn.keyRecordNumber = 99;
        std::string journal = readBytes(folder + "DALMO.004") + bytesOf(goodsIn);
        // 50 bytes are less than one 104-byte journal record, so they stand for a record whose
        // write was cut short. The new journal's length must again divide by 104.
        journal += std::string(50, 'x');
        testing_support::writeBytes(folder + "DALMO.004", journal);
        std::string items = readBytes(folder + "DALMO.002");
        // The fifth 356-byte item record, which is the last one and carries code "300". Its group
        // number 77 has no key behind it.
        auto screw = recordsOf<products::ProductRecord>(items.substr(4 * 356, 356)).at(0);
        screw.groupKeyRecord = 77;
        items.replace(4 * 356, 356, bytesOf(screw));
        testing_support::writeBytes(folder + "DALMO.002", items);
        core::TillPointerRecord pointers;
        // The journal now has 7 whole records. Base 6 lies within it, while 99 lies past its end,
        // so there is no record to copy when nothing survives.
        pointers.baseLogRecord = platform::Currency::fromUnits(nothingSurvives ? 99 : 6);
        pointers.lastLogRecord = platform::Currency::fromUnits(7);
        testing_support::writeBytes(folder + "DALMO.01H", bytesOf(pointers));
        // Nothing survives only when the till's day began after the goods receipt.
        if (nothingSurvives) testing_support::writeBytes(folder + "DALMO.01@", "7\r\n");

        a.logIn(nothingSurvives ? 40300 : kPurgeLimitDay, {});
        a.purge();
        ASSERT_TRUE(a.t.boxes.shown().empty()) << nothingSurvives;
        const auto cut = a.records<LogRecord>("DALMO.004");
        EXPECT_EQ(platform::fileLength(folder + "DALMO.004") % 104, 0);
        // With no record at the base pointer, the copy is zeroed except for the store and till it
        // names, so its time is 0. The purge's own record still follows it.
        if (nothingSurvives) {
            ASSERT_EQ(cut.size(), 2u);
            EXPECT_EQ(cut[0].storeId.view(), "01");
            EXPECT_EQ(cut[0].tillId.view(), "01");
            EXPECT_EQ(cut[0].eventTime, 0);
            EXPECT_EQ(cut[1].recordType.view(), "8");
            continue;
        }
        // The 4 survivors of the plain run, the added goods receipt and the purge's own record.
        // The receipt is last among the survivors, at index 4.
        ASSERT_EQ(cut.size(), 6u);
        EXPECT_EQ(cut[4].recordType.view(), "H");
        EXPECT_EQ(cut[4].keyRecordNumber, 3);  // "H*"
        const auto products = a.records<products::ProductRecord>("DALMO.002");
        EXPECT_EQ(platform::trimRight(products.back().code.str()), "300");
        EXPECT_EQ(products.back().groupKeyRecord, 4);  // "R*"
    }
}

// A switch that stops after its commit (a lock file that cannot be deleted) is completed by the
// next till to start: the folder then holds what an uncut purge leaves.
TEST(OldDataPurge, ASwitchStoppedAfterItsCommitIsCompletedByTheNextTillToStart) {
    PurgeDataTill whole;
    whole.logIn(kPurgeLimitDay, {12, 13, 15});
    whole.purge();
    whole.t->files.closeAll();
    // The reference folder gets the same start and print as the stopped one below. Otherwise the
    // traces of the day's first print would be in one folder and not in the other.
    startNextTill(whole.t);

    PurgeDataTill a;
    a.logIn(kPurgeLimitDay, {12, 13, 15});
    {
        // The switch has to delete this pointer file after its commit, so refusing that stops it
        // halfway. The refusal ends with the block, before the next till starts.
        testing_support::RefusedDelete refused("DALMO.02H");
        // The box that offers the rest of the switch again, told as purged, is cancelled.
        a.t.boxes.queueAnswer(ui::kAnswerCancel);
        a.t.boxes.queueAnswer(ui::kAnswerOk);
        a.t.boxes.queueAnswer(ui::kAnswerCancel);
        // Once the rest of the switch is declined, the till must not go on working on a
        // half-switched set, so the program ends.
        EXPECT_THROW(a.purge(), core::ProgramExit);
    }
    ASSERT_GE(a.t.boxes.shown().size(), 1u);
    EXPECT_NE(a.t.boxes.shown()[0].prompt.find(a.folder()), std::string::npos);
    // Position 0 means that the prompt opens by saying the data is purged. Past the commit,
    // telling the user otherwise would invite a second run.
    EXPECT_EQ(a.t.boxes.shown()[0].prompt.find("Vanhat tiedot on poistettu"_w), 0u);
    EXPECT_TRUE(a.printer->texts().empty());
    EXPECT_TRUE(platform::fileExists(a.folder() + "DALMO.PRG"));
    a.t->files.closeAll();

    startNextTill(a.t);
    EXPECT_FALSE(platform::fileExists(a.folder() + "DALMO.PRG"));
    EXPECT_TRUE(platform::listFolder(a.folder(), "DALMO.TM?").empty());
    auto left = purgedDataFiles(a.folder());
    EXPECT_EQ(left, purgedDataFiles(whole.folder()));
}

// One change failing anywhere (a lost connection): before the switch the set stays as it was and
// a message says so; after it the switch is completed, and the set is wholly purged.
TEST(OldDataPurge, AFailingChangeAnywhereLeavesTheOldSetOrTheWholePurge) {
    PurgeDataTill whole;
    whole.logIn(kPurgeLimitDay, {12, 13, 15});
    whole.purge();
    whole.t->files.closeAll();
    const auto purged = purgedDataFilesBesidePrint(whole.folder());

    int failedBefore = 0;
    int completedAfter = 0;
    // Each round takes fresh data and lets a later change fail. The first round that shows no box
    // had its failing change beyond the last one of the run, so it must equal the whole purge, and
    // it ends the loop.
    for (int change = 1; change < 200; ++change) {
        PurgeDataTill a;
        a.logIn(kPurgeLimitDay, {12, 13, 15});
        a.t->files.closeAll();
        const auto before = purgedDataFilesBesidePrint(a.folder());
        core::manageDataFiles(*a.t, 0);
        core::enterWriteMode(*a.t);
        {
            testing_support::FailingChange failing(change);
            purgeOldData(*a.t, a.w());
        }
        core::leaveWriteMode(*a.t);
        core::manageDataFiles(*a.t, 0);
        a.t->files.closeAll();
        const auto after = purgedDataFilesBesidePrint(a.folder());
        if (a.t.boxes.shown().empty()) {
            EXPECT_EQ(after, purged);
            break;
        }
        // A set equal to the old one counts as stopped before the switch, and then no table may
        // have been printed. Any other result must match the whole purge, so a mixture of old and
        // new files fails here.
        if (after == before) {
            ++failedBefore;
            EXPECT_TRUE(a.printer->texts().empty()) << change;
        } else {
            ++completedAfter;
            EXPECT_EQ(after, purged) << change;
        }
    }
    // Shows that the loop reached both sides of the switch. Without these two checks, failures on
    // one side alone would pass.
    EXPECT_GT(failedBefore, 5);
    EXPECT_GT(completedAfter, 0);
}

TEST(OldDataPurgeRecords, LoweringKeepsTheSignAndKeptCodesStayInOrder) {
    struct Case {
        int32_t value, by, signKept, notBelowZero;
    };
    // Both functions lower by the number of removed records and stop at 0: 10 less 3 is 7, 2 less
    // 3 is 0. They differ on negative values: -10 becomes -7 when the sign is kept, since a record
    // number may be stored negated, and 0 when it may not go below zero.
    for (const Case& c : {Case{-10, 3, -7, 0}, Case{2, 3, 0, 0}, Case{3, 3, 0, 0},
                          Case{10, 3, 7, 7}, Case{0, 3, 0, 0}, Case{-2, 3, 0, 0}}) {
        EXPECT_EQ(lowerKeepingSign(c.value, c.by), c.signKept) << c.value;
        EXPECT_EQ(lowerNotBelowZero(c.value, c.by), c.notBelowZero) << c.value;
    }

    testing_support::TestTill t("01");
    // With 1 as the last argument the call just looks: it returns 0 for a code not found and does
    // not create the file. With 0 it also adds the code. A code that is found gives -1.
    EXPECT_EQ(findOrAddKeptCode(*t, "100", 1), 0);
    EXPECT_FALSE(platform::fileExists(t.folder->path() + kKeptCodeFileName));
    for (const char* code : {"300", "100", "200", "100",
                             "\xC4"
                             "X",
                             "10"})
        findOrAddKeptCode(*t, code, 0);
    // Codes are padded to 13 characters and stored in byte order without separators, and the
    // second "100" adds nothing. "10" comes before "100" because a space sorts below "0". The byte
    // C4 comes last, so bytes must be compared as unsigned.
    EXPECT_EQ(readBytes(t.folder->path() + kKeptCodeFileName),
              "10           100          200          300          \xC4X           ");
    EXPECT_EQ(findOrAddKeptCode(*t, "200", 1), -1);
    EXPECT_EQ(findOrAddKeptCode(*t, "250", 1), 0);
}

// The codes the open documents name: the product of each whole row of an order book (a torn row
// names none) and of each line of an order or offer but its first.
TEST(OldDataPurgeRecords, KeptCodesAreTheOrderBookRowsAndTheDocumentLines) {
    testing_support::TempFolder folder;
    goodsin::OrderBookRecord row;
    row.itemCode = "100";
    row.quantity = platform::Currency::fromUnits(4);
    row.orderId = "1012";
    std::string book = bytesOf(row);
    // This code fills all 13 characters, so it shows that a code without padding is read whole and
    // does not run into the next field.
    row.itemCode = "\xC4YRIAINEN-123";
    book += bytesOf(row);
    row.itemCode = "999";
    // The row is cut to 30 bytes. Its code must not be kept, although a cut row may still hold it.
    book += bytesOf(row).substr(0, 30);
    testing_support::writeBytes(folder.file("00000006.0TT"), book);
    // The first line starts with digits that would pass for a code, so it has to be skipped. On
    // the second line the first 13 characters are the code, padding included, and the text after
    // them is ignored.
    testing_support::writeBytes(folder.file("00030123.0BT"),
                                "000003 Tilausnumero = 00123\r\n300          VASARA\r\n");
    testing_support::writeBytes(folder.file("00030200.0BX"), "000003 Tarjous\r\n");

    EXPECT_EQ(
        collectKeptCodes(folder.path()),
        (std::unordered_set<std::string>{"100          ", "\xC4YRIAINEN-123", "300          "}));
}

// The changes of each journal record type after 3 records went from the front: old key 1 is new
// 10, old key 2 new 11, 99 is past the old key file.
TEST(OldDataPurgeRecords, EachJournalTypeGetsItsOwnChanges) {
    core::KeyRecord customer;
    customer.key = "AVIRTANEN";
    core::KeyRecord benefit;
    benefit.key = "DETU";
    // The nine header keys go in front of the surviving ones, so old key 1 becomes 9 + 1 = 10. The
    // second argument of translate names the header key to fall back on when the old number has no
    // key.
    PurgeKeys keys({customer, benefit});
    ASSERT_EQ(keys.translate(1, "**"), 10);
    ASSERT_EQ(keys.translate(2, "**"), 11);
    struct Fields {
        int32_t key, extra, link, chain;
    };
    struct Case {
        char type;
        Fields before, after;
    };
    // Type decides what each field means. For 'M', key 1 becomes 10, extra 0 falls back to "D*" at
    // 6, and link 5 and chain 10 drop by 3 to 2 and 7. In 'm' extra is a key too, 2 to 11, but in
    // 'B' and 'H' it is a record number, 5 to 2 and -8 to -5. Key 99 becomes "A*", "H*" or "**"
    // for 'N', 'H' and 'P'. 'T', 'q' and '!' stay untouched.
    for (const Case& c :
         {Case{'M', {1, 0, 5, 10}, {10, 6, 2, 7}}, Case{'m', {0, 2, -5, 2}, {0, 11, -2, 0}},
          Case{'A', {1, 9, 4, 4}, {10, 9, 1, 1}}, Case{'B', {2, 5, 3, 0}, {11, 2, 0, 0}},
          Case{'N', {99, 7, 8, 3}, {2, 7, 5, 0}}, Case{'H', {99, -8, 8, 5}, {3, -5, 8, 2}},
          Case{'h', {1, 2, 8, 5}, {10, 0, 8, 2}}, Case{'T', {1, 5, 5, 5}, {1, 5, 5, 5}},
          Case{'q', {1, 5, 5, 5}, {1, 5, 5, 5}}, Case{'!', {1, 5, 5, 5}, {1, 5, 5, 5}},
          Case{'P', {99, 5, 5, 9}, {1, 5, 5, 6}}, Case{'a', {1, 5, 5, 5}, {10, 5, 5, 2}}}) {
        LogRecord record;
        record.recordType = std::string(1, c.type);
        record.keyRecordNumber = c.before.key;
        record.extra = c.before.extra;
        record.link = c.before.link;
        record.productChainLink = c.before.chain;
        renumberJournalRecord(record, 3, keys);
        EXPECT_EQ(record.keyRecordNumber, c.after.key) << c.type;
        EXPECT_EQ(record.extra, c.after.extra) << c.type;
        EXPECT_EQ(record.link, c.after.link) << c.type;
        EXPECT_EQ(record.productChainLink, c.after.chain) << c.type;
    }

    // A log-out that ended its till's day records the day's start, a count of records: it moves
    // down with them. Other log-outs, and one marked as data sets did before, keep their fields.
    struct LogOut {
        int16_t attribute;
        int32_t key, extra, extraAfter;
    };
    // Attribute 1 with key 0 marks the log-out whose extra is lowered: 5 less 3 is 2, and 2 less 3
    // stops at 0. With attribute 0 the 5 stays, whether the key is 0 or -1.
    for (const LogOut& c :
         {LogOut{1, 0, 5, 2}, LogOut{1, 0, 2, 0}, LogOut{0, 0, 5, 5}, LogOut{0, -1, 5, 5}}) {
        LogRecord record;
        record.recordType = "6";
        record.userCode = record.lineNumber = "ANN";
        record.attribute = c.attribute;
        record.keyRecordNumber = c.key;
        record.extra = c.extra;
        renumberJournalRecord(record, 3, keys);
        EXPECT_EQ(record.extra, c.extraAfter) << c.attribute << " " << c.key << " " << c.extra;
        EXPECT_EQ(record.keyRecordNumber, c.key);
        EXPECT_EQ(record.attribute, c.attribute);
    }
}

// A key whose type may be dropped still stays if its event head is not 0, whichever the sign. A
// customer also stays for an amount or for open documents, but documents no longer count once
// accounts are zeroed. Header keys such as "A*" and "**" get no exception here, because the new
// key file is given its header keys anew.
TEST(OldDataPurgeRecords, EachKeyTypeStaysByItsOwnOptionOrItsEvents) {
    PurgeOptions all;
    all.dropCustomers = all.dropSuppliers = all.dropGroups = all.dropClasses = true;
    all.dropOtherKeys = true;
    PurgeOptions accountsToo = all;
    accountsToo.zeroAccounts = true;
    PurgeOptions customersKept = accountsToo;
    customersKept.dropCustomers = false;
    struct Case {
        const char* key;
        int64_t amount;
        int32_t head;
        bool documents;
        // A reference, so the option sets must be declared before the table of cases and outlive
        // it.
        const PurgeOptions& options;
        bool kept;
    };
    const PurgeOptions none;
    for (const Case& c :
         {Case{"AVIRTANEN", 0, 0, false, all, false}, Case{"AVIRTANEN", 5, 0, false, all, true},
          Case{"AVIRTANEN", 0, -2, false, all, true}, Case{"AVIRTANEN", 0, 0, true, all, true},
          Case{"A*", 0, 0, false, all, false}, Case{"AVIRTANEN", 0, 0, true, accountsToo, false},
          Case{"AVIRTANEN", 0, 0, false, customersKept, true},
          Case{"HTUKKU", 0, -3, false, all, true}, Case{"HTUKKU", 0, 0, true, all, true},
          Case{"HTUKKU", 0, 0, false, all, false}, Case{"RTYOKALUT", 0, 0, false, all, false},
          Case{"RTYOKALUT", 0, 0, false, none, true}, Case{"SLUOKKA", 0, 4, false, all, true},
          Case{"CRYHMA", 0, 0, false, all, false}, Case{"**", 0, 0, false, all, false},
          Case{"Y*", 0, 0, false, none, true}}) {
        core::KeyRecord key;
        key.key = c.key;
        key.amount = platform::Currency::fromUnits(c.amount);
        key.lastEventRecord = c.head;
        EXPECT_EQ(keyIsKept(key, c.options, c.documents), c.kept) << c.key << " " << c.head;
    }
}

}  // namespace
}  // namespace admin
