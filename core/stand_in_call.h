#pragma once
// What the stand-ins of subsystems that are not built yet record of each call, in the one order
// in which the calls came, so that the order of work across subsystems (imports inside one
// bracket, the drawer after them) can be seen. Each stand-in's header says what it records.

#include <cstdint>
#include <string>

namespace core {

struct Till;

struct StandInCall {
    // The procedure as the caller names it: "importProducts", "kassa2.luesivut".
    std::string procedure;
    // What the call was about, where the stand-in says (the record type of a user-log event).
    std::string detail;
    // Till::writeModeDepth at the call: 0 outside the write-mode bracket.
    int16_t writeModeDepth = 0;

    bool operator==(const StandInCall&) const = default;
};

// Appends a call to Till::standInCalls with the till's write-mode depth.
void recordStandInCall(Till& till, std::string procedure, std::string detail = {});

}  // namespace core
