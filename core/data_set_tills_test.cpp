#include "core/data_set_tills.h"

#include <gtest/gtest.h>

#include <string>

#include "core/log_record.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::bytesOf;
using testing_support::TestTill;
using testing_support::writeBytes;

LogRecord tillRecord(char type, const char* tillId) {
    LogRecord record;
    record.recordType = std::string(1, type);
    record.eventTime = 45000.5;
    record.storeId = "01";
    record.tillId = tillId;
    return record;
}

// Till 01 is this one; 02 has its lock file, 03 its marker, 04 to 08 one session event each in the
// journal (login, take-over, hand-over, log-out, switched off); 09 has sales and a text and a
// purge mark in the journal but no session event, and 10 nothing at all.
TEST(DataSetTills, AreThisTillAndThoseTheFolderOrTheJournalsSessionEventsName) {
    TestTill t("01");
    writeBytes(t.folder->file("DALMO.02H"), "");
    writeBytes(t.folder->file("dalmo.03@"), "5\r\n");
    std::string journal;
    const char* const sessionTills[] = {"04", "05", "06", "07", "08"};
    for (char type = '3'; type <= '7'; ++type) {
        journal += bytesOf(tillRecord(type, sessionTills[type - '3']));
    }
    for (const char type : {'M', 'A', 'N', 'T', '8', '2'})
        journal += bytesOf(tillRecord(type, "09"));
    writeBytes(t.folder->file("DALMO.004"), journal);

    DataSetTills folderOnly(*t);
    DataSetTills withJournal(*t);
    const platform::File read = platform::File::openSharedRead(t.folder->file("DALMO.004"));

    const struct {
        const char* tillId;
        bool byFolder;
        bool byJournal;
    } cases[] = {
        {"01", true, true},   {"02", true, true},   {"03", true, true},  {"04", false, true},
        {"05", false, true},  {"06", false, true},  {"07", false, true}, {"08", false, true},
        {"09", false, false}, {"10", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("till \"") + c.tillId + "\"");
        EXPECT_EQ(folderOnly.contains(c.tillId), c.byFolder);
        EXPECT_EQ(withJournal.containsReadingJournal(read, c.tillId), c.byJournal);
    }
}

// The journal is read from its end only as far as the till asked for: a till whose session event
// lies further back, asked for next, is still found, and so is one passed on the way. The events
// stand in several of the reading's blocks, with sales between them.
TEST(DataSetTills, JournalReadFromItsEndFindsEveryTillWhateverTheOrderAsked) {
    TestTill t("01");
    std::string journal;
    const char* const sessionTills[] = {"04", "05", "06", "07", "08"};
    for (const char* till : sessionTills) {
        journal += bytesOf(tillRecord('3', till));
        for (int n = 0; n < 300; ++n) journal += bytesOf(tillRecord('M', "09"));
    }
    writeBytes(t.folder->file("DALMO.004"), journal);
    const platform::File read = platform::File::openSharedRead(t.folder->file("DALMO.004"));

    DataSetTills tills(*t);
    const struct {
        const char* tillId;
        bool known;
    } asked[] = {
        {"07", true}, {"04", true},  {"08", true}, {"09", false},
        {"05", true}, {"10", false}, {"06", true},
    };
    for (const auto& a : asked) {
        SCOPED_TRACE(std::string("till \"") + a.tillId + "\"");
        EXPECT_EQ(tills.containsReadingJournal(read, a.tillId), a.known);
    }
}

// Lock file and marker names are found whatever their case, and a till id matches them whatever
// its case.
TEST(DataSetTills, NamesAreMatchedWithoutRegardToCase) {
    TestTill t("01");
    writeBytes(t.folder->file("dalmo.a2h"), "");
    writeBytes(t.folder->file("DALMO.B3@"), "1\r\n");
    const DataSetTills tills(*t);
    for (const char* tillId : {"A2", "a2", "B3", "b3"})
        EXPECT_TRUE(tills.contains(tillId)) << tillId;
    EXPECT_FALSE(tills.contains("C4"));
}

}  // namespace
}  // namespace core
