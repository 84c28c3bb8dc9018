#pragma once
// Names of keys read by record number for the bookkeeping: groups, classes, customers.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}

namespace dayclose {

// The name of key record `number` of DALMO.005 (its key without the type letter, 25
// characters), read into the journal key buffer. Number 0, or one the file does not hold, names
// no key: 25 full stops, so that a posting never takes the name of the key read before.
std::string keyNameByNumber(core::Till& till, int32_t number);

}  // namespace dayclose
