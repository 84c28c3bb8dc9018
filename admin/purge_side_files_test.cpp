// The purge's side files on the hand-written data set with a document of each kind: the documents
// at their keys' new numbers, the campaign, invoice, memo and card files cut and renumbered, the
// full reset, and the whole run killed, failing or refused at every write.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/purge_documents.h"
#include "admin/purge_side_files.h"
#include "cards/card_transaction_record.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/program_exit.h"
#include "core/till_marker.h"
#include "customers/key_info_record.h"
#include "goodsin/memo_text_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/purge_data_till.h"
#include "ui/message_box.h"

namespace admin {
namespace {

using namespace platform::literals;
using testing_support::kPurgeLimitDay;
using testing_support::PurgeDataTill;
using testing_support::readBytes;
using testing_support::recordsOf;

// Old keys 3 (AVIRTANEN) and 2 (RTYOKALUT) become 11 and 10; 4 went; 7 became 13.
std::optional<int32_t> sideTestLookup(int32_t old) {
    switch (old) {
        case 2:
            return 10;
        case 3:
            return 11;
        case 7:
            return 13;
        default:
            return std::nullopt;
    }
}

TEST(PurgeDocuments, FirstLinesTakeTheNewNumberAndTheOrderItsName) {
    EXPECT_EQ(renumberedCollectiveLines("000012 VIRTANEN\r\n000012 RIVI\r\n", 5),
              "000005 VIRTANEN\r\n000012 RIVI\r\n");
    EXPECT_EQ(renumberedCollectiveLines("12\r\nX", 5), "00\r\nX");
    EXPECT_EQ(renumberedCollectiveLines("", 5), "");

    const std::string order =
        "00001201.01.2010 Tilausnumero = 00123 @MY = ANN @AS = 000012 @AV = \r\n100 RIVI\r\n";
    EXPECT_EQ(
        renumberedOrder(order, 5),
        "00000501.01.2010 Tilausnumero = 00123 @MY = ANN @AS = 000005 @AV = \r\n100 RIVI\r\n");
    struct Case {
        std::string text;
        std::optional<int32_t> customer;
        int32_t number;
    };
    for (const Case& c : {Case{order, 12, 123}, Case{"", std::nullopt, 0},
                          Case{"065541 Tilausnumero = 10005 @AS = 065541", 65541, 10005},
                          Case{"000005 X @AS = 065541\r\n", 65541, 6554},
                          Case{"000005 X\r\n", 5, 0}, Case{"RIVI\r\n", std::nullopt, 0}}) {
        const PurgeOrderHead head = purgeOrderHead(c.text);
        EXPECT_EQ(head.customer, c.customer) << c.text;
        EXPECT_EQ(head.documentNumber, c.number) << c.text;
    }
    EXPECT_EQ(purgeHexPrefix(12), "000C");
    EXPECT_EQ(purgeHexPrefix(65541), "0005");
    EXPECT_EQ(purgeOrderName(5, 123, ".0BT"), "00050123.0BT");
    EXPECT_EQ(purgeOrderName(5, 10123, ".0BX"), "00050123.0BX");
    EXPECT_EQ(purgeOrderName(17, 0, ".0BT"), "00110000.0BT");
}

TEST(PurgeDocuments, CampaignKeysFollowTheNewNumbers) {
    EXPECT_EQ(renumberedCampaign(testing_support::kPurgeCampaignBefore, sideTestLookup),
              testing_support::kPurgeCampaignAfter);
    // A file without its "*" line and with lines ending LF only: every line a combination.
    EXPECT_EQ(renumberedCampaign("1\n2\n3\n4\n5\n6\n7\n8\n000002\n000", sideTestLookup),
              "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n000010\r\n???\r\n");
}

TEST(PurgeDocuments, CardDatesReadTheCentury) {
    EXPECT_EQ(cardTransactionDate("991231010000001"), "19991231");
    EXPECT_EQ(cardTransactionDate("05010201"), "20050102");
    EXPECT_EQ(purgeDateDigits(40000), "20090706");
    EXPECT_EQ(purgeRoomShortage("/d/", 10, 20), "");
    EXPECT_EQ(purgeRoomShortage("/d/", 10, -1), "");
    EXPECT_NE(purgeRoomShortage("/d/", 3 << 20, 1 << 20).find("3 Mt, vapaana on 1 Mt"),
              std::string::npos);
}

std::vector<std::string> sideDocumentNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const char* pattern : {"*.0KL", "*.0TT", "*.0BT", "*.0BX", "*.0ET", "*.LK?", "DALMO.??@",
                                "*.1??", "DALMO.TM?", "DALMO.PR?"})
        for (const std::string& name : platform::listFolder(folder, pattern)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PurgeSideFiles, EveryDocumentFollowsItsKeyAndTheSideFilesAreCut) {
    PurgeDataTill a(true);
    const std::string folder = a.folder();
    const std::string extrasBefore = readBytes(folder + "DALMO.018");
    const std::string infoBefore = readBytes(folder + "DALMO.014");
    const std::string cardsBefore = readBytes(folder + "DALMO.013");
    a.logIn(kPurgeLimitDay, {12, 13, 15, 18});
    a.purge();
    ASSERT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;

    EXPECT_EQ(sideDocumentNames(folder),
              (std::vector<std::string>{"00000012.0TT", "000B0000.0BT", "000B0123.0BT",
                                        "000B0200.0BX", "000B0201.0BX", "DALMO.01@", "K-1.LKU",
                                        "K-1.LKX", "K000011.0KL", "a0001.0ET"}));
    EXPECT_EQ(readBytes(folder + "K000011.0KL"), "000011 VIRTANEN\r\nRIVI 1\r\n");
    EXPECT_EQ(readBytes(folder + "00000012.0TT"), PurgeDataTill::purgeSideRecord("100", 44));
    EXPECT_EQ(readBytes(folder + "000B0123.0BT"),
              PurgeDataTill::purgeOrderLine("Tilausnumero", "00123", "000011") +
                  "100          VASARA\r\n");
    EXPECT_EQ(readBytes(folder + "000B0000.0BT"), "");
    EXPECT_EQ(readBytes(folder + "000B0200.0BX"),
              PurgeDataTill::purgeOrderLine("Tarjousnumero", "00200", "000011"));
    EXPECT_EQ(readBytes(folder + "000B0201.0BX"),
              PurgeDataTill::purgeOrderLine("Tarjousnumero", "10200", "000011"));
    EXPECT_EQ(readBytes(folder + "a0001.0ET"), testing_support::kPurgeCampaignAfter);
    // The open day began after record 3, the second of those kept.
    EXPECT_EQ(readBytes(folder + "DALMO.01@"), "1\r\n");

    // Keys: "CKANTA" made again for the group of "AVIRTANEN"; the unused group passive.
    const auto keys = a.records<core::KeyRecord>("DALMO.005");
    ASSERT_EQ(keys.size(), 13u);
    EXPECT_EQ(platform::trimRight(keys[12].key.str()), "CKANTA");
    EXPECT_EQ(platform::trimRight(keys[11].key.str()), "HTUKKU");
    EXPECT_EQ(keys[11].amount, platform::Currency::fromUnits(21));
    EXPECT_EQ(keys[9].passiveFlag.view(), "1");
    EXPECT_NE(keys[3].passiveFlag.view(), "1");  // "R*"
    for (const core::KeyRecord& key : a.records<core::KeyRecord>("DALMO.006"))
        EXPECT_EQ(key.passiveFlag.view(), keys.at(key.recordNumber - 1).passiveFlag.view());

    const auto oldInfo = recordsOf<customers::KeyInfoRecord>(infoBefore);
    const auto info = a.records<customers::KeyInfoRecord>("DALMO.014");
    ASSERT_EQ(info.size(), 13u);
    EXPECT_EQ(info[10].infoText, oldInfo[2].infoText);
    EXPECT_EQ(info[10].groupRecordNumber, 13);
    EXPECT_EQ(info[11].groupRecordNumber, 1);
    EXPECT_EQ(info[0].groupRecordNumber, 1);
    const std::string extras = readBytes(folder + "DALMO.018");
    ASSERT_EQ(extras.size(), 13u * 39);
    for (const auto& [to, from] : {std::pair{4, 1}, {10, 2}, {11, 3}, {12, 6}, {13, 7}})
        EXPECT_EQ(extras.substr((to - 1) * 39, 39), extrasBefore.substr((from - 1) * 39, 39)) << to;
    EXPECT_EQ(extras.substr(0, 39), std::string(39, ' '));

    const auto index = a.records<core::IndexEntryRecord>("DALMO.019");
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].key.trimmed(), "TUKKU");
    EXPECT_EQ(index[0].recordNumber, 1);
    const auto memos = a.records<goodsin::MemoTextRecord>("DALMO.020");
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_EQ(memos[0].memoText.trimmed(), "Soita ensin\r\nklo 8-16");

    EXPECT_EQ(readBytes(folder + "DALMO.013"), cardsBefore.substr(2 * 83, 2 * 83));
    const auto control =
        recordsOf<core::ControlRecord>(readBytes(folder + "DALMO.000").substr(0, 192)).at(0);
    EXPECT_EQ(control.batchRangeFirst, 1);
    EXPECT_EQ(control.batchRangeLast, 2);
    EXPECT_TRUE(platform::fileExists(folder + "DALMO.015"));

    const auto printed = a.printer->texts();
    ASSERT_EQ(printed.size(), 1u);
    const auto& lines = printed[0];
    const auto at = std::find(lines.begin(), lines.end(), " VARATTU 000B0200.0BX > 000B0201.0BX");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), " HAKUSANOJA           7            13");
    EXPECT_EQ(*(at + 2), "");
    EXPECT_EQ(a.w().Bar.value(), a.w().Bar.max());
}

// What of a journal's records a till's day holds: the type and time of each, in order.
std::vector<std::pair<std::string, double>> dayOf(const std::vector<core::LogRecord>& journal,
                                                  std::size_t after, const char* till) {
    std::vector<std::pair<std::string, double>> day;
    for (std::size_t n = after; n < journal.size(); ++n) {
        const core::LogRecord& record = journal[n];
        if (record.tillId.view() != till || record.recordType.view() == "8") continue;
        day.emplace_back(record.recordType.str(), record.eventTime);
    }
    return day;
}

// A purge keeps every till's open day. This till's marker names the same first record at its
// new number (the day's records before the limit day go with the rest); a damaged or missing
// marker is not made up. Another till's marker goes, and its next start rebuilds it from the
// journal, whose mark of that till's last close the purge renumbered, and says so. This till
// closed the day its marker began at record 9, so that no marker leaves a day of it open.
TEST(PurgeSideFiles, EveryTillsOpenDayKeepsItsRecords) {
    struct Case {
        std::optional<std::string> own;
        std::optional<std::string> after;
    };
    const std::vector<Case> cases = {{"3", "1"},
                                     {"2", "0"},
                                     {"6", "4"},
                                     {"8", "6"},
                                     {"10", std::nullopt},
                                     {"x1", std::nullopt},
                                     {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own.value_or("-"));
        PurgeDataTill a;
        const std::string folder = a.folder();
        // Till 02 closed its day at record 7 (the day begun after record 2) and sold at 8.
        core::LogRecord closed = testing_support::purgeLogRecord('6', 40003, "ANN");
        closed.tillId = "02";
        closed.attribute = 1;
        closed.extra = 2;
        core::LogRecord sold = testing_support::purgeLogRecord('M', 40004, "ANN");
        sold.tillId = "02";
        core::LogRecord ownClose = testing_support::purgeLogRecord('6', 40004, "ANN");
        ownClose.attribute = 1;
        ownClose.extra = 3;
        const std::string journalBefore =
            readBytes(folder + "DALMO.004") + testing_support::bytesOf(closed) +
            testing_support::bytesOf(sold) + testing_support::bytesOf(ownClose);
        testing_support::writeBytes(folder + "DALMO.004", journalBefore);
        const auto before = recordsOf<core::LogRecord>(journalBefore);
        if (c.own) {
            testing_support::writeBytes(folder + "DALMO.01@", *c.own + "\r\n");
        } else {
            ASSERT_TRUE(platform::deleteFile(folder + "DALMO.01@"));
        }
        testing_support::writeBytes(folder + "DALMO.02@", "7\r\n");
        a.logIn(kPurgeLimitDay, {});
        a.purge();
        ASSERT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;

        const auto after = a.records<core::LogRecord>("DALMO.004");
        constexpr std::size_t kDropped = 2;  // the records of the limit day and before
        if (c.after) {
            EXPECT_EQ(readBytes(folder + "DALMO.01@"), *c.after + "\r\n");
            const std::size_t ownStart = std::stoul(*c.own);
            EXPECT_EQ(dayOf(after, std::stoul(*c.after), "01"),
                      dayOf(before, std::max(ownStart, kDropped), "01"));
        } else {
            EXPECT_FALSE(platform::fileExists(folder + "DALMO.01@"));
        }
        EXPECT_FALSE(platform::fileExists(folder + "DALMO.02@"));
        // The close's mark, at its new number, records the day's start at its new number.
        ASSERT_EQ(after.at(4).recordType.str() + after.at(4).tillId.str(), "602");
        EXPECT_EQ(after.at(4).attribute, 1);
        EXPECT_EQ(after.at(4).extra, 0);

        testing_support::TestTill other(a.t, "02");
        other->storeRecord.storeId = "01";
        core::writeTillMarker(*other);
        EXPECT_EQ(readBytes(folder + "DALMO.02@"), "5\r\n");
        EXPECT_EQ(dayOf(after, 5, "02"), dayOf(before, 7, "02"));
        ASSERT_EQ(other.boxes.shown().size(), 1u);
        EXPECT_NE(other.boxes.shown()[0].prompt.find("tapahtumasta 6"), std::string::npos);
    }
}

// A purge never reaches into a day that is open: a limit on or after the first day of this till's
// open day (its marker's count 0: after the login of 39990, the sale of the limit day) leaves
// every file as it was and says why.
TEST(PurgeSideFiles, ALimitInsideTheOpenDayLeavesTheDataSetAsItWas) {
    for (const int32_t limit : {kPurgeLimitDay, kPurgeLimitDay + 1, kPurgeLimitDay + 300}) {
        SCOPED_TRACE(limit);
        PurgeDataTill a;
        const std::string folder = a.folder();
        testing_support::writeBytes(folder + "DALMO.01@", "0\r\n");
        a.logIn(limit, {});
        const std::string journal = readBytes(folder + "DALMO.004");
        const std::string items = readBytes(folder + "DALMO.002");
        a.purge();
        ASSERT_EQ(a.t.boxes.shown().size(), 1u);
        EXPECT_NE(a.t.boxes.shown()[0].prompt.find("kassan 01 päivä alkoi"_w), std::string::npos);
        EXPECT_EQ(readBytes(folder + "DALMO.004"), journal);
        EXPECT_EQ(readBytes(folder + "DALMO.002"), items);
        EXPECT_EQ(readBytes(folder + "DALMO.01@"), "0\r\n");
    }
    // The day before it is purged, the login with it.
    PurgeDataTill a;
    testing_support::writeBytes(a.folder() + "DALMO.01@", "0\r\n");
    a.logIn(kPurgeLimitDay - 1, {});
    a.purge();
    EXPECT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;
}

// A till with sales in the journal and no marker (it never closed a day, or its marker was lost or
// damaged) has its open day from its login or first sale after its last close in the journal.
// This till's day began after record 6, so the other till's day decides: a limit on or after its
// first day is refused and leaves the journal as it was; one before it purges the days before
// and keeps every record of the open day, its login with it, which names the till to a later
// purge once its lock file has gone. A sale of an id that is no till's (written over: no marker,
// lock file or session of it) opens no day.
TEST(PurgeSideFiles, ATillWithoutAMarkerKeepsItsOpenDay) {
    struct Record {
        char type;
        const char* till;
        double day;
    };
    struct Case {
        const char* name;
        std::vector<Record> records;  // after the six of the data set
        std::optional<std::string> marker02;
        std::optional<int32_t> openDay;  // the first day of the open day, if any
        const char* openTill;
    };
    const std::vector<Case> cases = {
        {"02 never closed", {{'3', "02", 40004}, {'M', "02", 40005}}, std::nullopt, 40004, "02"},
        {"02 closed, sold again, marker lost",
         {{'M', "02", 40003}, {'6', "02", 40004}, {'3', "02", 40005}, {'M', "02", 40005}},
         std::nullopt,
         40005,
         "02"},
        {"02 closed, marker damaged",
         {{'M', "02", 40003}, {'6', "02", 40004}, {'3', "02", 40006}, {'A', "02", 40006}},
         "x1",
         40006,
         "02"},
        {"02 closed, sold again, marker past the sale",
         {{'6', "02", 40004}, {'3', "02", 40005}, {'M', "02", 40005}},
         "9",
         40005,
         "02"},
        {"03 without a lock file",
         {{'3', "03", 40004}, {'T', "03", 40005}},
         std::nullopt,
         40004,
         "03"},
        {"an id written over",
         {{'M', "Q9", 40005}, {'3', "01", 40007}},
         std::nullopt,
         std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        for (const int32_t limit : {40003, 40004, 40005, 40006}) {
            SCOPED_TRACE(std::string(c.name) + ", limit " + std::to_string(limit));
            PurgeDataTill a;
            const std::string folder = a.folder();
            std::string journal = readBytes(folder + "DALMO.004");
            for (const Record& r : c.records) {
                core::LogRecord record = testing_support::purgeLogRecord(r.type, r.day, "ANN");
                record.tillId = r.till;
                if (r.type == '6') record.attribute = 1;  // the close's mark
                journal += testing_support::bytesOf(record);
            }
            testing_support::writeBytes(folder + "DALMO.004", journal);
            testing_support::writeBytes(folder + "DALMO.01@", "6\r\n");
            if (c.marker02) testing_support::writeBytes(folder + "DALMO.02@", *c.marker02 + "\r\n");
            a.logIn(limit, {});
            a.purge();
            if (c.openDay && limit >= *c.openDay) {
                ASSERT_EQ(a.t.boxes.shown().size(), 1u);
                const std::string day = std::to_string(*c.openDay - 39994) + ".07.2009";
                EXPECT_NE(a.t.boxes.shown()[0].prompt.find("kassan "_w + c.openTill +
                                                           " päivä alkoi "_w + day),
                          std::string::npos)
                    << a.t.boxes.shown()[0].prompt;
                EXPECT_EQ(readBytes(folder + "DALMO.004"), journal);
                continue;
            }
            ASSERT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;
            // The records after the limit day stay, in order, and the purge's mark follows.
            std::vector<std::pair<std::string, double>> kept;
            for (const auto& record : recordsOf<core::LogRecord>(journal)) {
                if (record.eventTime >= limit + 1) {
                    kept.emplace_back(record.recordType.str() + record.tillId.str(),
                                      record.eventTime);
                }
            }
            const auto after = a.records<core::LogRecord>("DALMO.004");
            ASSERT_EQ(after.size(), kept.size() + 1);
            for (std::size_t n = 0; n < kept.size(); ++n) {
                EXPECT_EQ(after[n].recordType.str() + after[n].tillId.str(), kept[n].first);
                EXPECT_EQ(after[n].eventTime, kept[n].second);
            }
            EXPECT_EQ(after.back().recordType.str(), "8");
            if (!c.openDay) continue;
            // The other tills' lock files and markers went with the purge: the journal still
            // names the till to the next one.
            EXPECT_FALSE(platform::fileExists(folder + "DALMO.02H"));
            EXPECT_FALSE(platform::fileExists(folder + "DALMO.02@"));
            a.t.boxes.clear();
            const std::string purged = readBytes(folder + "DALMO.004");
            a.logIn(*c.openDay, {});
            a.purge();
            ASSERT_EQ(a.t.boxes.shown().size(), 1u);
            EXPECT_NE(a.t.boxes.shown()[0].prompt.find("kassan "_w + c.openTill),
                      std::string::npos);
            EXPECT_EQ(readBytes(folder + "DALMO.004"), purged);
        }
    }
}

TEST(PurgeSideFiles, BothBalanceOptionsResetTheDataSet) {
    PurgeDataTill a(true);
    const std::string folder = a.folder();
    testing_support::writeBytes(folder + "TILITYS.TXT", "ERA");
    testing_support::writeBytes(folder + "PALAUTE.TXT", "PAL");
    a.logIn(kPurgeLimitDay, {10, 11});
    a.w().yrtie[10].setText("tilitys.txt");
    a.w().yrtie[11].setText("PALAUTE.TXT  ");
    a.purge();
    ASSERT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;

    EXPECT_EQ(sideDocumentNames(folder), (std::vector<std::string>{"DALMO.01@", "a0001.0ET"}));
    for (const char* name : {"DALMO.013", "DALMO.015", "TILITYS.TXT", "PALAUTE.TXT"})
        EXPECT_FALSE(platform::fileExists(folder + name)) << name;
    const auto control =
        recordsOf<core::ControlRecord>(readBytes(folder + "DALMO.000").substr(0, 192)).at(0);
    EXPECT_EQ(control.voucherSeries, 0);
    EXPECT_EQ(control.accountEventSeries, 0);
    EXPECT_EQ(control.externalInvoiceSeries, 0);
    EXPECT_EQ(control.cardBatchSeries, 0);
    EXPECT_EQ(control.batchRangeFirst, 1);
    EXPECT_EQ(control.batchRangeLast, 0);
    const auto pointers = a.records<core::TillPointerRecord>("DALMO.01H").at(0);
    EXPECT_EQ(pointers.baseLogRecord.roundedUnits(), 1);
    for (const auto& product : a.records<products::ProductRecord>("DALMO.002"))
        if (product.code.view()[0] != '\x01') {
            EXPECT_EQ(product.stockQuantity.raw(), 0);
        }
    for (const auto& key : a.records<core::KeyRecord>("DALMO.005"))
        EXPECT_EQ(key.amount.raw(), key.key.view()[0] == 'H' ? key.amount.raw() : 0);
}

// A memo index entry past the end of the texts is skipped; without the memo, key extra and card
// files nothing of them is made but the empty card file.
TEST(PurgeSideFiles, MissingAndDamagedSideFilesAreSkipped) {
    PurgeDataTill a(true);
    const std::string folder = a.folder();
    core::IndexEntryRecord past;
    past.key = "TUKKU";
    past.recordNumber = 9;
    testing_support::writeBytes(folder + "DALMO.019", testing_support::bytesOf(past));
    platform::deleteFile(folder + "DALMO.018");
    platform::deleteFile(folder + "DALMO.013");
    a.logIn(kPurgeLimitDay, {});
    a.purge();
    ASSERT_TRUE(a.t.boxes.shown().empty()) << a.t.boxes.shown().front().prompt;
    EXPECT_EQ(platform::fileLength(folder + "DALMO.019"), 0);
    EXPECT_EQ(platform::fileLength(folder + "DALMO.020"), 0);
    EXPECT_FALSE(platform::fileExists(folder + "DALMO.018"));
    EXPECT_EQ(platform::fileLength(folder + "DALMO.013"), 0);
}

bool isSideTestFile(const std::string& name) {
    // Not the receipt printer's device, its spool and the registry that names it, nor the
    // benefit table that the day's first print compiles.
    const std::string upper = platform::upperCase(name);
    return upper != "LP-01" && upper != "DALMO.007" && upper != "DALMO.UND" &&
           !upper.starts_with("DALMO.KP") && !upper.starts_with("REGISTRY");
}

testing_support::FolderBytes sideTestFiles(const std::string& folder) {
    auto files = testing_support::folderBytes(folder);
    std::erase_if(files, [](const auto& file) { return !isSideTestFile(file.first); });
    // What the print of the table stamps into the control record after the switch.
    if (files.contains("DALMO.000")) {
        std::string& system = files["DALMO.000"];
        core::ControlRecord control = recordsOf<core::ControlRecord>(system.substr(0, 192)).at(0);
        control.lastPrintDay = 0;
        control.settingsChangedTime = 0;
        system.replace(0, 192, testing_support::bytesOf(control));
    }
    return files;
}

TEST(PurgeSideFiles, KilledAtAnyWriteLeavesTheOldSetOrTheWholePurge) {
    PurgeDataTill a(true);
    a.logIn(kPurgeLimitDay, {12, 13, 15, 18});
    const auto table = testing_support::killPurgeAtEveryChange(a, [](const std::string& name) {
        const std::string upper = platform::upperCase(name);
        return isSideTestFile(name) && !upper.starts_with("DALMO.00") && upper != "DALMO.016";
    });
    EXPECT_GT(table.points, 60);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// One change failing (a lost connection) or the disk full from any change on: before the switch
// the set stays as it was, told in a message naming the file, and nothing is printed; after it
// the switch is completed and the set is wholly purged. A switch the full disk stopped is
// completed before the set is read again: the till asks to retry, and the user frees room on the
// disk and does.
TEST(PurgeSideFiles, AFailingChangeOrAFullDiskAnywhereLeavesTheOldSetOrTheWholePurge) {
    PurgeDataTill whole(true);
    whole.logIn(kPurgeLimitDay, {12, 13, 15, 18});
    whole.purge();
    whole.t->files.closeAll();
    auto purged = sideTestFiles(whole.folder());

    for (const bool diskFull : {false, true}) {
        int failedBefore = 0;
        int completedAfter = 0;
        int retried = 0;
        for (int change = 1; change < 400; ++change) {
            PurgeDataTill a(true);
            a.logIn(kPurgeLimitDay, {12, 13, 15, 18});
            a.t->files.closeAll();
            const auto before = sideTestFiles(a.folder());
            core::manageDataFiles(*a.t, 0);
            core::enterWriteMode(*a.t);
            int retryBoxes = 0;
            {
                std::optional<testing_support::FailingChange> failing;
                std::optional<testing_support::DiskFullFrom> full;
                if (diskFull) {
                    full.emplace(change);
                } else {
                    failing.emplace(change);
                }
                a.t.boxes.onShow = [&full, &retryBoxes](const ui::ShownBox& box) {
                    if (ui::buttonsOf(box.style) != ui::kRetryCancel) return;
                    ++retryBoxes;
                    full.reset();
                };
                purgeOldData(*a.t, a.w());
                a.t.boxes.onShow = nullptr;
            }
            core::leaveWriteMode(*a.t);
            core::manageDataFiles(*a.t, 0);
            a.t->files.closeAll();
            auto after = sideTestFiles(a.folder());
            if (a.t.boxes.shown().empty()) {
                EXPECT_EQ(after, purged) << change;
                break;
            }
            EXPECT_LE(retryBoxes, 1) << change;
            retried += retryBoxes;
            const std::string prompt = a.t.boxes.shown()[0].prompt;
            EXPECT_NE(prompt.find(a.folder()), std::string::npos) << prompt;
            if (after == before) {
                ++failedBefore;
                EXPECT_EQ(retryBoxes, 0) << change;
                EXPECT_TRUE(a.printer->texts().empty()) << change;
            } else {
                ++completedAfter;
                EXPECT_EQ(after, purged) << change << " " << prompt;
            }
        }
        EXPECT_GT(failedBefore, 25) << diskFull;
        EXPECT_GT(completedAfter, 0) << diskFull;
        // A failure after the commit is told as purged and offers the rest of the switch again.
        EXPECT_GT(retried, 0) << diskFull;
    }
}

// A document whose deletion is refused at the switch is deleted by the next till to start.
TEST(PurgeSideFiles, ARefusedDeleteAtTheSwitchIsCompletedByTheNextStart) {
    PurgeDataTill whole(true);
    whole.logIn(kPurgeLimitDay, {12, 13, 15, 18});
    whole.purge();
    whole.t->files.closeAll();

    PurgeDataTill a(true);
    a.logIn(kPurgeLimitDay, {12, 13, 15, 18});
    {
        testing_support::RefusedDelete refused("K-3.LKU");
        // The box that offers the rest of the switch again, told as purged, is cancelled.
        a.t.boxes.queueAnswer(ui::kAnswerCancel);
        a.t.boxes.queueAnswer(ui::kAnswerOk);
        a.t.boxes.queueAnswer(ui::kAnswerCancel);
        EXPECT_THROW(a.purge(), core::ProgramExit);
    }
    EXPECT_TRUE(a.printer->texts().empty());
    a.t->files.closeAll();
    testing_support::TestTill second(a.t, "02");
    core::manageDataFiles(*second, 0);
    second->files.closeAll();
    auto left = sideTestFiles(a.folder());
    left.erase("DALMO.02H");
    auto expected = sideTestFiles(whole.folder());
    EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace admin
