/*
 * Brings the journal to rest after a rollback and carries owed work through as many passes as it
 * takes. settleOwed alternates two steps: settleJournal records the list still owed, then doOwed
 * works on it and leaves a new list for the next round. The record comes first, so a pass starts
 * only from a list the journal already holds. The loop ends when a pass has written nothing or the
 * journal cannot be settled.
 */
#include "core/rollback_settling.h"

#include <algorithm>

namespace core::rollback_internal {

using platform::File;
using platform::FileError;

void clearJournal(File& journal, bool force) {
    journal.truncateStored(0);
    if (force) journal.sync();
}

Settling settleJournal(File& journal, const Journal& found, const std::vector<Entry>& owed,
                       int64_t end) {
    if (owed.empty()) {
        clearJournal(journal);
        return {};
    }
    const auto same = [](const Entry& a, const Entry& b) {
        return a.kind == b.kind && a.name == b.name && a.position == b.position && a.data == b.data;
    };
    // With no bracket and an equal list (length, order and every field), nothing is written or
    // flushed.
    if (found.bracket.empty() &&
        std::equal(owed.begin(), owed.end(), found.owed.begin(), found.owed.end(), same)) {
        return {end, {}};
    }
    std::string bytes;
    for (const Entry& entry : owed) appendEntry(bytes, entry);
    appendEntry(bytes, {Kind::Settled, {}, 0, {}});
    const int64_t settled = end + static_cast<int64_t>(bytes.size());
    try {
        journal.writeAt(end, bytes);
        // With end 200 and 60 new bytes, a file of 300 is cut to 260, so no older bytes follow the
        // Settled entry.
        if (journal.size() > settled) journal.truncate(settled);
        journal.sync();
        return {settled, {}};
    } catch (const FileError& error) {
        try {
            journal.truncate(end);
        } catch (const FileError&) {
            // A torn tail ends the journal where it was: its checksum fails.
        }
        return {end, error.what()};
    }
}

void settleOwed(File& journal, const std::string& folder, const Journal& found,
                Finished& finished) {
    Journal settled = found;
    int64_t end = endOfEntries(found);
    for (;;) {
        const Settling settling = settleJournal(journal, settled, finished.owed, end);
        if (!finished.written) return;
        if (settling.error) {
            // The next pass is not run, so files already written under their work names are
            // reported as failed.
            for (const Entry& entry : finished.owed) {
                if (entry.kind == Kind::OwedMade && (entry.position & kWritten) != 0)
                    finished.failed.push_back(
                        {toldOf(pathOf(folder, entry.name)), *settling.error, true, true});
            }
            return;
        }
        end = settling.end;
        // The bracket is now empty, so an unchanged list costs no write next round.
        settled = Journal{};
        settled.owed = finished.owed;
        Finished next;
        doOwed(folder, finished.owed, next);
        // Failures add up over the passes, while the owed list is replaced.
        finished.failed.insert(finished.failed.end(), next.failed.begin(), next.failed.end());
        finished.owed = std::move(next.owed);
        finished.written = next.written;
    }
}

}  // namespace core::rollback_internal
