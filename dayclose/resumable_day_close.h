#pragma once
// The day close as a run that can be run again. A close composes everything it will write first
// (the settlement and every export's lines) and keeps it in its plan (day_close_plan.h) before
// the first byte goes out; each export file's length is recorded just before the close appends to
// it. A till stopped anywhere is closed
// again by the user as always; that close finds the plan of the same day and, instead of
// composing anew, prints the kept settlement marked as a repeat and finishes the appends: one
// found whole is left, one found half-written is cut back to its recorded length and written
// again. An export file that cannot be written at all keeps its lines in the plan file, carried
// past the day's end, and the next day close writes them first, before its own day; lines that
// cannot be kept there either stop the close with the day left open (DayCloseHalted). So the files
// end as one uncut close leaves them, and no reference payment, settlement
// line or sale line goes out twice.
//
// The plan belongs to the day whose marker holds its start; it is removed once the marker is.
// A repeat of a day after which anything a close settles was recorded (a sale in between) leaves
// the marker naming the day's end rather than deleting it, so that this opens the next day; the
// repeat's own login and log-out alone leave no marker, as an uncut close does.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dayclose/cash_settlement.h"
#include "dayclose/day_close_plan.h"
#include "dayclose/export_batch.h"
#include "platform/file.h"

namespace core {
struct Till;
}

namespace dayclose {

struct PendingDayClose {
    // A close of the running day begun and stopped before its end.
    std::optional<DayClosePlan> plan;
    // Otherwise, appends that ended closes could not write (or, of a close stopped after its
    // marker went, had not finished), in a plan of kCarriedOnly; nullopt when there are none.
    std::optional<DayClosePlan> carried;
    // A plan file that cannot be read: the user has been told, and the day must not be closed.
    bool unreadable = false;
};

// What the data folder holds of a close of the running day. A plan of an earlier day (its close
// stopped after the marker went) keeps only the appends it has not written, as carried ones. A
// plan the journal does not bear out (day_close_proof.h) is set aside as damaged and named:
// nothing of it is printed or written, and the close begins anew from the journal.
PendingDayClose findPendingDayClose(core::Till& till);

// The plan of a close about to begin, from the settlement just composed: the settlement's lines,
// the reference payments and the settlement file's lines. The sales export is the caller's.
DayClosePlan planDayClose(core::Till& till, const SettledDay& day);

// Keeps the plan before anything is written. Throws DayCloseHalted when it cannot be kept: then
// nothing of the day has been written or printed, and a close made again (the cashier's Retry)
// begins it anew, within the log-out already stored, as an uncut close goes on.
void recordDayClosePlan(core::Till& till, const DayClosePlan& plan);

// The kept settlement in the list that the printer takes, under the heading of a repeat.
void restoreSettlementAsRepeat(core::Till& till, const DayClosePlan& plan);

// Lines whose append failed and which could not be kept in the plan either: the close stops
// there, before anything more is written, and the day stays open with its plan as last stored,
// so that the next close finishes it (as a repeat) and writes these lines once. The text tells the
// user what was not written and that the day was not closed.
class DayCloseHalted : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// The appender of a close that keeps its plan. Every append is recorded in the plan (the file's
// length before it, its bytes) before it begins, together with the appends done so far; an append
// that a stopped run began is finished from the plan. The caller holds the writer lock around
// each append, as every export does.
class ResumingAppender final : public ExportAppender {
  public:
    ResumingAppender(core::Till& till, DayClosePlan& plan) : till_(till), plan_(plan) {}

    void append(const std::string& path, std::string_view bytes) override;
    std::optional<std::string> begun(const std::string& path) const override;
    // Kept in the plan as carried, and the day's append counted as done, in one write of the
    // plan: a repeat neither appends the bytes again nor loses them. Never false: a plan that
    // cannot be stored throws DayCloseHalted, since a day ended then would lose the lines.
    bool keep(const std::string& path, std::string_view bytes) override;
    // Appends the plan's carried bytes that are not yet on the disk, each in a write-mode
    // bracket of its own; one that fails again stays carried. What to tell the user.
    std::vector<ExportMessage> writeCarried();
    // Whether writeCarried put carried bytes into the file: bytes found there already were
    // written by the close that kept them, into that close's file.
    bool wroteCarried(const std::string& path) const;
    // Files found changed otherwise than by the stopped run.
    const std::vector<ExportMessage>& notes() const { return notes_; }

  private:
    void appendOrFinish(const std::string& path, std::string_view bytes);
    bool finishBegun(const PlannedAppend& append);
    bool writeOneCarried(PlannedAppend& append);

    core::Till& till_;
    DayClosePlan& plan_;
    std::vector<ExportMessage> notes_;
    std::vector<std::string> carriedWritten_;
    // What the last append that failed was told, for the message of a close halted after it.
    std::string appendFailure_;
    // The file and recorded length of the last append that failed and could not be taken back:
    // kept, its lines are carried as begun there, so that the next close finishes what stands
    // rather than writing them a second time.
    std::optional<PlannedAppend> leftBegun_;
};

// The end of a close could not be made: the text says what failed and what stands. The settlement
// is printed and the exports written by then; DayCloseEnd::finish run again goes on from the step
// that failed.
class DayEndUnfinished : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// The day closed once its exports are written: its log-out marked in the journal as the day's end,
// its marker deleted, and then the plan removed, or replaced by the carried appends still to write.
// A repeat after whose day anything a close settles was recorded rewrites the marker to name the
// day's end instead; one finding nothing to settle after the day ends it as the first run would
// have. A step that
// fails throws DayEndUnfinished with the marker and plan as a stopped close leaves them, so that
// the next close only finishes this one; finish called again (the cashier's Retry) makes the
// steps not yet made, and the close ends as an uncut one. A name removed whose folder's flush
// fails is told and the end goes on: the change stands for every reader, and flushing again
// would prove nothing. A day with no log-out to mark is told and keeps its marker and plan.
class DayCloseEnd {
  public:
    DayCloseEnd(DayClosePlan plan, bool repeat) : plan_(std::move(plan)), repeat_(repeat) {}
    void finish(core::Till& till);

  private:
    enum class Step { markJournal, settleMarker, settlePlan, done };
    bool markJournal(core::Till& till);
    void settleMarker(core::Till& till);
    void settlePlan(core::Till& till);

    DayClosePlan plan_;
    bool repeat_;
    Step next_ = Step::markJournal;
};

// A plan of kCarriedOnly holding the appends not yet done.
DayClosePlan carriedOnly(const std::vector<PlannedAppend>& appends);

}  // namespace dayclose
