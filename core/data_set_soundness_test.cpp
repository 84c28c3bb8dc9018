#include "tests/support/data_set_soundness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/new_data_set.h"
#include "core/record_files.h"
#include "tests/support/contending_till.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"

namespace testing_support {
namespace {

// A data set as a first login leaves it (the new data set, the header keys), and one sale of a new
// product to a new customer: a person and a product in the item file, keys of every kind of
// journal chain.
class SoundnessCheck : public testing::Test {
  protected:
    void SetUp() override {
        installShippedTables(t->programFolder);
        t->signIn.sellerCode = "SYS";
        core::enterWriteMode(*t);
        core::createDefaultDatabase(*t);
        core::leaveWriteMode(*t);
        core::ensureHeaderKeys(*t, 9);
        sellContendedLine(*t, 1, 1);
        t->files.closeAll();
    }

    TestTill t{"01"};
};

bool names(const std::vector<Violation>& found, const std::string& file, int64_t record,
           const std::string& field) {
    for (const Violation& v : found) {
        if (v.file == file && v.record == record && v.field == field) return true;
    }
    return false;
}

TEST_F(SoundnessCheck, FindsNothingWrongInASoundDataSet) {
    const DataSetBytes files = dataSetBytes(t->dataFolder);
    // The sale reached every file the check reads.
    for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.004", "DALMO.005",
                             "DALMO.006", "DALMO.014", "DALMO.01H"})
        EXPECT_TRUE(files.contains(name)) << name;
    EXPECT_EQ(files.at("DALMO.002").size(), 2 * 356u);
    EXPECT_EQ(describe(soundnessViolations(files)), "");
}

// Bytes written over a file of the data set, and what the check names for them.
struct Damage {
    const char* what;
    const char* file;
    std::size_t offset;
    std::string bytes;
    const char* named;  // the file the check names
    int64_t record;
    const char* field;
};

template <class T>
std::string bytesOfValue(T value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

const Damage kDamages[] = {
    // A writer's ticket digits at the start of record 1.
    {"ticket over the main user", "DALMO.002", 0, "003", "DALMO.002", 1, "code"},
    {"ticket over the main user, its index entry", "DALMO.002", 0, "003", "DALMO.001", 1, "key"},
    {"ticket over the main user, its creation", "DALMO.002", 0, "003", "DALMO.002", 1, "personKey"},
    {"ticket over the data set's creation", "DALMO.004", 0, "040", "DALMO.004", 1, "voucherNumber"},
    {"ticket over the till's pointers", "DALMO.01H", 0, "003", "DALMO.01H", 1, "lastLogRecord"},
    // Other damage.
    {"index entry of the product naming the main user", "DALMO.001", 18 + 13, bytesOfValue(1),
     "DALMO.001", 2, "key"},
    {"first header key's journal record dated day 5", "DALMO.004", 104 + 10, bytesOfValue(5.0),
     "DALMO.004", 2, "eventTime"},
    {"sorted copy of the empty key made passive alone", "DALMO.006", 30, "1", "DALMO.006", 1,
     "record"},
    {"product's group a customer key", "DALMO.002", 356 + 41, bytesOfValue(2), "DALMO.002", 2,
     "groupKeyRecord"},
    {"journal with half a record more", "DALMO.004", 104 * 12, std::string(52, ' '), "DALMO.004", 0,
     "length"},
};

class DamageNamed : public SoundnessCheck, public testing::WithParamInterface<Damage> {};

TEST_P(DamageNamed, ByFileRecordAndField) {
    const Damage& damage = GetParam();
    DataSetBytes files = dataSetBytes(t->dataFolder);
    std::string& bytes = files.at(damage.file);
    if (bytes.size() < damage.offset + damage.bytes.size())
        bytes.resize(damage.offset + damage.bytes.size());
    bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
    const auto found = soundnessViolations(files);
    EXPECT_TRUE(names(found, damage.named, damage.record, damage.field)) << damage.what << "\n"
                                                                         << describe(found);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamageNamed, testing::ValuesIn(kDamages),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(SoundnessCheck, TicketOverTheControlRecordIsNamedByTheComparisonWithTheSetBefore) {
    const DataSetBytes before = dataSetBytes(t->dataFolder);
    DataSetBytes after = before;
    // The three bytes fall on the low end of a time stamp, which stays a time stamp: only the
    // record's earlier bytes tell.
    after.at("DALMO.000").replace(0, 3, "003");
    EXPECT_EQ(describe(soundnessViolations(after)), "");
    EXPECT_EQ(describe(changedOutside(before, after, {})), "DALMO.000 record 1 record: changed\n");
    EXPECT_EQ(describe(changedOutside(before, after, {MayChange::record("DALMO.000", 1)})), "");
}

TEST_F(SoundnessCheck, ComparisonNamesWhatTheWorkMayNotChangeAndNothingElse) {
    const DataSetBytes before = dataSetBytes(t->dataFolder);
    // Another sale: a new voucher number, a product, its index entry, a sale line and a key.
    sellContendedLine(*t, 1, 2);
    t->files.closeAll();
    DataSetBytes after = dataSetBytes(t->dataFolder);
    const std::vector<MayChange> sale = {
        MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.001"),
        MayChange::from("DALMO.002", 3),   MayChange::from("DALMO.004", 13),
        MayChange::from("DALMO.005", 11),  MayChange::whole("DALMO.006"),
        MayChange::from("DALMO.014", 11),  MayChange::record("DALMO.01H", 1)};
    EXPECT_EQ(describe(changedOutside(before, after, sale)), "");
    EXPECT_EQ(describe(soundnessViolations(after)), "");

    std::vector<MayChange> withoutAppends = sale;
    withoutAppends[2] = MayChange::record("DALMO.002", 3);
    withoutAppends[3] = MayChange::from("DALMO.004", 14);
    EXPECT_EQ(describe(changedOutside(before, after, withoutAppends)),
              "DALMO.004 record 13 record: appended\n");

    after.at("DALMO.004").replace(0, 3, "004");
    after.erase("DALMO.008");
    EXPECT_EQ(describe(changedOutside(before, after, sale)),
              "DALMO.004 record 1 record: changed\nDALMO.008 file: changed\n");
}

}  // namespace
}  // namespace testing_support
