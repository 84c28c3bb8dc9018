#include "core/data_upgrade.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/login_initialisation.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/settings_records.h"
#include "core/write_mode_scope.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "tests/support/added_violations.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::money;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// The item records of a file cut back to the 280 bytes of the old layout.
std::string narrowedItems(const std::string& bytes) {
    std::string old;
    for (std::size_t at = 0; at + 356 <= bytes.size(); at += 356) {
        old += bytes.substr(at, 256) + bytes.substr(at + 332, 24);
    }
    return old;
}

// What the widening makes of them: the 76 characters the old layout lacks are blanks.
std::string widenedItems(std::string bytes) {
    for (std::size_t at = 0; at + 356 <= bytes.size(); at += 356)
        bytes.replace(at + 256, 76, 76, ' ');
    return bytes;
}

template <class T>
void putRecord(const std::string& path, int32_t n, const T& record) {
    std::string bytes = readBytes(path);
    const auto encoded = platform::encodeRecord(record);
    const std::size_t at = static_cast<std::size_t>(n - 1) * T::kSize;
    if (bytes.size() < at + T::kSize) bytes.resize(at + T::kSize, '\0');
    bytes.replace(at, T::kSize, encoded.data(), T::kSize);
    writeBytes(path, bytes);
}

template <class T>
T recordOf(const std::string& path, int32_t n) {
    return recordsOf<T>(readBytes(path)).at(static_cast<std::size_t>(n - 1));
}

LogRecord moneyMovement(double time, const char* amount2, const char* amount4) {
    LogRecord record;
    record.setType(LogRecordType::MoneyMovement);
    record.voucherNumber = "000001";
    record.lineNumber = "000";
    record.eventTime = time;
    record.amount1 = money(amount2);
    record.amount2 = money(amount2);
    record.amount4 = money(amount4);
    record.amount5 = money(amount4);
    return record;
}

// A data set "KAUPPA" made by this program, then taken back to what an older version stored:
// customers 12, 7 and %3, suppliers 5 and a passive 9, two products, a money movement in marks of
// 2001 and one of 2002, and a document file of the old name.
class OlderDataSet : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        t->workFolder = t->dataFolder = t.folder->subfolder("KAUPPA");
        t.hooks.updateCardTerms = [this](Till&, float start) {
            termUpdates.push_back(std::to_string(start).substr(0, 5));
        };
        // Made before its money movements, as an older program's data set was: the journal stays
        // in time order.
        t.clock->set(platform::dayNumber(2001, 12, 1) + 0.5);
        ASSERT_TRUE(prepareDataSetAtLogin(*t));
        products::ProductRecord coffee = testing_support::sampleProduct("1001", "KAHVI");
        coffee.notes = "VANHA MUISTIINPANO";
        testing_support::appendProduct(*t, coffee);
        testing_support::appendProduct(*t, testing_support::sampleProduct("1002", "TEE"));
        {
            WriteModeScope bracket(*t);
            for (const char* key : {"A12", "A7", "A%3", "H5", "H9"}) findOrCreateKeyRecord(*t, key);
            setKeyRecordFlag(*t, "1");
            bracket.commit();
        }
        t->files.closeAll();
        // Written as the old program left them, dated as they are (an append dates a record no
        // earlier than the one before it).
        const std::string journal = platform::resolvePath(path("DALMO.004"));
        const auto count = static_cast<int32_t>(readBytes(journal).size() / LogRecord::kSize);
        putRecord(journal, count + 1,
                  moneyMovement(platform::dayNumber(2001, 12, 31), "59.4573", "11.8915"));
        putRecord(journal, count + 2,
                  moneyMovement(platform::dayNumber(2002, 1, 2), "59.4573", "11.8915"));
        t.clock->set(platform::dayNumber(2002, 1, 3) + 0.5);
        items = readBytes(path("DALMO.002"));
        history = readBytes(path("DALMO.003"));
        writeBytes(path("DALMO.002"), narrowedItems(items));
        writeBytes(path("DALMO.003"), narrowedItems(history));
        writeBytes(path("ABCD0001.0AX"), "000300 LASKU\r\n");
        writeBytes(path("ABCD0002.0AT"), "000016 TARJOUS\r\n");
        writeBytes(stored("dalmo.008"), "vanha\r\n");
        InvoiceSettingsRecord invoice = recordOf<InvoiceSettingsRecord>(path("DALMO.000"), 5);
        invoice.overdueInterest = 1150;
        invoice.reserved3 = "XX";
        putRecord(path("DALMO.000"), 5, invoice);
    }
    std::string path(const std::string& name) { return t->dataFolder + name; }
    // A file of the data folder by its name as the program spells it.
    std::string stored(const std::string& name) { return platform::resolvePath(path(name)); }
    ControlRecord control() { return recordOf<ControlRecord>(path("DALMO.000"), 1); }
    void storeOldVersion(float version, double rate) {
        ControlRecord c = control();
        c.dataVersion = version;
        c.oldCurrencyRate = rate;
        c.currencyName = "  mk";
        c.lastCustomerNumber = 50;
        c.documentSeriesBT = 7;
        c.documentSeriesBX = 8;
        c.lastProductNumber = money("99");
        putRecord(path("DALMO.000"), 1, c);
    }
    std::vector<LogRecord> movements() {
        std::vector<LogRecord> found;
        for (const LogRecord& r : recordsOf<LogRecord>(readBytes(path("DALMO.004")))) {
            if (r.type() == LogRecordType::MoneyMovement) found.push_back(r);
        }
        return found;
    }
    std::vector<std::string> cardTermUpdates() const { return termUpdates; }

    testing_support::TestTill t;
    // The starting versions the card terms' update was called with, in order.
    std::vector<std::string> termUpdates;
    std::string items;
    std::string history;
};

TEST_F(OlderDataSet, AVersion4DataSetPassesEveryStep) {
    storeOldVersion(4.0f, 1 / 5.94573);
    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    const ControlRecord c = control();
    EXPECT_EQ(c.dataVersion, kCurrentDataVersion);
    EXPECT_EQ(c.documentSeriesBT, 0);
    EXPECT_EQ(c.documentSeriesBX, 0);
    EXPECT_EQ(c.oldCurrencyRate, 5.94573);
    EXPECT_EQ(c.reserved86, 0);
    EXPECT_EQ(c.currencyName.view(), "euro");
    EXPECT_EQ(c.oldCurrencyName.view(), "euro");
    EXPECT_EQ(c.oldCurrencyEndDay, 0);
    EXPECT_EQ(c.lastProductNumber, money("0"));
    EXPECT_EQ(c.lastCustomerNumber, 13);
    EXPECT_EQ(c.lastSupplierNumber, 6);
    const auto invoice = recordOf<InvoiceSettingsRecord>(path("DALMO.000"), 5);
    EXPECT_EQ(invoice.overdueInterest, 0);
    EXPECT_TRUE(invoice.reserved3.isBlank());
    // The item records widened back to what this program stored, byte for byte.
    EXPECT_EQ(readBytes(path("DALMO.002")), widenedItems(items));
    EXPECT_EQ(readBytes(path("DALMO.003")), widenedItems(history));
    EXPECT_FALSE(platform::fileExists(path("DALMO.222")));
    // The rate of 4.262 is above 1: the movements stay as they were.
    EXPECT_EQ(movements().at(0).amount2, money("59.4573"));
    EXPECT_EQ(readBytes(stored("dalmo.008")), readBytes(t->programFolder + "dalmo.ltu"));
    EXPECT_EQ(readBytes(stored("dalmo.009")), readBytes(t->programFolder + "dalmo.kty"));
    EXPECT_EQ(cardTermUpdates(), (std::vector<std::string>{"4.000", "4.000", "4.000"}));
    EXPECT_EQ(readBytes(path("012C0001.0BX")), "000300 LASKU\r\n");
    EXPECT_EQ(readBytes(path("00100002.0BT")), "000016 TARJOUS\r\n");
    EXPECT_TRUE(platform::listFolder(t->dataFolder, "*.0a*").empty());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(OlderDataSet, AVersion47DataSetConvertsTheMarksButKeepsItsPartyNumbers) {
    storeOldVersion(4.7f, 1 / 5.94573);
    writeBytes(path("DALMO.002"), items);
    writeBytes(path("DALMO.003"), history);
    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    const std::vector<LogRecord> m = movements();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].amount2, money("10"));
    EXPECT_EQ(m[0].amount4, money("2"));
    EXPECT_EQ(m[0].amount3, money("8"));
    EXPECT_EQ(m[0].amount1, money("10"));
    EXPECT_EQ(m[0].amount5, money("2"));
    EXPECT_EQ(m[1].amount2, money("59.4573"));
    EXPECT_EQ(control().lastCustomerNumber, 50);
    EXPECT_EQ(control().dataVersion, kCurrentDataVersion);
    EXPECT_EQ(cardTermUpdates(), (std::vector<std::string>{"4.700"}));
}

TEST_F(OlderDataSet, ACurrentDataSetIsLeftAloneAndA61OneOnlyGetsItsVersion) {
    storeOldVersion(6.105f, 1 / 5.94573);
    writeBytes(path("DALMO.002"), items);
    const std::string stored = readBytes(path("DALMO.000"));
    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    EXPECT_EQ(readBytes(path("DALMO.000")).substr(0, 192), stored.substr(0, 192));

    storeOldVersion(6.1f, 1 / 5.94573);
    ControlRecord expected = control();
    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    expected.dataVersion = kCurrentDataVersion;
    const ControlRecord after = control();
    EXPECT_EQ(platform::encodeRecord(after), platform::encodeRecord(expected));
    EXPECT_TRUE(platform::fileExists(path("ABCD0001.0AX")));
}

TEST_F(OlderDataSet, AMissingShippedTableStopsBeforeItsStepUntilItIsThere) {
    storeOldVersion(4.0f, 1 / 5.94573);
    const std::string kty = readBytes(t->programFolder + "dalmo.kty");
    platform::deleteFile(t->programFolder + "dalmo.kty");
    EXPECT_FALSE(prepareDataSetAtLogin(*t));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("dalmo.kty"), std::string::npos);
    t->files.closeAll();
    EXPECT_EQ(control().dataVersion, 4.262f);
    EXPECT_EQ(readBytes(path("DALMO.002")), widenedItems(items));
    EXPECT_EQ(readBytes(stored("dalmo.008")), "vanha\r\n");

    writeBytes(t->programFolder + "dalmo.kty", kty);
    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    EXPECT_EQ(control().dataVersion, kCurrentDataVersion);
    EXPECT_EQ(cardTermUpdates(), (std::vector<std::string>{"4.262", "4.262", "4.262"}));
}

TEST_F(OlderDataSet, ItemFilesAnotherTillHoldsEndTheProgramWithTheOldFilesInPlace) {
    storeOldVersion(4.0f, 1 / 5.94573);
    const std::string old = readBytes(path("DALMO.002"));
    const platform::File other = platform::File::openSharedRead(path("DALMO.003"));
    EXPECT_THROW(prepareDataSetAtLogin(*t), ProgramExit);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, platform::w(" Sulje ensin kaikki muut työasemat "));
    EXPECT_EQ(t.boxes.shown()[0].title, platform::w(" Päivitysohje "));
    t->files.closeAll();
    EXPECT_EQ(readBytes(path("DALMO.002")), old);
    EXPECT_FALSE(platform::fileExists(path("DALMO.222")));
    EXPECT_EQ(control().dataVersion, 4.0f);
}

// Every file of a folder by name, with its bytes: the upgrade touches more than the DALMO files.
std::map<std::string, std::string> folderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = readBytes(entry.path().string());
    }
    return files;
}

// The item files as a version stores them: in the old 280-byte records, in the current ones, or
// the current records in DALMO.003 beside old ones in DALMO.002.
enum class ItemLayout { Old, Current, CurrentHistory };

// A data version the files or its own domain contradict: its 4 bytes as stored, the item files
// and the currency beside it, and a piece of the box that names it.
struct DamagedVersion {
    const char* name;
    uint32_t bits;
    ItemLayout items;
    const char* currency;
    const char* named;
};

uint32_t bitsOf(float version) {
    uint32_t bits = 0;
    std::memcpy(&bits, &version, sizeof bits);
    return bits;
}

const DamagedVersion kDamagedVersions[] = {
    {"BelowTheOldest", bitsOf(3.9f), ItemLayout::Old, "  mk", "vanhin versio"},
    {"Zero", bitsOf(0.0f), ItemLayout::Old, "  mk", "vanhin versio"},
    {"Negative", bitsOf(-4.0f), ItemLayout::Old, "  mk", "vanhin versio"},
    {"JustBelowWideItemsOverCurrentFiles", bitsOf(4.08f), ItemLayout::Current, "euro",
     "eivät ole sen vanhan version 280 tavun"},
    {"JustBelowWideItemsOverCurrentItems", bitsOf(4.08f), ItemLayout::Current, "  mk",
     "eivät ole sen vanhan version 280 tavun"},
    {"OldItemsBesideCurrentVersions", bitsOf(4.0f), ItemLayout::CurrentHistory, "  mk",
     "eivät ole sen vanhan version 280 tavun"},
    {"InRangeOverOldItems", bitsOf(4.5f), ItemLayout::Old, "  mk", "on vanhempien versioiden"},
    {"InRangeBeforeTheEuro", bitsOf(5.0f), ItemLayout::Current, "euro", "rahayksikkö"},
    {"JustBeforeTheEuro", bitsOf(5.098f), ItemLayout::Current, "euro", "rahayksikkö"},
    {"OldItemsCountedInEuros", bitsOf(4.0f), ItemLayout::Old, "euro", "rahayksikkö"},
    {"NotANumber", 0x7FC00000u, ItemLayout::Current, "euro", "ei ole luku"},
    {"NegativeNotANumber", 0xFFC00001u, ItemLayout::Old, "  mk", "ei ole luku"},
    {"Infinite", 0x7F800000u, ItemLayout::Current, "euro", "ei ole luku"},
    {"NegativeInfinite", 0xFF800000u, ItemLayout::Old, "  mk", "ei ole luku"},
    {"JustAboveTheProgram", bitsOf(6.106f), ItemLayout::Current, "euro", "uudempi"},
    {"FarAboveTheProgram", bitsOf(1e30f), ItemLayout::Current, "euro", "uudempi"},
};

class DamagedDataVersion : public OlderDataSet,
                           public testing::WithParamInterface<DamagedVersion> {};

// In till 01's layout (its work folder the data folder) the start names the version in a box and
// stops with every file of the folder as it was: no step runs on a version the files deny.
TEST_P(DamagedDataVersion, StopsTheStartWithEveryFileAsItWas) {
    const DamagedVersion& row = GetParam();
    storeOldVersion(4.0f, 1 / 5.94573);
    ControlRecord c = control();
    c.currencyName = row.currency;
    putRecord(path("DALMO.000"), 1, c);
    std::string system = readBytes(path("DALMO.000"));
    std::memcpy(system.data() + 140, &row.bits, sizeof row.bits);
    writeBytes(path("DALMO.000"), system);
    if (row.items == ItemLayout::Current) {
        writeBytes(path("DALMO.002"), items);
        writeBytes(path("DALMO.003"), history);
    } else if (row.items == ItemLayout::CurrentHistory) {
        writeBytes(path("DALMO.003"), items.substr(0, 356));
    }
    const testing_support::DataSetBefore before(t->dataFolder);
    const auto files = folderBytes(t->dataFolder);

    EXPECT_FALSE(prepareDataSetAtLogin(*t));
    t->files.closeAll();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find(platform::w("Tietokannan versio")), std::string::npos) << prompt;
    EXPECT_NE(prompt.find(platform::w(row.named)), std::string::npos) << prompt;
    EXPECT_EQ(folderBytes(t->dataFolder), files);
    EXPECT_EQ(before.wrongAfter({}), "");
    EXPECT_TRUE(cardTermUpdates().empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, DamagedDataVersion, testing::ValuesIn(kDamagedVersions),
                         [](const testing::TestParamInfo<DamagedVersion>& info) {
                             return std::string(info.param.name);
                         });

// An old data set whose version is sound passes, whatever number of records its files hold.
TEST_F(OlderDataSet, AVersion4DataSetOfOneOldRecordEachIsUpgraded) {
    storeOldVersion(4.0f, 1 / 5.94573);
    writeBytes(path("DALMO.002"), narrowedItems(items.substr(0, 356)));
    writeBytes(path("DALMO.003"), "");
    ASSERT_TRUE(prepareDataSetAtLogin(*t));
    t->files.closeAll();
    EXPECT_EQ(readBytes(path("DALMO.002")), widenedItems(items.substr(0, 356)));
    EXPECT_EQ(control().dataVersion, kCurrentDataVersion);
    EXPECT_TRUE(t.boxes.shown().empty());
}

// An upgrade killed at any write, clean or torn, of the item conversion (4.0) or of the money
// conversion (4.7) leaves the data set upgraded whole or as it was; the next login then finishes.
// Each conversion is a case of its own, so that the two tables run side by side.
class OlderDataSetKilled : public OlderDataSet, public testing::WithParamInterface<float> {};

TEST_P(OlderDataSetKilled, IsDoneWholeOrNotAtAll) {
    const float version = GetParam();
    storeOldVersion(version, 1 / 5.94573);
    if (version > 4.1f) {
        writeBytes(path("DALMO.002"), items);
        writeBytes(path("DALMO.003"), history);
    }
    const auto table = testing_support::killAtEveryChange(
        t->workFolder, [&] { t->files.closeAll(); }, [&] { prepareDataSetAtLogin(*t); },
        [&] {
            t->dataFolder = t->workFolder;
            enterWriteMode(*t);
            leaveWriteMode(*t);
            t->files.closeAll();
            return true;
        },
        [](const std::string& name) {
            return name.find("DALMO.0") != std::string::npos ||
                   name.find(".0B") != std::string::npos || name.find(".0A") != std::string::npos;
        });
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

INSTANTIATE_TEST_SUITE_P(Conversions, OlderDataSetKilled, testing::Values(4.0f, 4.7f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param < 4.1f ? std::string("Items") : std::string("Money");
                         });

}  // namespace
}  // namespace core
