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

// The companions read the port from the first five characters of their argument; DAL02.EXE
// takes the spool's path right after them.
void startLinePrinterProgram(core::Till& till, const std::string& portField) {
    core::startCompanion(till, till.programFolder + "DAL02.EXE", portField + spoolPath(till),
                         platform::WindowStyle::MinimisedNoFocus);
}

void startLinePrinterCompanion(core::Till& till, const std::string& portField) {
    if (!core::findCompanion(till, till.programFolder + "DALPR.BAT").empty()) {
        core::startCompanion(till, till.programFolder + "DALPR.BAT",
                             portField + " " + spoolPath(till),
                             platform::WindowStyle::MinimisedNoFocus);
    } else {
        startLinePrinterProgram(till, portField);
    }
}

}  // namespace devices
