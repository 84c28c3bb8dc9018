#include "core/outside_file_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

// An append done again finds its bytes as the earlier try left them, which may be only in the
// system's cache: they are flushed before the caller empties the journal that names them, as
// bytes written anew are. A torn tail is cut back first; a file its reader took away gets the
// bytes at its end.
TEST(AppendAtLength, IsFlushedAlsoWhenItsBytesAreThereAlready) {
    struct Case {
        const char* name;
        const char* found;
        const char* left;
    };
    const Case cases[] = {
        {"the bytes there", "vanha\r\nuusi\r\n", "vanha\r\nuusi\r\n"},
        {"a torn tail", "vanha\r\nuu", "vanha\r\nuusi\r\n"},
        {"nothing of them", "vanha\r\n", "vanha\r\nuusi\r\n"},
        {"the file taken away", "", "uusi\r\n"},
    };
    const testing_support::TempFolder folder;
    const std::string path = folder.file("lista.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.found);
        testing_support::FileCallRecorder calls(folder.path());
        appendAtLength(path, 7, "uusi\r\n");
        const std::vector<std::string> made = calls.take();
        EXPECT_NE(std::find(made.begin(), made.end(), "flush lista.txt"), made.end());
        EXPECT_EQ(readBytes(path), c.left);
    }
}

// Bytes of an earlier try found in place are written again before the flush, never only flushed:
// a flush of theirs that failed may have left them in the system's cache alone, marked as stored,
// and a second flush would report nothing of it. So a disk that fails the write fails the append,
// and its bytes stay to be written again.
TEST(AppendAtLength, BytesFoundInPlaceAreWrittenAgainAndTheirFailureIsAFailure) {
    const testing_support::TempFolder folder;
    const std::string path = folder.file("lista.txt");
    writeBytes(path, "vanha\r\nuusi\r\n");
    {
        testing_support::FailingChange failing(1);
        EXPECT_THROW(appendAtLength(path, 7, "uusi\r\n"), platform::FileError);
        EXPECT_TRUE(failing.failed());
    }
    EXPECT_FALSE(appendAtLength(path, 7, "uusi\r\n"));
    EXPECT_EQ(readBytes(path), "vanha\r\nuusi\r\n");
}

}  // namespace
}  // namespace core
