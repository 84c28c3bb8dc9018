/*
 * Builds a message file of 200 numbered records in memory and writes it in one go, and gives the
 * prompt text expected for any of them.
 */
#include "tests/support/numbered_messages.h"

#include "core/messages.h"
#include "platform/record_codec.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

namespace {
constexpr int kMessages = 200;
}  // namespace

void writeNumberedMessages(const core::Till& till) {
    std::string bytes;
    // Counting starts at 1, so message 113 is the 113th record in the file.
    for (int n = 1; n <= kMessages; ++n) {
        core::MessageRecord record;
        record.numberText = std::to_string(n);
        record.kind = "16";
        record.text = "viesti " + std::to_string(n);
        const auto encoded = platform::encodeRecord(record);
        bytes.append(encoded.begin(), encoded.end());
    }
    writeBytes(till.programFolder + "DALMO.MSG", bytes);
}

std::string numberedPrompt(int n) {
    return "viesti " + std::to_string(n) + " ";
}

}  // namespace testing_support
