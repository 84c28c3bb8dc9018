#pragma once
// What a print system of the test's own (tests/support/cups_scheduler.h) put out at its printer
// (tests/support/byte_listener.h), counted by documents, and how long a step took.

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "tests/support/byte_listener.h"
#include "tests/support/cups_scheduler.h"

namespace testing_support {

inline std::chrono::milliseconds since(std::chrono::steady_clock::time_point begun) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 begun);
}

// Every document of the desktop's printing the printer received is one PDF document.
inline std::size_t documentsIn(const std::string& bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find("%PDF-"); at != std::string::npos;
         at = bytes.find("%PDF-", at + 1))
        ++count;
    return count;
}

// Waits until the scheduler holds no job and the printer has `count` documents, or `limit` is
// up; the documents it has then.
inline std::size_t documentsDelivered(CupsScheduler& cups, const ByteListener& printer,
                                      std::size_t count, std::chrono::milliseconds limit) {
    const auto begun = std::chrono::steady_clock::now();
    while (since(begun) < limit) {
        if (cups.pendingJobs().empty() && documentsIn(printer.received()) >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return documentsIn(printer.received());
}

}  // namespace testing_support
