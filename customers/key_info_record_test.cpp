/*
 * Checks the stored layout of the information record byte by byte, and that the append operation
 * writes a blank record at the number after the last key. The second test works on a till fixture
 * with real data files.
 */
#include "customers/key_info_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "core/key_register.h"
#include "core/record_files.h"
#include "tests/support/till_fixture.h"

namespace customers {
namespace {

using testing_support::TestTill;

TEST(KeyInfoRecordLayout, FieldsLieAtTheirOffsets) {
    // Blank-filled, so that the unused tails of the text fields match the encoder's padding in the
    // round trip below.
    std::string bytes(316, ' ');
    bytes.replace(0, 22, "Tukku Oy\r\nKatu 1\r\n0010");
    bytes.replace(124, 10, "ME=14 PV\r\n");
    const float discount = 12.5f;
    const int32_t group = 42;
    // The offsets follow from the field widths: 124 + 184 = 308 for the discount, and 4 more for
    // the group at 312, which ends at 316.
    std::memcpy(bytes.data() + 308, &discount, 4);
    std::memcpy(bytes.data() + 312, &group, 4);

    const auto record = platform::decodeRecord<KeyInfoRecord>(std::span<const char>(bytes));
    EXPECT_EQ(record.infoText.trimmed(), "Tukku Oy\r\nKatu 1\r\n0010");
    EXPECT_EQ(record.notesText.trimmed(), "ME=14 PV\r\n");
    EXPECT_EQ(record.discountPercent, 12.5f);
    EXPECT_EQ(record.groupRecordNumber, 42);
    const auto encoded = platform::encodeRecord(record);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
}

TEST(KeyInfoRecordMaintenance, EmptyRecordGoesToTheNumberOfTheKeyAboutToBeCreated) {
    TestTill t("01");
    core::manageDataFiles(*t, 0);
    core::enterWriteMode(*t);
    core::writeRecord(t->files.at(core::kSystemSlot), 1, core::ControlRecord{});
    core::leaveWriteMode(*t);
    core::findOrCreateKeyRecord(*t, "A100");
    core::findOrCreateKeyRecord(*t, "A200");

    core::enterWriteMode(*t);
    // Record 2 gets recognisable content so that an append to the wrong number would show up as an
    // overwrite.
    KeyInfoRecord filled;
    filled.infoText = "Asiakas 2";
    filled.groupRecordNumber = 7;
    core::writeRecord(t->files.at(core::kKeyInfoSlot), 2, filled);
    maintainKeyInfoRecord(*t, KeyInfoOperation::appendEmptyRecord);
    core::leaveWriteMode(*t);

    const auto& info = t->files.at(core::kKeyInfoSlot);
    // Two keys exist, so the blank record goes to 2 + 1 = 3 and the file grows by exactly one.
    ASSERT_EQ(core::recordCount(info, KeyInfoRecord::kSize), 3);
    EXPECT_EQ(core::readRecord<KeyInfoRecord>(info, 2)->infoText.trimmed(), "Asiakas 2");
    const auto blank = core::readRecord<KeyInfoRecord>(info, 3).value();
    EXPECT_TRUE(blank.infoText.isBlank());
    EXPECT_TRUE(blank.notesText.isBlank());
    EXPECT_EQ(blank.discountPercent, 0.0f);
    EXPECT_EQ(blank.groupRecordNumber, 1);
}

}  // namespace
}  // namespace customers
