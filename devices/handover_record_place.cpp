/*
 * Works out the folder and path of a spool's hand-over record and whether the folder is the user's
 * own, falling back to the program folder without a state folder.
 */
#include "devices/handover_record_place.h"

#include "core/md5_digest.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"

namespace devices {
namespace {

// Enough of the digest to keep the folders of one machine's program folders apart.
constexpr std::size_t kFolderDigits = 16;

std::string recordName(const std::string& spool) {
    return spool + ".KESKEN";
}

}  // namespace

HandOverPlace handOverPlace(const core::Till& till, const std::string& spool) {
    const std::string state = platform::userStateFolder();
    if (state.empty()) return programFolderPlace(till, spool);
    // Spool names such as DALMO.KPA repeat between program folders, so the digest keeps their
    // records apart.
    const std::string folder =
        state + "tulostus/" + core::md5Hex(till.programFolder).substr(0, kFolderDigits) + "/";
    return {folder, folder + recordName(spool), true};
}

HandOverPlace programFolderPlace(const core::Till& till, const std::string& spool) {
    // Stays false when handOverPlace falls back here too, so the flag tells whose folder it is.
    return {till.programFolder, platform::resolvePath(till.programFolder + recordName(spool)),
            false};
}

}  // namespace devices
