#include "reports/selection_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/temp_folder.h"

namespace reports {
namespace {

// Record n of the file as the report bodies read it: the journal number, four bytes, low first.
std::string storedNumber(uint32_t number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift & 0xFF);
    return bytes;
}

// However many records a pass selects, around and past the block it gathers them in, the file
// holds each of them once, in order, and nothing more; numbers of every size keep their bytes.
TEST(SelectionFile, HoldsEverySelectedNumberOnceInOrderAcrossItsBlocks) {
    constexpr int32_t kBlockRecords = 64 * 1024 / 4;
    for (const int32_t count :
         {0, 1, kBlockRecords - 1, kBlockRecords, kBlockRecords + 1, 2 * kBlockRecords + 3}) {
        SCOPED_TRACE(count);
        testing_support::TempFolder folder;
        const std::string path = folder.file("DALMOTAP.TMP");
        std::string expected;
        {
            SelectionFile file(path);
            for (int32_t i = 0; i < count; ++i) {
                const int32_t number = i % 3 == 0 ? 0x7FFFFF00 + i % 251 : 1 + 37 * i;
                file.append(number);
                expected += storedNumber(static_cast<uint32_t>(number));
            }
            EXPECT_EQ(file.written(), count);
            file.flush();
            // A second flush with nothing gathered writes nothing twice.
            file.flush();
        }
        EXPECT_EQ(testing_support::readBytes(path), expected);
    }
}

}  // namespace
}  // namespace reports
