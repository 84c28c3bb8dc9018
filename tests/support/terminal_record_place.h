#pragma once
// Where a test puts a terminal call record by hand: the till's own record in its user's state
// folder (which the test fixture keeps inside the test's folder), and the data folder's name as
// the record holds it, found here by the system's own path lookup. Header-only.
//
//     plantTerminalRecord(*t, terminalRecordBytes(recordedDataFolder(*t), "2", "550"));

#include <filesystem>
#include <string>

#include "core/till.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "sale/terminal_charge.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// The till's data folder without links or "..", ending with "/".
inline std::string recordedDataFolder(const core::Till& till) {
    std::string folder =
        std::filesystem::weakly_canonical(std::filesystem::path(till.dataFolder)).string();
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Writes `bytes` as the till's terminal call record, its folder made as the till makes it.
inline void plantTerminalRecord(const core::Till& till, const std::string& bytes) {
    platform::makeOwnFolder(sale::terminalCallFolder(till));
    writeBytes(sale::terminalChargePath(till), bytes);
}

}  // namespace testing_support
