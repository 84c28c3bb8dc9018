#include "core/batched_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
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
        ran = takeImportLines(*t, *file, take, 1);
        return ran.done;
    }
    // Lines taken and files left as a run that went through whole leaves them.
    void expectTakenWhole(const std::string& lines) {
        EXPECT_EQ(readBytes(path("OTETUT.X")), lines);
        EXPECT_FALSE(platform::fileExists(path("tuo.txt")));
        EXPECT_EQ(readBytes(path("tuo.old")), lines);
        EXPECT_FALSE(platform::fileExists(path("tuo.kes")));
    }

    // What the last run came to.
    ImportRun ran;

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
            expectTakenWhole(c.replacement);
        }
    }
}

// The disk failing for good from any call of the run on, until the box that tells it, when room is
// made: a bracket not stored is told with the lines taken before it and that the rest waits, and
// the run stops there; the next run takes the rest, each line once, and the file ends under its
// done name.
TEST_F(BatchedImport, ABracketNotStoredIsToldAndTheNextRunTakesTheRestOnce) {
    using namespace platform::literals;
    const std::string lines = "a\r\nb\r\nc\r\n";
    const std::string disk = std::filesystem::canonical(t->dataFolder).string() + "/";
    for (const testing_support::DiskError& error : testing_support::kDiskErrors) {
        for (int call = 1;; ++call) {
            SCOPED_TRACE(std::string(error.name) + " from call " + std::to_string(call));
            ASSERT_LT(call, 200);
            t->files.closeAll();
            for (const char* name : {"OTETUT.X", "tuo.old", "tuo.kes"})
                platform::deleteFile(path(name));
            writeBytes(path("tuo.txt"), lines);
            t.boxes.clear();
            std::function<bool()> ending = testing_support::armFailingDisk(call, error.error, disk);
            bool met = false;
            const auto makeRoom = [&] {
                if (ending) met = ending();
                ending = nullptr;
            };
            t.boxes.onShow = [&](const ui::ShownBox&) { makeRoom(); };
            run();
            makeRoom();
            t.boxes.onShow = nullptr;
            if (!met) break;
            ASSERT_FALSE(t.boxes.shown().empty());
            if (!ran.stored) {
                const std::string& told = t.boxes.shown().back().prompt;
                SCOPED_TRACE(platform::toUtf8(told));
                EXPECT_NE(told.find("Tiedoston tuo.txt rivej"), std::string::npos);
                EXPECT_NE(told.find("ei tallennettu"), std::string::npos);
                EXPECT_NE(told.find("kun annat tunnuksesi uudelleen"), std::string::npos);
                // What the disk holds once a bracket has settled what the failed one left.
                manageDataFiles(*t, 0);
                WriteModeScope(*t).commit();
                const std::string taken = readBytes(path("OTETUT.X"));
                const auto before = std::count(taken.begin(), taken.end(), '\n');
                EXPECT_EQ(told.find("on tuotu jo aiemmin") != std::string::npos, before > 0);
                if (before > 0) {
                    EXPECT_NE(told.find("Rivit 1–"_w + std::to_string(before) + " on tuotu"),
                              std::string::npos);
                }
                // "rivejä 2–2": the first line of the bracket not stored follows those stored.
                const std::size_t range = told.find("rivejä "_w);
                if (range != std::string::npos &&
                    std::isdigit(static_cast<unsigned char>(told[range + 7])) != 0) {
                    EXPECT_EQ(told.substr(range + 7, told.find("–"_w, range) - range - 7),
                              std::to_string(before + 1));
                }
                run();
            }
            expectTakenWhole(lines);
        }
    }
}

}  // namespace
}  // namespace core
