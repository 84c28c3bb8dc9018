#include "platform/kept_printout.h"

#include <cstdio>

#include "platform/day_number.h"
#include "platform/file.h"

namespace platform {
namespace {

std::string freeName(const std::string& folder, double now) {
    const CivilDate date = civilDate(now);
    const TimeOfDay time = timeOfDay(now);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "TULOSTE-%04d%02d%02d-%02d%02d%02d", date.year, date.month,
                  date.day, time.hour, time.minute, time.second);
    std::string name = std::string(stamp) + ".TXT";
    for (int n = 2; fileExists(folder + name); ++n)
        name = std::string(stamp) + "-" + std::to_string(n) + ".TXT";
    return name;
}

}  // namespace

std::string keepPrintout(const std::string& folder, double now, const std::string& text) {
    const std::string path = folder + freeName(folder, now);
    try {
        File file = File::open(path, Access::ReadWrite, Share::DenyWrite, Create::IfMissing);
        file.truncate(0);
        file.writeAt(0, text);
        return path;
    } catch (const FileError&) {
        return {};
    }
}

}  // namespace platform
