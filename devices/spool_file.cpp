#include "devices/spool_file.h"

#include "core/companion_start.h"
#include "core/till.h"
#include "platform/file.h"

namespace devices {
namespace {

bool endsWith(const platform::File& spool, int64_t size, std::string_view bytes) {
    const auto length = static_cast<int64_t>(bytes.size());
    if (length == 0 || size < length) return false;
    std::string tail(bytes.size(), '\0');
    return spool.readAt(size - length, tail) == bytes.size() && tail == bytes;
}

enum class SpoolWrite { Append, Afresh, AppendKick };

bool writeSpool(const core::Till& till, std::string_view bytes, SpoolWrite how) {
    try {
        platform::File spool =
            platform::File::open(spoolPath(till), platform::Access::ReadWrite,
                                 platform::Share::DenyNone, platform::Create::IfMissing);
        if (how == SpoolWrite::Afresh) spool.truncate(0);
        const int64_t size = spool.size();
        if (how == SpoolWrite::AppendKick && endsWith(spool, size, bytes)) return true;
        spool.writeAt(size, bytes);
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
    return writeSpool(till, bytes, SpoolWrite::Append);
}

bool writeSpoolAfresh(const core::Till& till, std::string_view bytes) {
    return writeSpool(till, bytes, SpoolWrite::Afresh);
}

bool appendKickToSpool(const core::Till& till, std::string_view kick) {
    return writeSpool(till, kick, SpoolWrite::AppendKick);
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
