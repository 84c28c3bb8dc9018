#pragma once
// A message file whose record n reads "viesti n", so that a box tells which numbered message it
// showed: its prompt is "viesti 113 " for message 113.

#include <string>

#include "core/till.h"

namespace testing_support {

// Writes the message file DALMO.MSG into the till's program folder.
void writeNumberedMessages(const core::Till& till);
// The prompt of message n from that file.
std::string numberedPrompt(int n);

}  // namespace testing_support
