#pragma once
// A print handed to a printer and not yet answered, recorded on disk: before a back-end hands the
// spool over (a raw job to the print system, bytes to a device or a serial printer) it writes
// `<spool>.KESKEN` where only this till's user writes (devices/handover_record_place.h), flushed
// with its folder after the spool's own bytes, with how many of the spool's bytes go; once the
// outcome is settled (sent, or the rest kept) the record goes. A till that was killed or lost its
// power meanwhile finds the record at its next print of that spool and cannot know how much reached
// the paper: the cashier, who sees the paper, is asked before the document prints again, and a "no"
// drops what was handed over.
//
// A document printed inside a write bracket went into the spool as part of the bracket
// (appendToSpool), so that a bracket taken back takes the copy out of the spool too: the run made
// again then spools the same document anew. The record names the digest of the bytes handed over,
// and once answered inside the bracket it notes how many the printer took and stays until the
// bracket commits; a bracket that prints into the spool again adds a line for each hand-over, in
// order. So a run made again after a kill finds the very bytes it hands over already
// handed: taken, they are dropped without a question; unanswered, the cashier is asked. A record
// whose bytes the spool no longer begins with belongs to a document taken back and not made again,
// and only goes. A record that is not one the till wrote (a line without the digest of the bytes
// it counts, a file cut or damaged, anything but a plain file of the user's own), or one found
// in the program folder that says the printer took bytes, decides nothing: it is set aside as
// `.VIALLINEN` and named, and the spool prints whole, since a document printed twice is better
// told than one lost.
//
// A hand-over to a print queue names the queue and its newest job before it: a till that stopped
// meanwhile looks there first, and a job found after that one was taken, and is dropped without a
// question; only when none is found, or the queue does not answer, is the cashier asked.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The print queue a hand-over goes to, and the number of its newest job before it.
struct QueuedHandOver {
    std::string queue;
    int lastKnownJob = 0;
    bool operator==(const QueuedHandOver&) const = default;
};

// Records that `handed`, the current spool's head, is being handed over (to `queued`, when it
// goes to a print queue). false when the record could not be stored (the cashier is told, naming
// the file, or the print's caller is, core/print_told_by_caller.h): the spool must then not go,
// since a hand-over without its record could print twice after a cut, and waits for the next
// print.
bool noteHandOver(core::Till& till, std::string_view handed,
                  const std::optional<QueuedHandOver>& queued = std::nullopt);
// The document written into the current spool could not begin its hand-over for `cause` (the
// spool could not be read back, say): it waits there for the spool's next print, and the cashier
// is told so, or the print's caller is (core/print_told_by_caller.h).
void handOverNotBegun(core::Till& till, const std::string& cause);
// The current spool's bytes, to be handed over: nothing when there is no spool (the printer had
// all of it), or when it cannot be read, which is told as a hand-over not begun.
std::optional<std::string> spoolToHandOver(core::Till& till);
// Inside a write bracket, before the spool changes after the printer took `taken` bytes of what
// was handed over: the record says so, and goes once the bracket commits. Outside one, nothing.
void handOverTaken(core::Till& till, std::size_t taken);
// The hand-over of the current spool was answered (whatever the answer): the record goes, unless
// it waits for the bracket's commit. A record that cannot go, or a spool that still begins with
// what the printer took, is kept in this run's memory, so that this run never asks about it, and
// the cashier is told what to answer should a till started again ask.
void handOverAnswered(core::Till& till);
// Whether a hand-over of the current spool is recorded and not yet settled.
bool handOverRecorded(const core::Till& till);
// How many of the current spool's first bytes this run knows a printer took already, their cut
// having failed: they go at the spool's next print, and nothing of them waits to print.
std::size_t spoolHeadKnownGone(core::Till& till);
// Before the current spool goes: a record left by a till that stopped during a hand-over asks
// whether the document printed; the answer settles the spool, and the record goes. false when the
// spool could not be cut to what is still to print: the cashier is told (or the print's caller
// is), and the spool must not go now, or what printed would print again.
bool settleInterruptedHandOver(core::Till& till);
// At the start (devices/start_hand_over.h), before this run writes the current spool: the work
// names that a till stopped while writing the spool or its record left ("<spool>~",
// "<spool>.KESKEN~", in the program folder and the record's own place) go
// (core::removeLeftWorkNameTold). Only this till writes them.
void removeLeftSpoolWork(core::Till& till);
// At the start (devices/start_hand_over.h): the current spool's record settled as at its next
// print. true when the cashier answered that the document prints again: it is then at the head
// of the spool, its record gone.
bool settleHandOverAtStart(core::Till& till);

}  // namespace devices
