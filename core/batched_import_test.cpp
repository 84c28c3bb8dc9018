#include "core/batched_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

// An import of "tuo.txt", one line to a bracket, each line taken appended to "OTETUT.X" inside its
// bracket; `during` runs as a line is taken, as the program writing the import file might.
class BatchedImport : public testing::Test {
  protected:
    std::string path(const std::string& name) { return t->dataFolder + name; }
    std::optional<ImportProgress> run(const std::function<void(std::size_t)>& during = {}) {
        manageDataFiles(*t, 0);
        const std::optional<ImportFile> file = readImportFile(*t, path("tuo.txt"), path("tuo.old"));
        if (!file) return std::nullopt;
        const auto take = [&](std::size_t number, ImportProgress& progress) {
            appendWithBracket(*t, path("OTETUT.X"), file->lines[number - 1] + "\r\n");
            ++progress.stored;
            if (during) during(number);
        };
        return takeImportLines(*t, *file, take, 1);
    }

    testing_support::TestTill t;
};

// A file replaced under the run by one of the same length is never given its done name unread: a
// bracket whose lines the file no longer holds is given up. The next run goes on after the part
// taken when that part is as it was, and names and keeps a file whose taken part changed.
TEST_F(BatchedImport, AFileReplacedUnderTheRunIsNeverRenamedUnread) {
    const std::string original = "a\r\nb\r\nc\r\n";
    struct Case {
        const char* name;
        std::size_t replacedAt;  // the line being taken when the file is replaced
        const char* replacement;
        const char* taken;  // all the lines taken, after the next run
        bool told;
    };
    const Case cases[] = {
        {"the first line, before it is taken", 1, "x\r\nb\r\nc\r\n", "x\r\nb\r\nc\r\n", false},
        {"a line not yet taken", 2, "a\r\nb\r\nz\r\n", "a\r\nb\r\nz\r\n", false},
        {"a line already taken", 2, "q\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->files.closeAll();
        for (const char* name : {"OTETUT.X", "tuo.old", "tuo.kes"})
            platform::deleteFile(path(name));
        writeBytes(path("tuo.txt"), original);
        t.boxes.clear();
        EXPECT_FALSE(run([&](std::size_t number) {
            if (number == c.replacedAt) writeBytes(path("tuo.txt"), c.replacement);
        }));
        EXPECT_EQ(readBytes(path("tuo.txt")), c.replacement);
        EXPECT_FALSE(platform::fileExists(path("tuo.old")));
        EXPECT_TRUE(t.boxes.shown().empty());

        const std::optional<ImportProgress> next = run();
        EXPECT_EQ(readBytes(path("OTETUT.X")), c.taken);
        if (c.told) {
            EXPECT_FALSE(next);
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_NE(t.boxes.shown()[0].prompt.find(path("tuo.txt")), std::string::npos);
            EXPECT_EQ(readBytes(path("tuo.txt")), c.replacement);
            EXPECT_TRUE(platform::fileExists(path("tuo.kes")));
            EXPECT_FALSE(platform::fileExists(path("tuo.old")));
        } else {
            ASSERT_TRUE(next);
            EXPECT_EQ(next->taken, 3u);
            EXPECT_TRUE(t.boxes.shown().empty());
            EXPECT_FALSE(platform::fileExists(path("tuo.txt")));
            EXPECT_EQ(readBytes(path("tuo.old")), c.replacement);
            EXPECT_FALSE(platform::fileExists(path("tuo.kes")));
        }
    }
}

}  // namespace
}  // namespace core
