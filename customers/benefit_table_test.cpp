#include "customers/benefit_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/owed_work_retries.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace customers {
namespace {

using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr int kToday = 46000;

// A benefit record as its bytes: the pattern in 31, the value in 1/10,000 as a 64-bit number, the
// key as a 32-bit number, little-endian.
std::string benefitRecordBytes(const std::string& pattern, int64_t valueRaw, int32_t key) {
    std::string bytes(43, '\0');
    testing_support::putText(bytes, 0, pattern + std::string(31 - pattern.size(), ' '));
    testing_support::put(bytes, 31, valueRaw);
    testing_support::put(bytes, 39, key);
    return bytes;
}

// A data set with two keys on day kToday, campaign files written by hand.
class BenefitTableRebuild : public testing::Test {
  protected:
    BenefitTableRebuild() {
        testing_support::RegisterDataSet data;
        data.key("AASIAKAS");
        data.key("CKANTA");
        data.write(t.folder->path());
        t.clock->set(kToday + 0.4);
        core::manageDataFiles(*t, 0);
    }

    void campaign(const std::string& number, int end, int start, const std::string& name,
                  const std::string& value, const std::string& lines) {
        writeBytes(t->dataFolder + "a" + number + ".0ET",
                   " " + std::to_string(end) + "\r\n " + std::to_string(start) + "\r\n" + name +
                       "\r\n" + value + "\r\n0\r\n0\r\n0\r\n1\r\n" + lines);
    }
    std::string table() { return readBytes(t->dataFolder + "DALMO.007"); }
    // An old table, a campaign of today (key "DUUSI", new) and one expired: the old table.
    std::string oldTableNewAndExpiredCampaigns() {
        const std::string oldTable = benefitRecordBytes("OLD", -50'000, 1);
        writeBytes(t->dataFolder + "DALMO.007", oldTable);
        campaign("0001", kToday, kToday, "UUSI", "-10", "??????????????????1001\r\n*\r\n");
        campaign("0002", kToday - 1, kToday - 3, "VANHA", "-10", "*\r\n");
        return oldTable;
    }
    bool campaignExists(const std::string& number) {
        return platform::fileExists(t->dataFolder + "a" + number + ".0ET");
    }
    int32_t keyNumber(const std::string& key) {
        return core::findKeyIndexPosition(*t, key) > 0 ? t->keyProbe.recordNumber : 0;
    }

    TestTill t;
};

TEST_F(BenefitTableRebuild, TheTableHoldsTheCampaignsOfTodayAndExpiredOnesGo) {
    campaign(
        "0001", kToday, kToday - 10, "LOPPUU TANAAN", "-10",
        "??????????????????1001         \r\n??????????????????1002         \r\n*\r\nT1001\r\n");
    campaign("0002", kToday - 1, kToday - 10, "PAATTYNYT", "-20", "*\r\n");
    campaign("0003", kToday + 5, kToday + 1, "HUOMENNA", "9.50", "000002????????????1003\r\n*\r\n");
    // A file that ends before its "*" gives the lines it has; a value without a number reads 0.
    campaign("0004", kToday + 5, kToday, "KATKENNUT", "ei", "000002????????????????????????");
    // Names are matched without regard to case.
    campaign("0005", kToday + 5, kToday, "HINTA", "12.00",
             "?????????????????????????????\r\n*\r\n");
    platform::renameFile(t->dataFolder + "a0005.0ET", t->dataFolder + "A0005.0et");

    rebuildBenefitTable(*t);

    core::manageDataFiles(*t, 0);
    const int32_t endsToday = keyNumber("DLOPPUU TANAAN");
    const int32_t cut = keyNumber("DKATKENNUT");
    const int32_t price = keyNumber("DHINTA");
    ASSERT_GT(endsToday, 2);
    EXPECT_EQ(keyNumber("DPAATTYNYT"), 0);
    EXPECT_EQ(keyNumber("DHUOMENNA"), 0);
    EXPECT_EQ(table(), benefitRecordBytes("??????????????????1001", -100'000, endsToday) +
                           benefitRecordBytes("??????????????????1002", -100'000, endsToday) +
                           benefitRecordBytes("000002????????????????????????", 0, cut) +
                           benefitRecordBytes("?????????????????????????????", 120'000, price));
    EXPECT_TRUE(campaignExists("0001"));
    EXPECT_FALSE(campaignExists("0002"));
    EXPECT_TRUE(campaignExists("0003"));

    // The first rebuild of the next day: the campaign that ended yesterday goes with its records,
    // the one starting today comes in.
    t.clock->set(kToday + 1.01);
    rebuildBenefitTable(*t);
    core::manageDataFiles(*t, 0);
    EXPECT_FALSE(campaignExists("0001"));
    EXPECT_EQ(table(),
              benefitRecordBytes("000002????????????1003", 95'000, keyNumber("DHUOMENNA")) +
                  benefitRecordBytes("000002????????????????????????", 0, cut) +
                  benefitRecordBytes("?????????????????????????????", 120'000, price));
}

// An expired campaign whose delete is refused: told pending, deleted by the next bracket or
// start, every file then as after an uncut rebuild; a campaign made anew under its name before
// that retry is a new one, and stays.
TEST_F(BenefitTableRebuild, AnExpiredCampaignWhoseDeleteIsRefusedGoesAtTheNextBracketOrStart) {
    using namespace platform::literals;
    campaign("0001", kToday + 5, kToday - 10, "VOIMASSA", "-10", "*\r\n");
    campaign("0002", kToday - 1, kToday - 10, "PAATTYNYT", "-20", "*\r\n");
    t->files.closeAll();
    const testing_support::FolderBytes before = testing_support::folderBytes(t.folder->path());
    const std::string expired = t->dataFolder + "a0002.0ET";
    // The rebuild, then whatever comes between, then the retry: the files, and what was told.
    const auto rebuildThen = [&](bool refused, const testing_support::OwedWorkRetry& retry,
                                 const std::function<void()>& between) {
        testing_support::restoreFolder(t.folder->path(), before);
        t.boxes.clear();
        core::manageDataFiles(*t, 0);
        {
            std::optional<testing_support::RefusedDelete> held;
            if (refused) held.emplace("a0002.0ET");
            rebuildBenefitTable(*t);
        }
        std::vector<std::string> told;
        for (const auto& box : t.boxes.shown()) told.push_back(box.prompt);
        t.boxes.clear();
        t->files.closeAll();
        between();
        core::manageDataFiles(*t, 0);
        retry.run(*t);
        for (const auto& box : t.boxes.shown()) ADD_FAILURE() << box.prompt;
        t->files.closeAll();
        testing_support::FolderBytes files = testing_support::folderBytes(t.folder->path());
        std::erase_if(files, [](const auto& file) {
            return file.first == "DALMO.UND" && file.second.empty();
        });
        return std::make_pair(told, files);
    };
    for (const testing_support::OwedWorkRetry& retry : testing_support::owedWorkRetries()) {
        SCOPED_TRACE(retry.name);
        const auto [quiet, uncut] = rebuildThen(false, retry, [] {});
        EXPECT_TRUE(quiet.empty());
        EXPECT_FALSE(uncut.contains("a0002.0ET"));
        const auto [told, found] = rebuildThen(true, retry, [] {});
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with(" Tiedostoa " + expired + " ei voitu poistaa: "))
            << told[0];
        EXPECT_NE(told[0].find("Poisto on tallessa"_w), std::string::npos);
        for (const auto& [name, bytes] : uncut) {
            EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
        }
        for (const auto& [name, bytes] : found) EXPECT_TRUE(uncut.contains(name)) << name;

        // A new campaign under the old name before the retry.
        const auto [toldAgain, anew] = rebuildThen(true, retry, [&] {
            ASSERT_TRUE(platform::deleteFile(expired));
            campaign("0002", kToday + 9, kToday + 1, "UUSI", "-5", "*\r\n");
        });
        EXPECT_EQ(toldAgain, told);
        ASSERT_TRUE(anew.contains("a0002.0ET"));
        EXPECT_NE(anew.at("a0002.0ET").find("UUSI"), std::string::npos);
    }
}

TEST_F(BenefitTableRebuild, WithoutCampaignsTheTableIsThereAndEmpty) {
    writeBytes(t->dataFolder + "DALMO.007", benefitRecordBytes("?", -100'000, 1));
    rebuildBenefitTable(*t);
    EXPECT_TRUE(platform::fileExists(t->dataFolder + "DALMO.007"));
    EXPECT_EQ(table(), "");
}

TEST_F(BenefitTableRebuild, AKilledRebuildLeavesTheOldTableOrTheNewAndNeverAPart) {
    const std::string oldTable = oldTableNewAndExpiredCampaigns();
    // The new campaign's key is the third of the register.
    const std::string newTable = benefitRecordBytes("??????????????????1001", -100'000, 3);

    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            rebuildBenefitTable(*t);
        },
        [&] {
            // A till looking the table up before the dead one is rolled back reads it whole.
            const std::string seen = readBenefitTableBytes(t->dataFolder + "DALMO.007");
            EXPECT_TRUE(seen == oldTable || seen == newTable) << seen.size();
            core::manageDataFiles(*t, 0);
            core::checkDatabaseAtStart(*t);
            return t.boxes.shown().empty();
        },
        [](const std::string& name) { return name != "DALMO.UND"; });
    EXPECT_GT(table.points, 6);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

TEST_F(BenefitTableRebuild, AFailedRebuildKeepsTheOldTableWholeAndSaysNothing) {
    const std::string oldTable = oldTableNewAndExpiredCampaigns();
    const auto before = testing_support::folderBytes(t.folder->path());
    for (int change = 1; change < 6; ++change) {
        SCOPED_TRACE(change);
        core::manageDataFiles(*t, 0);
        {
            testing_support::DiskFullFrom full(change);
            rebuildBenefitTable(*t);
        }
        core::manageDataFiles(*t, 0);
        core::checkDatabaseAtStart(*t);
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(table(), oldTable);
        EXPECT_TRUE(campaignExists("0002"));
        t->files.closeAll();
        testing_support::restoreFolder(t.folder->path(), before);
    }
}

// Another change open around the rebuild, as a sale's around the day's first print: it creates a
// key of its own, then the rebuild runs, then it commits. Whether it stored.
class EnclosingChange {
  public:
    explicit EnclosingChange(TestTill& t) : t_(t) {}
    bool run(std::string& cause) {
        try {
            core::WriteModeScope change(*t_);
            core::findOrCreateKeyRecord(*t_, "XMUU");
            cause = rebuildBenefitTable(*t_);
            change.commit();
            return true;
        } catch (const platform::FileError&) {
            return false;
        }
    }

  private:
    TestTill& t_;
};

// A change committed holds the rebuild whole or none of it: never the new campaign's key beside
// the old table, which names no such key. A change that failed holds nothing.
TEST_F(BenefitTableRebuild, AFailureInsideAnotherChangeLeavesNoneOfItsKeysToThatChange) {
    const std::string oldTable = oldTableNewAndExpiredCampaigns();
    const auto before = testing_support::folderBytes(t.folder->path());
    for (int change = 1;; ++change) {
        SCOPED_TRACE("one change failing: " + std::to_string(change));
        ASSERT_LT(change, 200);
        core::manageDataFiles(*t, 0);
        std::string cause;
        bool stored = false;
        bool failed = false;
        {
            testing_support::FailingChange failing(change);
            stored = EnclosingChange(t).run(cause);
            failed = failing.failed();
        }
        core::manageDataFiles(*t, 0);
        core::checkDatabaseAtStart(*t);
        EXPECT_EQ(keyNumber("XMUU") > 0, stored);
        const int32_t campaignKey = keyNumber("DUUSI");
        if (campaignKey > 0) {
            EXPECT_TRUE(stored);
            EXPECT_EQ(table(), benefitRecordBytes("??????????????????1001", -100'000, campaignKey));
            EXPECT_FALSE(campaignExists("0002"));
        } else {
            EXPECT_EQ(table(), oldTable);
            EXPECT_TRUE(campaignExists("0002"));
        }
        t->files.closeAll();
        testing_support::restoreFolder(t.folder->path(), before);
        if (!failed) break;
    }
}

// A campaign file that cannot be read, met after a campaign whose key is new, stops the rebuild
// before it writes: the change around it is stored without any of it, the old table in use, and
// the cause names the file.
TEST_F(BenefitTableRebuild, AnUnreadableCampaignInsideAnotherChangeLeavesThatChangeWithoutIt) {
    const std::string oldTable = benefitRecordBytes("OLD", -50'000, 1);
    writeBytes(t->dataFolder + "DALMO.007", oldTable);
    campaign("0001", kToday, kToday, "UUSI", "-10", "??????????????????1001\r\n*\r\n");
    const testing_support::TempFolder outside;
    writeBytes(outside.file("muu.0ET"), " 99999\r\n 1\r\nMUU\r\n-10\r\n0\r\n0\r\n0\r\n1\r\n*\r\n");
    std::filesystem::create_symlink(outside.file("muu.0ET"), t->dataFolder + "a0009.0ET");
    core::manageDataFiles(*t, 0);
    std::string cause;
    ASSERT_TRUE(EnclosingChange(t).run(cause));
    EXPECT_NE(cause.find("a0009.0ET"), std::string::npos) << cause;
    EXPECT_GT(keyNumber("XMUU"), 0);
    EXPECT_EQ(keyNumber("DUUSI"), 0);
    EXPECT_EQ(keyNumber("DMUU"), 0);
    EXPECT_EQ(table(), oldTable);
}

}  // namespace
}  // namespace customers
