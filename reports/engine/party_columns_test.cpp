/*
 * Writes a small control file and a four-record information file, then checks formatPartyColumns
 * against expected rows of 15 and 25 characters. One table of cases runs through the same till, so
 * each round first resets the engine state that the call reads and overwrites. The cases cover cut
 * and padded names, a missing number, a missing record and both ways of treating trailing blanks.
 */
#include "reports/engine/party_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "core/control_record.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

TEST(FormatPartyColumns, NumberInFifteenThenNameAndFirstAddressLineInTwentyFive) {
    TestTill t;
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    customers::KeyInfoRecord info;
    info.infoText = "Katu 1\r\n00100 HKI";
    customers::KeyInfoRecord other;
    other.infoText = "Tie 2";
    // A first line keeps its trailing blanks; a block of one line loses them.
    customers::KeyInfoRecord blanks;
    blanks.infoText = "Kuja 3   \r\nX";
    customers::KeyInfoRecord oneLine;
    oneLine.infoText = "Tie 4   ";
    // The order here gives the record numbers the cases use: "Tie 2" is 1, "Katu 1" is 2, "Kuja 3"
    // is 3 and "Tie 4" is 4.
    writeBytes(t.folder->file("DALMO.014"),
               bytesOf(other) + bytesOf(info) + bytesOf(blanks) + bytesOf(oneLine));
    core::manageDataFiles(*t, 0);

    struct Case {
        int32_t record;
        std::string key;
        std::string columns;
    };
    const std::string nbsp = "\xA0";
    const std::vector<Case> cases = {
        {2, "A001234 Mäki Oy"_w,
         "001234         " + platform::left("Mäki Oy Katu 1"_w + nbsp + std::string(25, ' '), 25)},
        {2, "HMäkinen ja Pojat Tukku Oy"_w, "...            " + "Mäkinen ja Pojat Tukku Oy"_w},
        {0, "A001234 Mäki Oy"_w,
         "..." + std::string(12, ' ') + std::string(15, '.') + std::string(10, ' ')},
        {3, "A5 Pekka", "5              Pekka Kuja 3   " + nbsp + std::string(9, ' ')},
        {4, "A5 Pekka", "5              Pekka Tie 4" + nbsp + std::string(13, ' ')},
        // A number beyond DALMO.014 has no address, not the one read before.
        {9, "A000009"_w,
         "000009 " + std::string(8, ' ') + std::string(15, '.') + std::string(10, ' ')},
    };
    for (const Case& c : cases) {
        // Starting from "Tie 2" makes a leftover address show up in the rows for records 0 and 9.
        t->reportEngine.journalKeyInfo = other;
        t->reportEngine.journalKeyRecord.recordNumber = c.record;
        // Set anew each round, since a record number of 0 or below cuts the key to its first
        // letter.
        t->reportEngine.journalKeyRecord.key = c.key;
        const std::string columns = formatPartyColumns(*t);
        EXPECT_EQ(columns.size(), 40u) << c.key;
        EXPECT_EQ(columns, c.columns) << platform::toUtf8(c.key);
    }
}

}  // namespace
}  // namespace reports::engine
