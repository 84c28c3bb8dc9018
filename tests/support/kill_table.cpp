#include "tests/support/kill_table.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/support/file_calls.h"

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
        std::ifstream in(path, std::ios::binary);
        bytes[name] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

// The files that differ between two states, for the report of a broken point.
std::string differing(const FolderBytes& found, const FolderBytes& before,
                      const FolderBytes& after) {
    std::string names;
    for (const auto& [name, bytes] : found) {
        const auto b = before.find(name);
        const auto a = after.find(name);
        const bool asBefore = b != before.end() && b->second == bytes;
        const bool asAfter = a != after.end() && a->second == bytes;
        if (!asBefore && !asAfter) names += " " + name;
    }
    for (const auto& [name, bytes] : before) {
        if (!found.contains(name) && after.contains(name)) names += " -" + name;
    }
    return names;
}

}  // namespace

KillTable killAtEveryChange(const std::string& folder, const std::function<void()>& prepare,
                            const std::function<void()>& operation,
                            const std::function<bool()>& restart,
                            const std::function<bool(const std::string&)>& counts,
                            bool subfolders) {
    const auto counted = [&] {
        FolderBytes bytes = folderBytes(folder, subfolders);
        std::erase_if(bytes, [&](const auto& file) {
            // An empty journal protects nothing yet: the bracket has not written.
            return !counts(file.first) || (file.first == kJournalName && file.second.empty());
        });
        return bytes;
    };
    prepare();
    const FolderBytes all = folderBytes(folder, subfolders);
    const FolderBytes before = counted();
    runCutShortAt(1 << 30, CutShort::Killed, operation);
    const FolderBytes after = counted();
    // Between two brackets of the operation, where no journal is open, the data set is whole as
    // well: an operation of several brackets may be found after any of them.
    std::vector<FolderBytes> between;
    struct Point {
        std::string name;
        bool quiet = true;
        FolderBytes found;
    };
    std::vector<Point> points;
    for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
        for (int change = 1;; ++change) {
            restoreFolder(folder, all, subfolders);
            prepare();
            if (!runCutShortAt(change, how, operation)) break;
            if (how == CutShort::Killed) {
                FolderBytes left = counted();
                if (!left.contains(kJournalName)) between.push_back(std::move(left));
            }
            const bool quiet = restart();
            points.push_back({std::string(how == CutShort::Killed ? "killed" : "torn") +
                                  " at change " + std::to_string(change),
                              quiet, counted()});
        }
    }
    const auto whole = [&](const FolderBytes& found) {
        return found == before || found == after ||
               std::find(between.begin(), between.end(), found) != between.end();
    };
    KillTable table;
    for (const Point& point : points) {
        ++table.points;
        if (point.quiet && whole(point.found)) continue;
        ++table.broken;
        table.brokenAt.push_back(point.name + (point.quiet ? "" : " (a message at the start)") +
                                 ":" + differing(point.found, before, after));
    }
    restoreFolder(folder, all, subfolders);
    return table;
}

}  // namespace testing_support
