#pragma once
// Where a test finds, or lays by hand, the record of a print's hand-over: in the user's state
// folder (which the test fixture keeps inside the test's folder), in "tulostus/" and a folder
// named by the first 16 hex digits of the MD5 of the program folder's path. Header-only.

#include <cstdlib>
#include <string>

#include "core/md5_digest.h"
#include "core/till.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// The records' folder of the program folder `programFolder` inside the user's state folder
// ("Daskivorn Oy/tulostus/<digest>/"), and the whole of it (ending with "/").
inline std::string handOverRecordSubfolder(const std::string& programFolder) {
    return "Daskivorn Oy/tulostus/" + core::md5Hex(programFolder).substr(0, 16) + "/";
}

inline std::string handOverRecordFolder(const std::string& programFolder) {
    const char* state = std::getenv("XDG_STATE_HOME");
    return platform::toWindows1252(std::string(state == nullptr ? "" : state)) + "/" +
           handOverRecordSubfolder(programFolder);
}

inline std::string handOverRecordFolder(const core::Till& till) {
    return handOverRecordFolder(till.programFolder);
}

inline std::string handOverRecordFile(const std::string& programFolder, const std::string& spool) {
    return handOverRecordFolder(programFolder) + spool + ".KESKEN";
}

inline std::string handOverRecordFile(const core::Till& till, const std::string& spool) {
    return handOverRecordFile(till.programFolder, spool);
}

// Lays `bytes` as the record of `spool`, its folder made as the till makes it.
inline void plantHandOverRecord(const core::Till& till, const std::string& spool,
                                const std::string& bytes) {
    platform::makeOwnFolder(handOverRecordFolder(till));
    writeBytes(handOverRecordFile(till, spool), bytes);
}

}  // namespace testing_support
