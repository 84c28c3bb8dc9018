/*
 * Chooses the day close's letter from what lies at one name in the till's data folder: the path is
 * tested for something other than a plain file, then for a second hard link, and either finding
 * ends in an exception with a Finnish message instead of a letter.
 */
#include "app/day_close_mode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/till.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr const char* kSecondTillLock = "DALMO.02H";

// A plain file that shares its bytes with another name is no lock file a till made: its own
// exclusive open refuses one.
bool hasOtherNames(const std::string& path) {
    std::error_code error;
    const auto links = std::filesystem::hard_link_count(platform::nativePath(path), error);
    // A count that fails, as when the file vanishes just after the caller's check, reads as no
    // other name; the caller's second look then answers 'A'.
    return !error && links > 1;
}

std::string standsThere(platform::NotPlainFile found) {
    if (found == platform::NotPlainFile::Link) return "linkki toiseen paikkaan, jota ei seurata"_w;
    return platform::notPlainFileName(found);
}

}  // namespace

char dayCloseModule(const core::Till& till) {
    const std::string path = platform::resolvePath(till.dataFolder + kSecondTillLock);
    std::optional<platform::NotPlainFile> found = platform::notPlainFileAt(path);
    // A link count of 2 makes an otherwise plain file HardLinked, so it reaches the throw below
    // instead of answering 'B'.
    if (!found && platform::fileExists(path) && hasOtherNames(path))
        found = platform::NotPlainFile::HardLinked;
    if (!found) return platform::fileExists(path) ? 'B' : 'A';
    throw DayCloseModeUnknown(
        "Päivää ei päätetty: nimellä "_w + path + " on " + standsThere(*found) +
        ", ei kassan 02 lukkotiedosto. Siitä, onko kassa 02 käytössä, riippuu, tehdäänkö päivän "
        "lopetus tavaravirtoineen vai ilman niitä, joten lopetusta ei aloitettu eikä mitään "
        "kirjoitettu. Siirrä se pois tietokansiosta"_w);
}

}  // namespace app
