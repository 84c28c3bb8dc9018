#pragma once
// The EMV card terminal as the till reaches it.
//
// STAND-IN until the EMV terminal is built: isEmvTerminalConfigured records its call
// ("isEmvTerminalConfigured", the folder as detail) in Till::standInCalls and answers false, so
// that "E" in the paid field is read as any other text.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Whether the folder (setting "EMV" of section "Asiakas") holds the terminal program.
bool isEmvTerminalConfigured(core::Till& till, const std::string& folder);

}  // namespace cards
