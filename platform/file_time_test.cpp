#include "platform/file_time.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <ctime>
#include <string>

#include "platform/day_number.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

TEST(FileTime, TheLastWriteInLocalTimeFoundWithoutRegardToCase) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("00042.lku");
    testing_support::writeBytes(path, "x");
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 14;
    local.tm_min = 30;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);

    const std::optional<double> modified = fileModified(folder.file("00042.LKU"));
    ASSERT_TRUE(modified.has_value());
    EXPECT_DOUBLE_EQ(*modified, dayNumber(2026, 3, 7) + timeFraction(14, 30, 0));
    EXPECT_FALSE(fileModified(folder.file("00043.lku")).has_value());
}

// A version is settled once its last change, of either time, lies more than one step of the file
// times before the look; a time ahead of the look is never settled.
TEST(FileTime, AVersionIsSettledOnlyOnceItsLastChangeLiesAStepBeforeTheLook) {
    constexpr int64_t kSecond = 1'000'000'000;
    constexpr int64_t kLook = 1'800'000'000 * kSecond;
    const struct {
        int64_t modified;
        int64_t changed;
        bool settled;
    } cases[] = {
        {kLook - 3 * kSecond, kLook - 3 * kSecond, true},
        {kLook - 2 * kSecond - 1, kLook - 2 * kSecond - 1, true},
        {kLook - 2 * kSecond, kLook - 2 * kSecond, false},
        {kLook - 3 * kSecond, kLook - 1, false},
        {kLook - 3 * kSecond, kLook, false},
        // The time of the last write set back, the change still recent.
        {kLook - 86'400 * kSecond, kLook - kSecond, false},
        // Either time ahead of the look, as another machine's clock may give it.
        {kLook + kSecond, kLook - 3 * kSecond, false},
        {kLook - 3 * kSecond, kLook + 5 * kSecond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.modified - kLook) + " " + std::to_string(c.changed - kLook));
        const FileVersion version{1, 2, 3, c.modified, c.changed};
        EXPECT_EQ(versionSettled(version, kLook), c.settled);
    }
}

// The time of the change comes from the system, not from the time of the last write, which a
// program may set back: the version then still differs from one taken before the write.
TEST(FileTime, TheTimeOfChangeIsTheSystemsAndNotSetBack) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.002");
    testing_support::writeBytes(path, "abc");
    const timeval longAgo[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimes(path.c_str(), longAgo), 0);
    const File file = File::openSharedRead(path);
    const std::optional<FileVersion> version = fileVersion(file);
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->size, 3);
    EXPECT_EQ(version->modifiedNanoseconds, int64_t{1'000'000'000} * 1'000'000'000);
    EXPECT_GT(version->changedNanoseconds, version->modifiedNanoseconds);
}

}  // namespace
}  // namespace platform
