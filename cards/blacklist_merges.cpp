/*
 * Merges sorted blacklist files in single passes, holding one record of each input at a time. A
 * block's range marks are first resolved against the increment's statuses, which gives records
 * with two real statuses; these increments are then folded one by one into a full list that starts
 * as just its two end records. Both merges depend on ascending input and remember the last range
 * status seen on each side, since a record also governs the numbers up to the next one.
 */
#include "cards/blacklist_merges.h"

#include <algorithm>

#include "cards/blacklist_files.h"
#include "platform/file.h"

namespace cards {

namespace {

// A block record's range mark resolved: "1" bars the range above with its own status, "0" gives
// it back the status the increment had there.
BlacklistEntry resolvedBlockEntry(BlacklistEntry entry, char oldRange) {
    // With exact status '1' and oldRange '9', mark '1' gives range status '1' and mark '0' gives
    // '9'.
    entry.rangeStatus = entry.rangeStatus == '1' ? entry.exactStatus : oldRange;
    return entry;
}

// The statuses of the record last read from one list. 'A' sorts after the digits, so a list whose
// first record is still ahead overrides nothing.
struct StatusPair {
    char exact = 'A';
    char range = 'A';
};

// Each status not below the other list's range in force takes that range; false when both did,
// the record then adding nothing.
bool keepsOwnStatus(BlacklistEntry& entry, char rangeInForce) {
    bool replacedExact = false;
    bool replacedRange = false;
    // An equal status counts as replaced too. With '1' in force, "9" "9" becomes "1" "1" and is
    // left out, while "0" "9" becomes "0" "1" and is kept.
    if (entry.exactStatus >= rangeInForce) {
        entry.exactStatus = rangeInForce;
        replacedExact = true;
    }
    if (entry.rangeStatus >= rangeInForce) {
        entry.rangeStatus = rangeInForce;
        replacedRange = true;
    }
    return !(replacedExact && replacedRange);
}

// Writes the entry already read, then the remainder. That first entry is not reported to
// recordRead, because the caller did so when reading it.
void copyRest(BlacklistReader& from, bool more, BlacklistEntry entry, BlacklistWriter& to,
              const std::function<void()>& recordRead = {}) {
    while (more) {
        to.write(entry);
        more = from.next(entry);
        if (more && recordRead) recordRead();
    }
}

}  // namespace

int64_t mergeBlockIntoIncrement(const std::string& block, const std::string& previous,
                                const std::string& merged) {
    BlacklistReader blockRecords(block);
    BlacklistReader oldRecords(previous);
    BlacklistWriter out(merged);
    BlacklistEntry b;
    BlacklistEntry o;
    bool moreBlock = blockRecords.next(b);
    bool moreOld = oldRecords.next(o);
    char lastMark = '0';
    char oldRange = '9';
    while (moreBlock && moreOld) {
        const int order = compareNumbers(b, o);
        if (order < 0) {
            lastMark = b.rangeStatus;
            out.write(resolvedBlockEntry(b, oldRange));
            moreBlock = blockRecords.next(b);
        } else if (order == 0) {
            // Updated before the block's record is resolved, so that a mark '0' takes the range
            // status the increment has from this very number on.
            oldRange = o.rangeStatus;
            lastMark = b.rangeStatus;
            out.write(resolvedBlockEntry(b, oldRange));
            moreBlock = blockRecords.next(b);
            moreOld = oldRecords.next(o);
        } else {
            // Remembered even when the record is left out. If a range barred with '0' swallows an
            // increment record with range status '1', the mark '0' that ends the range must give
            // back '1'.
            oldRange = o.rangeStatus;
            // Inside a range that the block begins, the increment's own records give way.
            if (lastMark == '0') out.write(o);
            moreOld = oldRecords.next(o);
        }
    }
    while (moreBlock) {
        out.write(resolvedBlockEntry(b, oldRange));
        moreBlock = blockRecords.next(b);
    }
    copyRest(oldRecords, moreOld, o, out);
    out.close();
    return out.written();
}

namespace {

// The list and one increment merged, by card number, into `work`.
void mergeIncrement(const std::string& list, const std::string& increment, const std::string& work,
                    const std::function<void()>& recordRead) {
    BlacklistReader full(list);
    BlacklistReader added(increment);
    BlacklistWriter out(work);
    BlacklistEntry a;
    BlacklistEntry r;
    bool moreFull = full.next(a);
    bool moreAdded = added.next(r);
    if (moreAdded) recordRead();
    StatusPair lastFull;
    StatusPair lastAdded;
    while (moreFull && moreAdded) {
        const int order = compareNumbers(a, r);
        if (order < 0) {
            // Saved before keepsOwnStatus() changes the record; otherwise a status borrowed from
            // the other list would later pass for this list's own.
            lastFull = {a.exactStatus, a.rangeStatus};
            if (keepsOwnStatus(a, lastAdded.range)) out.write(a);
            moreFull = full.next(a);
        } else if (order == 0) {
            lastFull = {a.exactStatus, a.rangeStatus};
            lastAdded = {r.exactStatus, r.rangeStatus};
            // Statuses compare as characters, so the lower and stronger one wins: '1' against '9'
            // gives '1'.
            a.exactStatus = std::min(a.exactStatus, r.exactStatus);
            a.rangeStatus = std::min(a.rangeStatus, r.rangeStatus);
            out.write(a);
            moreFull = full.next(a);
            moreAdded = added.next(r);
            if (moreAdded) recordRead();
        } else {
            lastAdded = {r.exactStatus, r.rangeStatus};
            if (keepsOwnStatus(r, lastFull.range)) out.write(r);
            moreAdded = added.next(r);
            if (moreAdded) recordRead();
        }
    }
    // At most one list has records left here, and its pending record is already in a or r.
    if (!moreAdded) {
        copyRest(full, moreFull, a, out);
    } else {
        copyRest(added, moreAdded, r, out, recordRead);
    }
    out.close();
}

}  // namespace

void mergeBlacklistIncrements(const std::vector<std::string>& increments, const std::string& list,
                              const std::string& work, const std::function<void()>& recordRead) {
    {
        // The braces end the writer's life before the list is opened for reading. With no
        // increments, these two records are the whole result.
        BlacklistWriter ends(list);
        ends.write(lowestBlacklistEnd());
        ends.write(highestBlacklistEnd());
        ends.close();
    }
    for (const std::string& increment : increments) {
        mergeIncrement(list, increment, work, recordRead);
        // The result becomes the input of the next round, and the work file is written anew each
        // time.
        platform::renameFile(platform::resolvePath(work), platform::resolvePath(list));
    }
}

}  // namespace cards
