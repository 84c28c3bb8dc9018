#include "devices/spool_file.h"

#include "core/companion_start.h"
#include "core/till.h"
#include "platform/file.h"

namespace devices {
namespace {

bool writeSpool(const core::Till& till, std::string_view bytes, bool afresh) {
    try {
        platform::File spool =
            platform::File::open(spoolPath(till), platform::Access::ReadWrite,
                                 platform::Share::DenyNone, platform::Create::IfMissing);
        if (afresh) spool.truncate(0);
        spool.writeAt(spool.size(), bytes);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace

std::string spoolPath(const core::Till& till) {
    return till.programFolder + till.devices.currentSpoolFile;
}

std::optional<std::string> readSpool(const core::Till& till) {
    try {
        return platform::File::openSharedRead(spoolPath(till)).readAll();
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

bool appendToSpool(const core::Till& till, std::string_view bytes) {
    return writeSpool(till, bytes, false);
}

bool writeSpoolAfresh(const core::Till& till, std::string_view bytes) {
    return writeSpool(till, bytes, true);
}

void deleteSpool(const core::Till& till) {
    platform::deleteFile(spoolPath(till));
}

void startLinePrinterCompanion(core::Till& till, const std::string& portField) {
    const std::string spool = till.programFolder + till.devices.currentSpoolFile;
    // The companions read the port from the first five characters of their argument; DAL02.EXE
    // takes the spool's path right after them.
    if (!core::findCompanion(till, till.programFolder + "DALPR.BAT").empty()) {
        core::startCompanion(till, till.programFolder + "DALPR.BAT", portField + " " + spool,
                             platform::WindowStyle::MinimisedNoFocus);
    } else {
        core::startCompanion(till, till.programFolder + "DAL02.EXE", portField + spool,
                             platform::WindowStyle::MinimisedNoFocus);
    }
}

}  // namespace devices
