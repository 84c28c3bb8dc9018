#include "tests/support/kill_table.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/support/added_violations.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

namespace fs = std::filesystem;

constexpr const char* kJournalName = "DALMO.UND";

namespace {

// The regular files of the folder (and of its subfolders), each with its name inside it.
std::vector<std::pair<fs::path, std::string>> filesOf(const std::string& folder, bool subfolders) {
    std::vector<std::pair<fs::path, std::string>> files;
    const auto add = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file())
            files.emplace_back(entry.path(), entry.path().lexically_relative(folder).string());
    };
    if (subfolders) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) add(entry);
    } else {
        for (const auto& entry : fs::directory_iterator(folder)) add(entry);
    }
    return files;
}

}  // namespace

FolderBytes folderBytes(const std::string& folder, bool subfolders) {
    FolderBytes bytes;
    for (const auto& [path, name] : filesOf(folder, subfolders)) {
        bytes[name] = readBytes(path.string());
    }
    return bytes;
}

void restoreFolder(const std::string& folder, const FolderBytes& bytes, bool subfolders) {
    for (const auto& [path, name] : filesOf(folder, subfolders)) {
        if (!bytes.contains(name)) fs::remove(path);
    }
    for (const auto& [name, content] : bytes) {
        const fs::path path = fs::path(folder) / name;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
}

std::string KillTable::describe() const {
    std::ostringstream out;
    out << broken << " of " << points << " kill points broken";
    for (const std::string& at : brokenAt) out << "\n  " << at;
    return out.str();
}

namespace {

// The files that are not as after, each marked as it was found: as before, as neither state, or
// missing; for the report of a broken point.
std::string differing(const FolderBytes& found, const FolderBytes& before,
                      const FolderBytes& after) {
    std::string names;
    for (const auto& [name, bytes] : found) {
        const auto b = before.find(name);
        const auto a = after.find(name);
        if (a != after.end() && a->second == bytes) {
            // As after where the rest is as before: new to a state that should not have it.
            if (b == before.end()) names += " +" + name;
            continue;
        }
        const bool asBefore = b != before.end() && b->second == bytes;
        names += " " + name + (asBefore ? "(as before)" : "(neither)");
    }
    for (const auto& [name, bytes] : after) {
        if (!found.contains(name)) names += " -" + name;
    }
    return names;
}

// The files of a folder's state that the comparison counts.
FolderBytes countedOf(FolderBytes bytes, const std::function<bool(const std::string&)>& counts) {
    std::erase_if(bytes, [&](const auto& file) {
        // An empty journal protects nothing yet: the bracket has not written.
        return !counts(file.first) || (file.first == kJournalName && file.second.empty());
    });
    return bytes;
}

// The files of the folder that the comparison counts.
FolderBytes countedBytes(const std::string& folder,
                         const std::function<bool(const std::string&)>& counts,
                         bool subfolders = false) {
    return countedOf(folderBytes(folder, subfolders), counts);
}

struct Point {
    std::string name;
    bool quiet = true;
    FolderBytes found;
    // What the soundness check found wrong in the whole data set after the start, one a line.
    std::string unsound;
};

// A fresh start's point: what it found, and what the soundness check finds wrong in the data set,
// all of its files read, beyond what it found before the operation (a table over files that are no
// data set of the program's making is held to what the operation does to them).
Point startedPoint(std::string name, bool quiet, FolderBytes found, const std::string& folder,
                   const std::vector<Violation>& before) {
    return {std::move(name), quiet, std::move(found), describe(addedViolations(before, folder))};
}

KillTable scored(const std::vector<Point>& points, const FolderBytes& before,
                 const FolderBytes& after, const std::function<bool(const FolderBytes&)>& whole) {
    KillTable table;
    for (const Point& point : points) {
        ++table.points;
        if (point.quiet && whole(point.found) && point.unsound.empty()) continue;
        ++table.broken;
        table.brokenAt.push_back(point.name + (point.quiet ? "" : " (a message at the start)") +
                                 ":" + differing(point.found, before, after) +
                                 (point.unsound.empty() ? "" : "\n    unsound: " + point.unsound));
    }
    return table;
}

}  // namespace

namespace {

// A folder's state as a kill leaves it, kept by the observing child in a file of its own; a cut
// falls where its number was first seen, so a state kept already stays.
void keepState(const std::string& file, const FolderBytes& state) {
    if (std::filesystem::exists(file)) return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& [name, bytes] : state) {
        out << name.size() << ' ' << name << bytes.size() << ' ' << bytes;
    }
    if (!out.flush()) throw std::runtime_error("cannot keep the folder's state in " + file);
}

FolderBytes keptState(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("no folder's state kept in " + file);
    FolderBytes state;
    std::size_t size = 0;
    while (in >> size) {
        in.get();
        std::string name(size, '\0');
        in.read(name.data(), static_cast<std::streamsize>(size));
        in >> size;
        in.get();
        std::string bytes(size, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (!in) throw std::runtime_error("a folder's state cut short in " + file);
        state.emplace(std::move(name), std::move(bytes));
    }
    return state;
}

}  // namespace

namespace {

std::string stateName(int change, CutShort how) {
    return (how == CutShort::Torn ? "torn" : "killed") + std::to_string(change);
}

}  // namespace

KilledStates::KilledStates(const std::string& folder, const std::function<void()>& operation,
                           bool subfolders)
    : folder_(folder), subfolders_(subfolders) {
    changes_ = observeEveryChange(operation, [&](int change, bool torn) {
        keepState(kept_.file(stateName(change, torn ? CutShort::Torn : CutShort::Killed)),
                  folderBytes(folder_, subfolders_));
    });
}

FolderBytes KilledStates::at(int change, CutShort how) const {
    const std::string torn = kept_.file(stateName(change, CutShort::Torn));
    const bool tornWrite = how == CutShort::Torn && std::filesystem::exists(torn);
    return keptState(tornWrite ? torn : kept_.file(stateName(change, CutShort::Killed)));
}

KillTable killAtEveryChange(const std::string& folder, const std::function<void()>& prepare,
                            const std::function<void()>& operation,
                            const std::function<bool()>& restart,
                            const std::function<bool(const std::string&)>& counts,
                            bool subfolders) {
    const auto counted = [&] { return countedBytes(folder, counts, subfolders); };
    prepare();
    const FolderBytes all = folderBytes(folder, subfolders);
    const FolderBytes before = counted();
    const std::vector<Violation> unsoundBefore = soundnessViolations(folder);
    // One run of the operation shows the folder as a kill at each of its changes would leave it;
    // each of those states is then put in place for a fresh start.
    const KilledStates states(folder, operation, subfolders);
    const FolderBytes after = counted();
    // Between two brackets of the operation, where no journal is open, the data set is whole as
    // well: an operation of several brackets may be found after any of them.
    std::vector<FolderBytes> between;
    std::vector<Point> points;
    for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
        for (int change = 1; change <= states.changes(); ++change) {
            restoreFolder(folder, all, subfolders);
            prepare();
            states.put(change, how);
            if (how == CutShort::Killed) {
                FolderBytes left = counted();
                if (!left.contains(kJournalName)) between.push_back(std::move(left));
            }
            const bool quiet = restart();
            points.push_back(startedPoint(std::string(how == CutShort::Killed ? "killed" : "torn") +
                                              " at change " + std::to_string(change),
                                          quiet, counted(), folder, unsoundBefore));
        }
    }
    const auto whole = [&](const FolderBytes& found) {
        return found == before || found == after ||
               std::find(between.begin(), between.end(), found) != between.end();
    };
    const KillTable table = scored(points, before, after, whole);
    restoreFolder(folder, all, subfolders);
    return table;
}

KillTable powerCutAtEveryFlush(const std::string& folder, const std::function<void()>& prepare,
                               const std::function<void()>& operation,
                               const std::function<bool()>& restart,
                               const std::function<bool(const std::string&)>& counts,
                               bool subfolders) {
    prepare();
    const FolderBytes all = folderBytes(folder, subfolders);
    const FolderBytes before = countedBytes(folder, counts, subfolders);
    const std::vector<Violation> unsoundBefore = soundnessViolations(folder);
    // One run of the operation shows the tree at each flush as a kill there leaves it and as a
    // power cut there leaves it (what had reached the disk); each cut is then put in place for a
    // fresh start.
    const TempFolder kept;
    const auto stateFile = [&](const char* how, int flush) {
        return kept.file(how + std::to_string(flush));
    };
    const int flushes =
        observeEveryFlush(folder, operation, [&](int flush, const DiskTree& lasting) {
            keepState(stateFile("killed", flush), folderBytes(folder, subfolders));
            keepState(stateFile("cut", flush), lasting);
        });
    const FolderBytes after = countedBytes(folder, counts, subfolders);
    const std::string root = folder.ends_with('/') ? folder : folder + "/";
    // Killed at a flush where no journal is open, the operation stands between two of its
    // brackets, which a power cut there may leave as well.
    std::vector<FolderBytes> between;
    std::vector<Point> points;
    for (int flush = 1; flush <= flushes + 1; ++flush) {
        const bool beforeTheEnd = flush <= flushes;
        if (beforeTheEnd) {
            FolderBytes left = countedOf(keptState(stateFile("killed", flush)), counts);
            if (!left.contains(kJournalName)) between.push_back(std::move(left));
        }
        restoreFolder(folder, all, subfolders);
        prepare();
        putTree(root, keptState(stateFile("cut", flush)));
        const bool quiet = restart();
        points.push_back(startedPoint(beforeTheEnd ? "power cut at flush " + std::to_string(flush)
                                                   : std::string("power cut after the end"),
                                      quiet, countedBytes(folder, counts, subfolders), folder,
                                      unsoundBefore));
    }
    const KillTable table = scored(points, before, after, [&](const FolderBytes& found) {
        return found == before || found == after ||
               std::find(between.begin(), between.end(), found) != between.end();
    });
    restoreFolder(folder, all, subfolders);
    return table;
}

}  // namespace testing_support
