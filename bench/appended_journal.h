#pragma once
// The journal as the tills leave it: appended a record at a time, so that the system caches it in
// pages of their own rather than in the large runs one long write gets. Reading such a journal
// through a map costs several times what the same journal written in one go costs.

#include <cstddef>
#include <span>
#include <string>

#include "core/log_record.h"
#include "platform/file.h"
#include "tests/support/till_fixture.h"

namespace bench {

inline void appendJournalRecordByRecord(testing_support::TestTill& t) {
    const std::string path = t.folder->file("DALMO.004");
    const std::string bytes = platform::File::openSharedRead(path).readAll();
    auto journal =
        platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone);
    journal.truncate(0);
    for (std::size_t at = 0; at < bytes.size(); at += core::LogRecord::kSize) {
        journal.writeAt(static_cast<int64_t>(at),
                        std::span(bytes.data() + at, core::LogRecord::kSize));
    }
}

}  // namespace bench
