#pragma once
// A found journal carried out: rolled back (old bytes put back, files cut to their lengths, files
// the bracket made removed, replaced files given back their second names) or, when committed,
// rolled forward (its renames, deletes and owed work done), with the folders of the names so
// changed made to last.
// Internal to the rollback journal's own files and their tests.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/rollback_entries.h"
#include "core/rollback_journal.h"
#include "core/rollback_owed_work.h"
#include "platform/file.h"

namespace core::rollback_internal {

// A file the journal changes: the caller's own open file of the path, so that its locks do not
// stand in the way, or else one opened for the journal.
struct Changed {
    platform::File* file = nullptr;
    std::optional<platform::File> own;

    platform::File& open(const std::string& path, const RollbackJournal::OpenFileLookup& lookup,
                         platform::Create create) {
        if (file == nullptr) {
            file = lookup ? lookup(platform::resolvePath(path)) : nullptr;
            if (file == nullptr) {
                own.emplace(platform::File::open(path, platform::Access::ReadWrite,
                                                 platform::Share::DenyWrite, create));
                file = &*own;
            }
        }
        return *file;
    }
};

// Flushes each of `folders`.
void flushFolders(const std::set<std::string>& folders);

// Rolled back or forward (forward when `committed`), the appends owed before the bracket made,
// and the names so changed made to last before the journal that covers them is emptied or
// settled. The journal is checked first (core/rollback_checks.h): JournalDamage is thrown before
// any of it is carried out.
Finished finish(const std::string& folder, const std::vector<std::string>& ownFolders,
                const Journal& journal, const RollbackJournal::OpenFileLookup& lookup,
                bool committed);

}  // namespace core::rollback_internal
