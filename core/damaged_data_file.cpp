/*
 * Moves entries that the program must not carry out or write to out of the way, and tells the user
 * where they went. setAsideDamaged renames the entry and returns the exception for its caller to
 * throw; setAsideUnlessPlainFile decides from the kind of entry whether that is needed, and
 * tellDamagedDataFile shows the message. Work names take another path: the platform functions do
 * the moving, and a box appears only when they report something moved or fail in
 * removeLeftWorkNameTold.
 */
#include "core/damaged_data_file.h"

#include <sys/stat.h>

#include <optional>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/work_name.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

DamagedDataFile setAsideDamaged(const std::string& path, const std::string& finding,
                                const std::string& state, bool begun) {
    const std::string aside = platform::firstFreeName(path, ".VIALLINEN");
    platform::renameEntry(path, aside);
    const auto slash = path.find_last_of('/');
    // Without the flush a power cut could undo the rename and bring the damaged file back under
    // its old name. The folder part keeps its closing slash; a path without a slash gives an empty
    // one.
    platform::flushFolder(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    const std::string done = begun ? ". Sitä ei viety loppuun, vaan se siirrettiin nimelle "_w
                                   : ". Siitä ei tehty mitään, vaan se siirrettiin nimelle "_w;
    return DamagedDataFile("Tietokansion tiedosto "_w + path + " on vioittunut: " + finding + done +
                           aside + ". " + state);
}

void setAsideUnlessPlainFile(const std::string& path, const std::string& state) {
    const std::string actual = platform::resolvePath(path);
    // Asked before the link count, because a folder often has a count above 1 too and would
    // otherwise be reported as a hard link.
    std::optional<platform::NotPlainFile> found = platform::notPlainFileAt(actual);
    struct stat info {};
    // Carried out, it is written in place: a second name would take the writes elsewhere.
    if (!found && ::lstat(platform::nativePath(actual).c_str(), &info) == 0 && info.st_nlink > 1)
        found = platform::NotPlainFile::HardLinked;
    // Also the way out when nothing stands at the path, as lstat then fails and `found` stays
    // empty.
    if (!found) return;
    throw setAsideDamaged(
        actual,
        *found == platform::NotPlainFile::Link
            ? "sen nimellä on linkki toiseen paikkaan, eikä linkkiä seurata"_w
        : *found == platform::NotPlainFile::HardLinked
            ? "sen nimellä on tiedosto, jolla on muitakin nimiä (kova linkki), joten siihen "
              "kirjoittaminen muuttaisi myös toista tiedostoa"_w
            : "sen nimellä on "_w + platform::notPlainFileName(*found) + ", ei tiedosto",
        state);
}

void tellDamagedDataFile(Till& till, const DamagedDataFile& damaged) {
    till.boxes.show(damaged.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// A FileError passes through to the caller here, whose write needs the name free.
void clearWorkNameTold(const Till& till, const std::string& work) {
    if (const std::optional<platform::WorkNameCleared> cleared = platform::clearWorkName(work))
        tellWorkNameCleared(till, *cleared);
}

void removeLeftWorkNameTold(const Till& till, const std::string& work) {
    try {
        if (const std::optional<platform::WorkNameCleared> cleared =
                platform::removeLeftWorkName(work))
            tellWorkNameCleared(till, *cleared);
    } catch (const platform::FileError& error) {
        // Not thrown on: a name left over hinders no more than the next write of the same file, so
        // the user is told and the start continues.
        till.boxes.show(std::string(error.what()) + ".\r\nNimi "_w + platform::resolvePath(work) +
                            " on kesken jääneen tallennuksen tilapäinen nimi. Kassa jatkaa "
                            "tavalliseen tapaan, ja saman tiedoston seuraava tallennus yrittää "
                            "sitä uudelleen."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

void tellWorkNameCleared(const Till& till, const platform::WorkNameCleared& cleared) {
    till.boxes.show(platform::clearedText(cleared), ui::kOkOnly + ui::kIconExclamation,
                    " VIRHETILANNE");
}

}  // namespace core
