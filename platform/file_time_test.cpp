#include "platform/file_time.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <ctime>

#include "platform/day_number.h"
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

}  // namespace
}  // namespace platform
