#include "core/purge_switch.h"

#include <fnmatch.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

#include "core/damaged_data_file.h"
#include "core/data_subfolders.h"
#include "platform/confined_path.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;
using platform::Access;
using platform::File;
using platform::FileError;
using platform::Share;

namespace {

// The first line of a purge file says which kind it is; a switch list ends with its own line, so
// that a list the disk lost the end of is never taken for a whole one.
constexpr const char* kPurgeBuildingLine = "POISTO";
constexpr const char* kPurgeSwitchLine = "VAIHTO";
constexpr const char* kPurgeSwitchEndLine = "LOPPU";
// The switch list is written here first and renamed over the purge file at the commit.
constexpr const char* kPurgeSwitchDraft = "DALMO.PRS";

std::string purgePathIn(const std::string& folder, const std::string& name) {
    return platform::resolvePath(folder + name);
}

std::string purgeHexOfBytes(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

int purgeHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> purgeBytesOfHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = purgeHexDigit(hex[i]);
        const int low = purgeHexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::vector<std::string> purgeListFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

std::string purgeSwitchListText(const std::vector<PurgeSwitchStep>& steps) {
    std::string text = std::string(kPurgeSwitchLine) + "\n";
    for (const PurgeSwitchStep& step : steps) {
        text += static_cast<char>(step.kind);
        text += '\t' + step.name;
        if (step.kind == PurgeSwitchStep::Kind::Replace) text += '\t' + step.from;
        if (step.kind == PurgeSwitchStep::Kind::Write)
            text += '\t' + std::to_string(step.offset) + '\t' + purgeHexOfBytes(step.bytes);
        text += '\n';
    }
    return text + kPurgeSwitchEndLine + "\n";
}

// A purge file naming a file outside the data folder, or a place its file cannot have: the
// finding, to set the file aside.
struct PurgeListDamage {
    std::string finding;
};

PurgeListDamage purgeNameOutside() {
    return {"se nimeää tiedoston, joka ei ole tietokansiossa"_w};
}

void checkPurgeName(const std::string& folder, const std::string& name) {
    if (!platform::confinedPath(folder, name, kDataSubfolders)) throw purgeNameOutside();
}

void checkPurgeWorkName(const std::string& folder, const std::string& name) {
    checkPurgeName(folder, name);
    if (!isPurgeWorkName(name)) {
        throw PurgeListDamage{"se nimeää työtiedostoksi tiedoston "_w + name +
                              ", joka ei ole poiston työtiedosto"_w};
    }
}

// The writes of a switch go into the control record and the tills' pointer files only.
void checkPurgeWriteName(const std::string& name) {
    const std::string upper = platform::upperCase(name);
    if (upper == "DALMO.000" || ::fnmatch("DALMO.??H", upper.c_str(), FNM_NOESCAPE) == 0) return;
    throw PurgeListDamage{"se kirjoittaisi tiedostoon "_w + name + ", johon poisto ei kirjoita"};
}

// The steps as they are carried out: the writes and deletions first, the replacements last, so
// that a list none of whose work files is left was carried out to its end.
std::vector<PurgeSwitchStep> purgeStepsInTurn(const std::vector<PurgeSwitchStep>& steps) {
    std::vector<PurgeSwitchStep> inTurn;
    for (const PurgeSwitchStep& step : steps) {
        if (step.kind != PurgeSwitchStep::Kind::Replace) inTurn.push_back(step);
    }
    for (const PurgeSwitchStep& step : steps) {
        if (step.kind == PurgeSwitchStep::Kind::Replace) inTurn.push_back(step);
    }
    return inTurn;
}

int64_t purgeOffsetOf(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || value < 0) {
        throw PurgeListDamage{"siinä on kohta "_w + text + ", jota tiedostossa ei voi olla"};
    }
    return value;
}

// Every name inside the folder, and every write inside what its file holds when the write comes
// (after the replacements before it), so that no step makes a file longer than it was. Says
// whether any of the list's work files is left: none is when its switch was made to its end.
bool checkPurgeSteps(const std::string& folder, const std::vector<PurgeSwitchStep>& steps) {
    std::map<std::string, int64_t> lengths;
    const auto lengthOf = [&](const std::string& name) {
        const auto found = lengths.find(platform::upperCase(name));
        if (found != lengths.end()) return found->second;
        return std::max<int64_t>(platform::fileLength(purgePathIn(folder, name)), 0);
    };
    bool workLeft = false;
    for (const PurgeSwitchStep& step : purgeStepsInTurn(steps)) {
        checkPurgeName(folder, step.name);
        if (step.kind == PurgeSwitchStep::Kind::Replace) {
            checkPurgeWorkName(folder, step.from);
            // A work file already gone has been renamed over the file.
            if (platform::fileExists(purgePathIn(folder, step.from))) {
                lengths[platform::upperCase(step.name)] = lengthOf(step.from);
                workLeft = true;
            }
        } else if (step.kind == PurgeSwitchStep::Kind::Write) {
            checkPurgeWriteName(step.name);
            if (step.offset > lengthOf(step.name)) {
                throw PurgeListDamage{"siinä on kohta "_w + std::to_string(step.offset) +
                                      ", jota tiedostossa " + step.name + " ei voi olla"};
            }
        }
    }
    return workLeft;
}

// The steps of a whole switch list; nullopt for anything else (a run stopped before its commit).
// Throws PurgeListDamage for a place that is not a number a file can have.
std::optional<std::vector<PurgeSwitchStep>> parsePurgeSwitchList(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 2 || lines.front() != kPurgeSwitchLine ||
        lines.back() != kPurgeSwitchEndLine)
        return std::nullopt;
    std::vector<PurgeSwitchStep> steps;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const auto fields = purgeListFields(lines[i]);
        if (fields.size() < 2 || fields[0].size() != 1) return std::nullopt;
        if (fields[0] == "R" && fields.size() == 3) {
            steps.push_back(PurgeSwitchStep::replace(fields[1], fields[2]));
        } else if (fields[0] == "D" && fields.size() == 2) {
            steps.push_back(PurgeSwitchStep::erase(fields[1]));
        } else if (fields[0] == "W" && fields.size() == 4) {
            const auto bytes = purgeBytesOfHex(fields[3]);
            if (!bytes) return std::nullopt;
            steps.push_back(PurgeSwitchStep::write(fields[1], purgeOffsetOf(fields[2]), *bytes));
        } else {
            return std::nullopt;
        }
    }
    return steps;
}

// The work files named by a purge file written before its commit. A line the disk lost the end
// of names no file: the run stopped before it made that file's first byte.
std::vector<std::string> purgeWorkNamesOf(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text.substr(0, text.rfind('\n') + 1));
    for (std::string line; std::getline(in, line);) {
        const auto fields = purgeListFields(line);
        if (fields.size() == 2 && fields[0] == "T") names.push_back(fields[1]);
    }
    return names;
}

void deletePurgeFileIfPresent(const std::string& path) {
    if (!platform::fileExists(path)) return;
    if (!platform::deleteFile(path) && platform::fileExists(path)) {
        throw FileError("Tiedostoa " + path + " ei voi poistaa",
                        platform::OpenFailure{platform::OpenFailure::Kind::Other, 0, path});
    }
}

// Writes a new small file whole and forces it to disk.
void writeWholePurgeFile(const std::string& path, const std::string& text) {
    deletePurgeFileIfPresent(path);
    File file = File::open(path, Access::ReadWrite, Share::DenyAll, platform::Create::IfMissing);
    file.writeAt(0, text);
    file.sync();
}

// Each step may have been done already by a switch cut short: a replacement whose work file is
// gone was made, a deletion of a missing file is done, a write is simply made again.
void carryOutPurgeStep(const std::string& folder, const PurgeSwitchStep& step,
                       const std::function<File*(const std::string&)>& openFile) {
    switch (step.kind) {
        case PurgeSwitchStep::Kind::Replace: {
            // The rename finds the name's spelling on the disk itself: a new name, absent, is
            // looked for through the folder once.
            const std::string work = purgePathIn(folder, step.from);
            if (platform::fileExists(work)) platform::renameFile(work, folder + step.name);
            return;
        }
        case PurgeSwitchStep::Kind::Delete:
            deletePurgeFileIfPresent(purgePathIn(folder, step.name));
            return;
        case PurgeSwitchStep::Kind::Write: {
            const std::string path = purgePathIn(folder, step.name);
            if (File* open = openFile ? openFile(path) : nullptr) {
                open->writeStored(step.offset, step.bytes);
                open->sync();
                return;
            }
            File file =
                File::open(path, Access::ReadWrite, Share::DenyNone, platform::Create::IfMissing);
            file.writeAt(step.offset, step.bytes);
            file.sync();
            return;
        }
    }
}

void removePurgeFiles(const std::string& folder) {
    deletePurgeFileIfPresent(purgePathIn(folder, kPurgeSwitchDraft));
    deletePurgeFileIfPresent(purgePathIn(folder, kPurgeFileName));
    platform::flushFolder(folder);
}

}  // namespace

PurgeSwitchStep PurgeSwitchStep::replace(std::string name, std::string workName) {
    return {Kind::Replace, std::move(name), std::move(workName), 0, {}};
}

PurgeSwitchStep PurgeSwitchStep::erase(std::string name) {
    return {Kind::Delete, std::move(name), {}, 0, {}};
}

PurgeSwitchStep PurgeSwitchStep::write(std::string name, int64_t offset, std::string bytes) {
    return {Kind::Write, std::move(name), {}, offset, std::move(bytes)};
}

PurgeSwitch::PurgeSwitch(std::string folder, std::vector<std::string> workNames)
    : folder_(std::move(folder)), workNames_(std::move(workNames)) {
    std::string text = std::string(kPurgeBuildingLine) + "\n";
    for (const std::string& name : workNames_) text += "T\t" + name + "\n";
    try {
        writeWholePurgeFile(folder_ + kPurgeFileName, text);
        platform::flushFolder(folder_);
    } catch (...) {
        finished_ = true;
        deletePurgeFileIfPresent(purgePathIn(folder_, kPurgeFileName));
        throw;
    }
}

PurgeSwitch::~PurgeSwitch() {
    if (finished_) return;
    try {
        abandon();
    } catch (const FileError&) {
        // What is left is named in the purge file: the next start removes it.
    }
}

void PurgeSwitch::abandon() {
    finished_ = true;
    for (const std::string& name : workNames_) deletePurgeFileIfPresent(purgePathIn(folder_, name));
    removePurgeFiles(folder_);
}

void PurgeSwitch::commit(const std::vector<PurgeSwitchStep>& steps,
                         const std::function<File*(const std::string&)>& openFile) {
    // The run made its work files at their names as spelt: a name it never wrote is not looked
    // for in another case through the whole folder.
    for (const std::string& name : workNames_) {
        const std::string path = folder_ + name;
        if (platform::fileExistsAsSpelt(path)) File::openSharedRead(path).sync();
    }
    const std::string draft = folder_ + kPurgeSwitchDraft;
    writeWholePurgeFile(draft, purgeSwitchListText(steps));
    platform::renameFile(purgePathIn(folder_, kPurgeSwitchDraft),
                         purgePathIn(folder_, kPurgeFileName));
    // From here the purge is made: whatever stops the steps, the next start completes them.
    finished_ = true;
    committed_ = true;
    platform::flushFolder(folder_);
    finishLeftPurge(folder_, openFile);
}

namespace {

std::string purgeSetAsideState() {
    return "Vanhojen tietojen poiston tiedostoja ei vaihdettu eikä poistettu: "
           "tietokanta jäi siihen tilaan, johon poisto jäi. Tarkista "
           "tietokanta ennen uutta poistoa; kassan käynnistystarkistus "
           "tarkistaa hakemistot kirjautumisen yhteydessä."_w;
}

}  // namespace

bool isPurgeWorkName(const std::string& name) {
    const std::string file = platform::upperCase(name.substr(name.find_last_of('/') + 1));
    for (const char* pattern : kPurgeWorkPatterns) {
        if (::fnmatch(pattern, file.c_str(), FNM_NOESCAPE) == 0) return true;
    }
    return false;
}

bool purgeFilePresent(const std::string& folder) {
    // Asked at every bracket and read set: the run writes the name in this one spelling, so one
    // look at it does, where a search without regard to case would read the whole folder.
    std::error_code error;
    // A link there counts, dangling or not: it is set aside, never followed.
    return std::filesystem::exists(
        std::filesystem::symlink_status(platform::nativePath(folder + kPurgeFileName), error));
}

bool purgeSwitchCommitted(const std::string& folder) {
    if (!purgeFilePresent(folder)) return false;
    try {
        return parsePurgeSwitchList(
                   File::openSharedRead(purgePathIn(folder, kPurgeFileName)).readAll())
            .has_value();
    } catch (const FileError&) {
        // Unreadable: whoever takes the writer lock next decides it; what is known is that the
        // file is there.
        return true;
    } catch (const PurgeListDamage&) {
        return true;
    }
}

bool finishLeftPurge(const std::string& folder,
                     const std::function<File*(const std::string&)>& openFile) {
    if (!purgeFilePresent(folder)) return false;
    const std::string path = purgePathIn(folder, kPurgeFileName);
    setAsideUnlessPlainFile(path, purgeSetAsideState());
    const std::string text = File::openSharedRead(path).readAll();
    std::optional<std::vector<PurgeSwitchStep>> steps;
    std::vector<std::string> workNames;
    try {
        steps = parsePurgeSwitchList(text);
        if (steps) {
            // Made to its end already (a stop before the list went, or the list put back after
            // its purge, when its writes would put the old control record back): it only goes.
            if (!checkPurgeSteps(folder, *steps)) steps->clear();
        } else {
            workNames = purgeWorkNamesOf(text);
            for (const std::string& name : workNames) checkPurgeWorkName(folder, name);
        }
    } catch (const PurgeListDamage& damage) {
        throw setAsideDamaged(path, damage.finding, purgeSetAsideState());
    }
    if (steps) {
        for (const PurgeSwitchStep& step : purgeStepsInTurn(*steps))
            carryOutPurgeStep(folder, step, openFile);
        platform::flushFolder(folder);
    } else {
        for (const std::string& name : workNames)
            deletePurgeFileIfPresent(purgePathIn(folder, name));
    }
    removePurgeFiles(folder);
    return true;
}

}  // namespace core
