/*
 * Stamps both change times; every other field keeps its declared default.
 */
#include "core/control_record.h"

namespace core {

ControlRecord newControlRecord(double now) {
    ControlRecord record;
    record.lastChangeTime = now;
    record.lastCounterChangeTime = now;
    return record;
}

}  // namespace core
