#include "reports/engine/export_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using namespace platform::literals;

// A report's export file on a disk that keeps failing from any write, flush or rename of its
// putting in place on: before the rename the old file stays and the box says so; after it the new
// file is in place and the box says the disk did not confirm it, never that the old one stayed.
TEST(ExportFile, ADiskFailingAtAnyStepIsToldAsWhatTheFileHolds) {
    for (const int error : {EIO, EROFS, ENOSPC}) {
        int keptOld = 0;
        int placedUnconfirmed = 0;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("error " + std::to_string(error) + " from call " + std::to_string(call));
            ASSERT_LT(call, 20);
            testing_support::TestTill t;
            const std::string path = t->workFolder + "MYYNTI.TXT";
            testing_support::writeBytes(path, "vanha\r\n");
            bool put = false;
            bool met = false;
            {
                ExportFile file(*t, path);
                file.add("uusi\r\n");
                const std::function<bool()> failing = testing_support::armFailingDisk(call, error);
                put = file.put();
                met = failing();
            }
            const auto& shown = t.boxes.shown();
            if (!met) {
                EXPECT_TRUE(put);
                EXPECT_TRUE(shown.empty());
                EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
                break;
            }
            ASSERT_EQ(shown.size(), 1u);
            const std::string& told = shown[0].prompt;
            SCOPED_TRACE(platform::toUtf8(told));
            EXPECT_NE(told.find(path), std::string::npos);
            if (put) {
                ++placedUnconfirmed;
                EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
                EXPECT_EQ(told.find("ennallaan"), std::string::npos);
                EXPECT_NE(told.find("on kirjoitettu"), std::string::npos);
            } else {
                ++keptOld;
                EXPECT_EQ(testing_support::readBytes(path), "vanha\r\n");
                EXPECT_NE(told.find("Aiempi tiedosto on ennallaan"), std::string::npos);
            }
        }
        // The write, the file's flush and the rename; then the folder's flush.
        EXPECT_EQ(keptOld, 3);
        EXPECT_EQ(placedUnconfirmed, 1);
    }
}

}  // namespace
}  // namespace reports::engine
