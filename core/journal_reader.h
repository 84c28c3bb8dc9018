#pragma once
// Reading a stretch of the journal DALMO.004 front to back, many records per read, for the passes
// that go through every record of a period.

#include "core/log_record.h"
#include "core/record_reader.h"

namespace core {

using JournalReader = RecordReader<LogRecord>;

}  // namespace core
