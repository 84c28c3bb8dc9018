/*
 * Tracks, per block code, which increment file counts for the current run while the folder's own
 * increments stay untouched. Three sets of upper-cased codes decide it: a version written by the
 * run wins over a found file, and a found file counts only while not dropped. The pending changes
 * reach the folder through commit() or discard(), which hand them to the write bracket.
 */
#include "cards/blacklist_increments.h"

#include <algorithm>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr const char* kIncrementStem = "DALMO.@";
constexpr const char* kVersionStem = "DALMO.o";

}  // namespace

BlacklistIncrements::BlacklistIncrements(std::string dataFolder) : folder_(std::move(dataFolder)) {
    const std::string stem = kIncrementStem;
    for (const std::string& name : platform::listFolder(folder_, stem + "*")) {
        // Upper-casing makes "a1" and "A1" one code, as the lookups expect.
        found_.insert(platform::upperCase(name.substr(stem.size())));
    }
}

std::string BlacklistIncrements::incrementPath(const std::string& code) const {
    return platform::resolvePath(folder_ + kIncrementStem + code);
}

std::string BlacklistIncrements::versionPath(const std::string& code) const {
    return folder_ + kVersionStem + code;
}

std::string BlacklistIncrements::current(const std::string& code) const {
    const std::string key = platform::upperCase(code);
    // Tested before dropped_, because a code dropped and then written again stands in both sets.
    if (renewed_.contains(key)) return versionPath(key);
    if (found_.contains(key) && !dropped_.contains(key)) return incrementPath(key);
    return {};
}

void BlacklistIncrements::drop(const std::string& code) {
    const std::string key = platform::upperCase(code);
    dropped_.insert(key);
    // A version this run wrote goes at once, since no committed data depends on it.
    if (renewed_.erase(key) > 0) platform::deleteFile(versionPath(key));
}

void BlacklistIncrements::dropAll() {
    for (const std::string& code : found_) dropped_.insert(code);
    for (const std::string& code : renewed_) platform::deleteFile(versionPath(code));
    renewed_.clear();
}

std::string BlacklistIncrements::renewed(core::Till& till, const std::string& code) {
    const std::string key = platform::upperCase(code);
    const std::string path = versionPath(key);
    // Only the first call for a code clears a leftover version; later calls must keep it, as it
    // holds the blocks merged so far.
    if (renewed_.insert(key).second) {
        platform::deleteFile(platform::resolvePath(path));
        till.rollbackJournal.beforeCreate(path);
    }
    return path;
}

std::vector<std::string> BlacklistIncrements::currentFiles() const {
    std::set<std::string> codes = renewed_;
    for (const std::string& code : found_) {
        if (!dropped_.contains(code)) codes.insert(code);
    }
    // The folder lists its names without regard to case, as the codes are kept.
    std::vector<std::string> files;
    for (const std::string& code : codes) files.push_back(current(code));
    return files;
}

void BlacklistIncrements::commit(core::Till& till) const {
    for (const std::string& code : dropped_) {
        // A dropped code with a new version needs no delete, as the rename below replaces its
        // file.
        if (found_.contains(code) && !renewed_.contains(code)) {
            core::deleteWithBracket(till, incrementPath(code));
        }
    }
    for (const std::string& code : renewed_) {
        core::renameWithBracket(till, versionPath(code), folder_ + kIncrementStem + code);
    }
}

void BlacklistIncrements::discard(core::Till& till) const {
    for (const std::string& code : found_) core::deleteWithBracket(till, incrementPath(code));
    for (const std::string& code : renewed_) platform::deleteFile(versionPath(code));
}

}  // namespace cards
