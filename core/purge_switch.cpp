#include "core/purge_switch.h"

#include <fnmatch.h>

#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

#include "core/damaged_data_file.h"
#include "core/data_subfolders.h"
#include "core/purge_step_proof.h"
#include "platform/confined_path.h"
#include "platform/text.h"
#include "platform/work_name.h"

namespace core {

using namespace platform::literals;
using platform::Access;
using platform::File;
using platform::FileError;
using platform::Share;

namespace {

// The first line of a purge file says which kind it is; a switch list ends with its own line, so
// that a list the disk lost the end of is never taken for a whole one. The program's earlier
// version began its lists, which named no proof, with a line of their own.
constexpr const char* kPurgeBuildingLine = "POISTO";
constexpr const char* kPurgeSwitchLine = "VAIHTO2";
constexpr const char* kEarlierPurgeSwitchLine = "VAIHTO";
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

// The fields of a line, an empty one at its end included (a write over no bytes names none).
std::vector<std::string> purgeListFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
        fields.push_back(line.substr(from, tab - from));
        from = tab + 1;
    }
    fields.push_back(line.substr(from));
    return fields;
}

std::string purgeSwitchListText(const std::vector<PurgeSwitchStep>& steps) {
    std::string text = std::string(kPurgeSwitchLine) + "\n";
    for (const PurgeSwitchStep& step : steps) {
        text += static_cast<char>(step.kind);
        text += '\t' + step.name;
        if (step.kind == PurgeSwitchStep::Kind::Replace)
            text += '\t' + step.from + '\t' + step.before + '\t' + step.after;
        if (step.kind == PurgeSwitchStep::Kind::Delete) text += '\t' + step.before;
        if (step.kind == PurgeSwitchStep::Kind::Write) {
            text += '\t' + std::to_string(step.offset) + '\t' + purgeHexOfBytes(step.bytes) + '\t' +
                    purgeHexOfBytes(step.before);
        }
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
// that a change another till's open file holds up (the control record) is waited for before any
// file is replaced.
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

// Every name inside the folder, every work file one of the purge's, every write into the control
// record or a till's pointers and inside what its file holds, and no file changed twice (its
// proof could then not tell one step's state from the other's).
void checkPurgeSteps(const std::string& folder, const std::vector<PurgeSwitchStep>& steps) {
    std::set<std::string> changed;
    const auto changedOnce = [&](const std::string& name) {
        if (!changed.insert(platform::upperCase(name)).second)
            throw PurgeListDamage{"se muuttaa tiedostoa "_w + name + " kahdesti"};
    };
    for (const PurgeSwitchStep& step : steps) {
        checkPurgeName(folder, step.name);
        changedOnce(step.name);
        if (step.kind == PurgeSwitchStep::Kind::Replace) {
            checkPurgeWorkName(folder, step.from);
            changedOnce(step.from);
        } else if (step.kind == PurgeSwitchStep::Kind::Write) {
            checkPurgeWriteName(step.name);
            if (step.offset >
                std::max<int64_t>(platform::fileLength(purgePathIn(folder, step.name)), 0)) {
                throw PurgeListDamage{"siinä on kohta "_w + std::to_string(step.offset) +
                                      ", jota tiedostossa " + step.name + " ei voi olla"};
            }
        }
    }
}

// The steps of a whole switch list with their proof; nullopt for a run stopped before its commit
// (or before the first byte of its purge file). Throws PurgeListDamage for anything else.
std::optional<std::vector<PurgeSwitchStep>> parsePurgeSwitchList(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty() || lines.front() == kPurgeBuildingLine) return std::nullopt;
    if (lines.front() == kEarlierPurgeSwitchLine) {
        throw PurgeListDamage{
            "se on ohjelman aiemman version vaihtolista, josta ei näe, mitä "
            "poisto luki ja mitä se teki"_w};
    }
    if (lines.front() != kPurgeSwitchLine)
        throw PurgeListDamage{"se ei ole vanhojen tietojen poiston tiedosto"};
    if (lines.size() < 2 || lines.back() != kPurgeSwitchEndLine)
        throw PurgeListDamage{"vaihtolistasta puuttuu sen loppu"};
    const PurgeListDamage badLine{"siinä on rivi, jota vaihtolistassa ei voi olla"_w};
    std::vector<PurgeSwitchStep> steps;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const auto fields = purgeListFields(lines[i]);
        if (fields.size() < 3 || fields[0].size() != 1) throw badLine;
        if (fields[0] == "R" && fields.size() == 5 && isPurgeFileState(fields[3]) &&
            isPurgeFileState(fields[4]) && fields[4] != "-") {
            steps.push_back(PurgeSwitchStep::replace(fields[1], fields[2]));
            steps.back().before = fields[3];
            steps.back().after = fields[4];
        } else if (fields[0] == "D" && fields.size() == 3 && isPurgeFileState(fields[2])) {
            steps.push_back(PurgeSwitchStep::erase(fields[1]));
            steps.back().before = fields[2];
        } else if (fields[0] == "W" && fields.size() == 5) {
            const auto bytes = purgeBytesOfHex(fields[3]);
            const auto before = purgeBytesOfHex(fields[4]);
            if (!bytes || !before || before->size() > bytes->size()) throw badLine;
            steps.push_back(PurgeSwitchStep::write(fields[1], purgeOffsetOf(fields[2]), *bytes));
            steps.back().before = *before;
        } else {
            throw badLine;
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

void carryOutPurgeList(const std::string& folder, const std::vector<PurgeSwitchStep>& steps,
                       const std::function<File*(const std::string&)>& openFile) {
    for (const PurgeSwitchStep& step : purgeStepsInTurn(steps))
        carryOutPurgeStep(folder, step, openFile);
    platform::flushFolder(folder);
    removePurgeFiles(folder);
}

}  // namespace

PurgeSwitchStep PurgeSwitchStep::replace(std::string name, std::string workName) {
    return {Kind::Replace, std::move(name), std::move(workName), 0, {}, {}, {}};
}

PurgeSwitchStep PurgeSwitchStep::erase(std::string name) {
    return {Kind::Delete, std::move(name), {}, 0, {}, {}, {}};
}

PurgeSwitchStep PurgeSwitchStep::write(std::string name, int64_t offset, std::string bytes) {
    return {Kind::Write, std::move(name), {}, offset, std::move(bytes), {}, {}};
}

PurgeSwitch::PurgeSwitch(std::string folder, std::vector<std::string> workNames)
    : folder_(std::move(folder)), workNames_(std::move(workNames)) {
    // What stands at the draft's name that is no plain file goes aside before the run begins,
    // so that the commit finds its name free.
    draftCleared_ = platform::clearWorkName(folder_ + kPurgeSwitchDraft);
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
    // Its names are checked before any file is read for the proof.
    try {
        checkPurgeSteps(folder_, steps);
    } catch (const PurgeListDamage& damage) {
        const std::string path = folder_ + kPurgeFileName;
        throw FileError(
            "Vanhojen tietojen poiston vaihtolistaa ei tehty, koska "_w + damage.finding,
            platform::OpenFailure{platform::OpenFailure::Kind::Other, 0, path});
    }
    std::vector<PurgeSwitchStep> proven = steps;
    takePurgeProof(folder_, proven);
    const std::string draft = folder_ + kPurgeSwitchDraft;
    writeWholePurgeFile(draft, purgeSwitchListText(proven));
    platform::renameFile(purgePathIn(folder_, kPurgeSwitchDraft),
                         purgePathIn(folder_, kPurgeFileName));
    // From here the purge is made: whatever stops the steps, the next start completes them. The
    // run holds the writer lock and has just taken the proof: the steps are carried out as they
    // stand, not read back.
    finished_ = true;
    committed_ = true;
    platform::flushFolder(folder_);
    carryOutPurgeList(folder_, proven, openFile);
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
            checkPurgeSteps(folder, *steps);
            // Each step's files as its run read them or as it made them: a list put back after
            // its purge once the set went on, or over another run's work files, is not.
            if (std::optional<std::string> finding = unprovenPurgeStep(folder, *steps))
                throw PurgeListDamage{std::move(*finding)};
        } else {
            workNames = purgeWorkNamesOf(text);
            for (const std::string& name : workNames) checkPurgeWorkName(folder, name);
        }
    } catch (const PurgeListDamage& damage) {
        throw setAsideDamaged(path, damage.finding, purgeSetAsideState());
    }
    if (steps) {
        carryOutPurgeList(folder, *steps, openFile);
        return true;
    }
    for (const std::string& name : workNames) deletePurgeFileIfPresent(purgePathIn(folder, name));
    removePurgeFiles(folder);
    return true;
}

}  // namespace core
