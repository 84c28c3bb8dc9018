#pragma once
// The journal once its work is done: emptied, or settled with the work it still owes after its
// last whole entry, so that a till dying meanwhile finds it as it was.
// Internal to the rollback journal's own files and their tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/rollback_entries.h"
#include "core/rollback_owed_work.h"
#include "platform/file.h"

namespace core::rollback_internal {

// Once the journal's work is done: emptied, and the emptying made to last unless `force` is off.
// The file itself stays for the next bracket, which so spares the flushes of creating and removing
// a name.
void clearJournal(platform::File& journal, bool force = true);

// Once the journal's work is done but for work still owed: it is written after its last whole
// entry (at `end`), with a Settled entry after it, so that a till dying meanwhile finds the
// journal as it was. A journal that held nothing but it, all still owed, stays as it is. One that
// cannot take it (a full disk) stays as it was too: finished again, it gives the same. Returns
// where the journal's entries end now, or the error that kept it as it was.
struct Settling {
    int64_t end = 0;
    std::optional<std::string> error;
};

Settling settleJournal(platform::File& journal, const Journal& found,
                       const std::vector<Entry>& owed, int64_t end);

// Settles the journal with the work still owed. While a pass has written files owed whole under
// their work names, the journal says so before the next pass renames them into place and does the
// work that waited for them. A journal that cannot say so leaves them to be written again.
void settleOwed(platform::File& journal, const std::string& folder, const Journal& found,
                Finished& finished);

}  // namespace core::rollback_internal
