#include "companions/line_print_progress.h"

#include <charconv>
#include <climits>
#include <vector>

#include "companions/companion_notices.h"
#include "platform/canonical_folder.h"
#include "platform/file.h"
#include "platform/md5_digest.h"
#include "platform/own_state_folder.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/work_name.h"

namespace companions {
namespace {

using namespace platform::literals;

// Enough of the digest to keep the folders of one machine's program folders apart.
constexpr std::size_t kFolderDigits = 16;
constexpr std::size_t kDigestDigits = 32;

std::string fileFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

std::string besideFile(const std::string& file) {
    return file + ".KESKEN";
}

std::optional<std::size_t> number(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool isDigest(const std::string& text) {
    return text.size() == kDigestDigits &&
           text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// The text's fields split at single blanks, at most `most`, the last taking the rest of the text.
std::vector<std::string> fieldsOf(const std::string& text, std::size_t most) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (fields.size() + 1 < most) {
        const std::size_t blank = text.find(' ', at);
        if (blank == std::string::npos) break;
        fields.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
    fields.push_back(text.substr(at));
    return fields;
}

// "LAITE <length> <digest> <taken>[ <rest digest>]" or "JONO <length> <digest> <last job>
// <queue>", ended by CR LF; nothing for a text that is not one the companion wrote.
std::optional<LinePrintProgress> parsed(const std::string& text) {
    if (!text.ends_with("\r\n")) return std::nullopt;
    const std::string line = text.substr(0, text.size() - 2);
    if (line.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    const std::vector<std::string> fields = fieldsOf(line, 5);
    if (fields.size() < 4) return std::nullopt;
    const auto length = number(fields[1]);
    const auto count = number(fields[3]);
    if (!length || !count || !isDigest(fields[2])) return std::nullopt;
    LinePrintProgress progress;
    progress.length = *length;
    progress.digest = fields[2];
    if (fields[0] == "LAITE") {
        progress.taken = *count;
        if (progress.taken > progress.length) return std::nullopt;
        if (fields.size() == 5) {
            // Only a part taken leaves a rest to cut the file to.
            if (!isDigest(fields[4]) || progress.taken == 0 || progress.taken == progress.length)
                return std::nullopt;
            progress.restDigest = fields[4];
        }
        return progress;
    }
    if (fields[0] != "JONO" || fields.size() != 5 || fields[4].empty() ||
        *count > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    progress.queue = fields[4];
    progress.lastJob = static_cast<int>(*count);
    return progress;
}

std::string recordText(const LinePrintProgress& progress) {
    const std::string head = std::to_string(progress.length) + " " + progress.digest + " ";
    if (progress.queue)
        return "JONO " + head + std::to_string(progress.lastJob) + " " + *progress.queue + "\r\n";
    return "LAITE " + head + std::to_string(progress.taken) +
           (progress.restDigest.empty() ? "" : " " + progress.restDigest) + "\r\n";
}

// What stands at `path`, found without opening it, when it is no plain file with one name.
std::optional<std::string> kindFinding(const std::string& path) {
    if (const auto found = platform::notPlainFileAt(path)) {
        return *found == platform::NotPlainFile::Link
                   ? "sen nimellä on linkki toiseen paikkaan"_w
                   : "sen nimellä on "_w + platform::notPlainFileName(*found) + ", ei tiedosto";
    }
    if (platform::hasOtherNamesAt(path))
        return "sen nimellä on tiedosto, jolla on muitakin nimiä (kova linkki)"_w;
    return std::nullopt;
}

// A record that decides nothing goes aside under a name of its own, and the user hears why and
// that `file` prints whole.
void setAside(const std::string& path, const std::string& file, const std::string& finding) {
    std::string text = "Tulostuksen kirjanpito "_w + path + " ei kelpaa: " + finding +
                       ". Sen mukaan ei tehty mitään, "_w;
    try {
        const std::string aside = platform::firstFreeName(path, ".VIALLINEN");
        platform::renameEntry(path, aside);
        platform::flushFolder(fileFolder(path));
        text += "vaan se siirrettiin nimelle " + aside + ".";
    } catch (const platform::FileError& error) {
        text += "eikä sitä voitu siirtää pois: "_w + error.what() + ".";
    }
    text += "\nTiedoston "_w + file +
            " tuloste tulostuu kokonaan, joten sen alku voi tulostua toiseen kertaan.";
    tellUser(platform::toUtf8(text));
}

// Whatever lies beside the file under the record's name goes aside unopened: a pipe there holds
// nobody, and no bytes of it are believed.
void setAsideBeside(const std::string& file) {
    const std::string path = besideFile(file);
    const std::optional<std::string> kind = kindFinding(path);
    if (!kind && !platform::fileExists(path)) return;
    setAside(path, file,
             kind ? *kind
                  : "se on tiedoston vieressä kansiossa, johon muutkin voivat kirjoittaa, eikä se "
                    "todista, mitä tulosteesta on jo mennyt kirjoittimelle"_w);
}

// Whether `bytes` are the very ones of the record's length and digest.
bool speaksOf(const std::string& digest, std::size_t length, std::string_view bytes) {
    return bytes.size() == length && platform::md5Hex(bytes) == digest;
}

}  // namespace

LinePrintProgress progressOf(std::string_view bytes) {
    LinePrintProgress progress;
    progress.length = bytes.size();
    progress.digest = platform::md5Hex(bytes);
    return progress;
}

ProgressPlace progressPlace(const std::string& file) {
    const std::string state = platform::userStateFolder();
    if (state.empty()) return {fileFolder(file), besideFile(file), false};
    const std::string folder =
        state + "tulostus/" +
        platform::md5Hex(platform::canonicalFolder(fileFolder(file))).substr(0, kFolderDigits) +
        "/";
    return {folder, folder + fileName(file) + ".KESKEN", true};
}

ProgressRead readProgress(const ProgressPlace& place) {
    std::string text;
    try {
        if (place.own) {
            if (const auto finding = platform::notOwnFinding(place.folder, true))
                return {std::nullopt, "sen kansio ei ole käyttäjän oma: "_w + *finding};
        }
        if (const auto kind = kindFinding(place.path)) return {std::nullopt, *kind};
        const platform::OwnFileRead read = platform::readOwnFile(place.path);
        if (!read.present) return {};
        if (!read.notOwn.empty())
            return {std::nullopt, "se ei ole käyttäjän oma: "_w + read.notOwn};
        text = read.bytes;
    } catch (const platform::FileError& error) {
        return {std::nullopt, "sitä ei voitu lukea: "_w + error.what()};
    }
    if (auto progress = parsed(text)) return {std::move(progress), {}};
    return {std::nullopt,
            "se ei ole tulostusohjelman kirjoittama: siinä pitää olla tiedoston tavujen määrä ja "
            "niiden tarkiste"_w};
}

std::optional<LinePrintProgress> earlierProgress(const std::string& file, std::string_view bytes) {
    setAsideBeside(file);
    const ProgressPlace place = progressPlace(file);
    if (!place.own) return std::nullopt;
    ProgressRead read = readProgress(place);
    if (!read.damage.empty()) {
        setAside(place.path, file, read.damage);
        return std::nullopt;
    }
    if (!read.progress) return std::nullopt;
    const LinePrintProgress& progress = *read.progress;
    if (speaksOf(progress.digest, progress.length, bytes)) return read.progress;
    // Killed after the file was cut to the rest the device had not taken: the rest prints whole.
    if (!progress.restDigest.empty() &&
        speaksOf(progress.restDigest, progress.length - progress.taken, bytes)) {
        dropProgress(file);
        return std::nullopt;
    }
    setAside(place.path, file,
             "sen tavujen määrä ja tarkiste eivät ole tiedoston "_w + file + " tavujen");
    return std::nullopt;
}

bool writeProgress(const std::string& file, const LinePrintProgress& progress, bool flushed) {
    const ProgressPlace place = progressPlace(file);
    const std::string work = platform::wholeFileWorkName(place.path);
    try {
        if (place.own) platform::makeOwnFolder(place.folder);
        tellCleared(platform::clearWorkName(work));
        {
            platform::File record =
                platform::File::open(work, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                     platform::Create::IfMissing);
            if (place.own) platform::keepToOwner(work, false);
            record.truncate(0);
            record.writeAt(0, recordText(progress));
            // A kill leaves what was written to the system; only the first record must outlast a
            // power cut, so that a file never goes without one.
            if (flushed) record.sync();
        }
        platform::renameFile(work, place.path);
        if (flushed) platform::flushFolder(place.folder);
        return true;
    } catch (const platform::FileError&) {
        // Only a file of the write's own: what could not be moved aside is no work of ours.
        if (!platform::notPlainFileAt(work)) platform::deleteFile(work);
        return false;
    }
}

void dropProgress(const std::string& file) {
    platform::deleteFile(progressPlace(file).path);
}

}  // namespace companions
