#include "core/till_marker.h"

#include <string>

#include "core/messages.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "platform/text.h"

namespace core {

using platform::File;
using platform::FileError;

namespace {

constexpr int64_t kJournalRecordLength = 104;

// The journal's length is taken from the file itself, not from slot 4: inside a bracket the slot
// holds the write-locked journal, which must stay open for the rest of the bracket.
int64_t journalRecordCount(const Till& till) {
    const File journal = File::open(till.dataFolder + "DALMO.004", platform::Access::Read,
                                    platform::Share::DenyNone, platform::Create::IfMissing);
    return journal.size() / kJournalRecordLength;
}

// A till with its data files open holds its lock file exclusively, so opening it fails. The own
// lock file is known by the last three characters of its name ("01H" for till 01).
bool otherLockFilesFree(const Till& till) {
    const std::string ownLock = platform::upperCase(till.storeRecord.tillId.str() + "H");
    for (const std::string& name : platform::listFolder(till.dataFolder, "dalmo.??H")) {
        if (platform::upperCase(platform::right(name, 3)) == ownLock) continue;
        try {
            File::open(till.dataFolder + name, platform::Access::ReadWrite,
                       platform::Share::DenyNone);
        } catch (const FileError& error) {
            // Deleted since the listing: that till is not running either.
            if (error.failure().kind != platform::OpenFailure::Kind::Missing) return false;
        }
    }
    return true;
}

// Markers met before a failure stay deleted; the purge does not start anyway.
bool deleteOtherMarkers(const Till& till) {
    const std::string ownMarker = platform::upperCase(markerName(till));
    for (const std::string& name : platform::listFolder(till.dataFolder, "DALMO.??@")) {
        if (platform::upperCase(name) == ownMarker) continue;
        const std::string path = till.dataFolder + name;
        if (!platform::deleteFile(path) && platform::fileExists(path)) return false;
    }
    return true;
}

}  // namespace

std::string markerName(const Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "@";
}

void deleteTillMarker(Till& till) {
    deleteFileQuietly(till, till.dataFolder + markerName(till));
}

void writeTillMarker(Till& till) {
    try {
        const int64_t count = journalRecordCount(till);
        const std::string path = till.dataFolder + markerName(till);
        // The marker of the running day stays: a restart during the day keeps the day's start.
        if (platform::fileExists(path)) return;
        // Written under another name and renamed over the marker once on the disk, so that a
        // till stopped halfway leaves no marker rather than an empty one, which would be kept
        // for the rest of the day.
        replaceTextFile(path, std::to_string(count) + "\r\n");
    } catch (const FileError&) {
        showMessage(till, 127);
        till.files.closeAll();
        throw ProgramExit(1);
    }
}

bool checkOtherTillsStopped(Till& till) {
    if (!otherLockFilesFree(till) || !deleteOtherMarkers(till)) {
        showMessage(till, 155);
        return false;
    }
    return true;
}

}  // namespace core
