#include "dayclose/resumable_day_close.h"

#include <algorithm>
#include <utility>

#include "core/amount_format.h"
#include "core/damaged_data_file.h"
#include "core/journal.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "core/write_mode_scope.h"
#include "dayclose/bookkeeping_entry_file.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/day_close_proof.h"
#include "dayclose/reference_payment_export.h"
#include "dayclose/settlement_file.h"
#include "dayclose/settlement_list.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace dayclose {

namespace {

using platform::File;
using platform::FileError;
using namespace platform::literals;

constexpr int32_t kWarning = ui::kOkOnly + ui::kIconExclamation;

std::string planPath(const core::Till& till) {
    return till.dataFolder + dayClosePlanName(till);
}

void refuseUnreadablePlan(core::Till& till, const std::string& why) {
    const std::string path = planPath(till);
    till.boxes.show(why + "Keskeytyneen päivän lopetuksen tiedostoa "_w + path +
                        " ei voi lukea, joten päivän myyntiä ei päätetty. Tarkista päivän "
                        "vientitiedostot ja poista tiedosto "_w +
                        path + "; seuraava kassan sulkeminen tekee päivän lopetuksen alusta."_w,
                    kWarning, " VIRHETILANNE");
}

// Up to `count` bytes of the file from `offset`.
std::string readPart(const std::string& path, int64_t offset, int64_t count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    bytes.resize(File::openSharedRead(path).readAt(offset, bytes));
    return bytes;
}

void cutBack(const std::string& path, int64_t length) {
    File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite).truncate(length);
}

// The data folder flushed after a name the close relies on being gone was removed, so that a
// power cut cannot bring it back. A failure is told and the close goes on: the name is gone for
// every reader, and flushing again would prove nothing. Flushed also when the name was found gone
// already, since a close cut short may have removed it without the flush.
void makeRemovalLasting(core::Till& till, const std::string& path) {
    try {
        platform::flushFolder(till.dataFolder);
    } catch (const FileError& error) {
        till.boxes.show(std::string(error.what()) +
                            ".\r\nPäivän lopetus on tehty, mutta tiedoston "_w + path +
                            " poistoa ei voitu varmistaa levylle."_w,
                        kWarning, " VIRHETILANNE");
    }
}

// The plan of a close that is done removed for good: one found again after a power cut would be
// taken for a close cut short. False when it stays.
bool removePlan(core::Till& till) {
    const std::string path = planPath(till);
    core::deleteFileQuietly(till, path);
    if (platform::fileExists(path)) return false;
    core::deleteLeftReplacement(path);
    makeRemovalLasting(till, path);
    return true;
}

// A folder or link in the plan's place is set aside and told, so that the day close goes on
// without it: true when it was.
bool setAsideUnlessPlain(core::Till& till, const std::string& path) {
    try {
        core::setAsideUnlessPlainFile(
            path,
            "Keskeytynyttä päivän lopetusta ei jatkettu. Päivän lopetus tehdään alusta; "
            "tarkista päivän vientitiedostot."_w);
        return false;
    } catch (const core::DamagedDataFile& damaged) {
        core::tellDamagedDataFile(till, damaged);
        return true;
    }
}

// The plan set aside for `finding` and named; nothing of it is printed or written, and the close
// begins anew from the journal. False when it could not be moved, which is told as a plan that
// cannot be read.
bool setPlanAside(core::Till& till, const std::string& finding) {
    try {
        core::tellDamagedDataFile(
            till,
            core::setAsideDamaged(
                planPath(till), finding,
                "Keskeytynyttä päivän lopetusta ei jatkettu: sen tilitystä ei tulostettu eikä "
                "sen rivejä kirjoitettu mihinkään, eikä päivää päätetty sen mukaan. Päivän "
                "lopetus tehdään alusta kassan tapahtumista; tarkista päivän "
                "vientitiedostot."_w));
        return true;
    } catch (const FileError& error) {
        refuseUnreadablePlan(till, std::string(error.what()) + ".\r\n");
        return false;
    }
}

}  // namespace

PendingDayClose findPendingDayClose(core::Till& till) {
    PendingDayClose pending;
    const std::string path = planPath(till);
    if (setAsideUnlessPlain(till, path)) return pending;
    if (!platform::fileExists(path)) return pending;
    try {
        pending.plan = decodeDayClosePlan(File::openSharedRead(path).readAll());
    } catch (const FileError& error) {
        refuseUnreadablePlan(till, std::string(error.what()) + ".\r\n");
        pending.unreadable = true;
        return pending;
    }
    if (!pending.plan) {
        refuseUnreadablePlan(till, "");
        pending.unreadable = true;
        return pending;
    }
    const std::vector<std::string> ownExports = {
        till.registry.get("Asiakas", "DataOut", ""),
        till.dataFolder + till.registry.get(kAccountsSection, "ViiteErittely", "")};
    if (!planPathsAllowed(till, *pending.plan, ownExports)) {
        pending.plan.reset();
        pending.unreadable =
            !setPlanAside(till, "se nimeää tiedoston, joka ei ole tietokansiossa"_w);
        return pending;
    }
    const std::optional<int32_t> start = dayStartRecord(till);
    if (const std::optional<std::string> why = unprovenDayClosePlan(till, *pending.plan, start)) {
        pending.plan.reset();
        pending.unreadable = !setPlanAside(till, *why);
        return pending;
    }
    if (!start || *start != pending.plan->dayStart) {
        // The day of this plan has ended: only what it has not written yet is left to do.
        std::vector<PlannedAppend> appends = std::move(pending.plan->appends);
        appends.insert(appends.end(), pending.plan->carried.begin(), pending.plan->carried.end());
        DayClosePlan carry = carriedOnly(appends);
        pending.plan.reset();
        if (carry.carried.empty()) {
            removePlan(till);
        } else {
            pending.carried = std::move(carry);
        }
    }
    return pending;
}

DayClosePlan planDayClose(core::Till& till, const SettledDay& day) {
    DayClosePlan plan;
    plan.dayStart = day.start;
    plan.dayEnd = day.end;
    const ui::ListBox& list = settlementList(till);
    for (int row = 0; row < list.listCount(); ++row) plan.settlementLines.push_back(list.list(row));
    plan.references = composeReferencePayments(till);
    plan.settlement = composeSettlementFile(till);
    if (day.bookkeepingEntries) {
        plan.bookkeepingEntries = {bookkeepingEntryPath(till), *day.bookkeepingEntries, {}};
    }
    return plan;
}

void recordDayClosePlan(core::Till& till, const DayClosePlan& plan) {
    try {
        storeDayClosePlan(till, plan);
    } catch (const core::ReplacedNotFlushed& unconfirmed) {
        // The plan is in place for this close and for a next one that takes it up: the close
        // goes on as planned.
        till.boxes.show(
            std::string(unconfirmed.what()) + ".\r\nPäivän myynnin päättäminen jatkuu."_w, kWarning,
            " VIRHETILANNE");
    } catch (const FileError& error) {
        throw DayCloseHalted(std::string(error.what()) +
                                 ".\r\nPäivän myyntiä ei päätetty: kassatilitystä ei tulostettu "
                                 "eikä tiedostoja kirjoitettu"_w,
                             error.failure());
    }
}

void restoreSettlementAsRepeat(core::Till& till, const DayClosePlan& plan) {
    settlementList(till).clear();
    appendSettlementLine(till, core::centreReceiptLine("*** UUSINTA ***"));
    for (const std::string& line : plan.settlementLines) appendSettlementLine(till, line);
}

void ResumingAppender::append(const std::string& path, std::string_view bytes) {
    try {
        appendOrFinish(path, bytes);
    } catch (const FileError& error) {
        appendFailure_ = error.what();
        throw;
    }
}

void ResumingAppender::appendOrFinish(const std::string& path, std::string_view bytes) {
    const auto begunAppend =
        std::find_if(plan_.appends.begin(), plan_.appends.end(),
                     [&path](const PlannedAppend& a) { return a.path == path; });
    if (begunAppend == plan_.appends.end()) {
        plan_.appends.push_back({path, platform::fileLength(path), std::string(bytes), false});
        try {
            // Recorded before the first byte, with the appends done so far.
            storeDayClosePlan(till_, plan_);
            core::appendTextFile(path, bytes);
        } catch (const core::AppendLeftInFile&) {
            leftBegun_ = plan_.appends.back();
            plan_.appends.pop_back();
            throw;
        } catch (const FileError&) {
            // The file is as it was, and the failure is the caller's to tell: a run again does
            // not write what this one gave up.
            plan_.appends.pop_back();
            throw;
        }
        plan_.appends.back().done = true;
    } else if (!begunAppend->done) {
        finishBegun(*begunAppend);
        begunAppend->done = true;
    }
}

bool ResumingAppender::keep(const std::string& path, std::string_view bytes) {
    const bool left = leftBegun_ && leftBegun_->path == path;
    plan_.appends.push_back({path, kNotBegun, std::string(bytes), true});
    plan_.carried.push_back(
        {path, left ? leftBegun_->lengthBefore : kNotBegun, std::string(bytes), false});
    try {
        storeDayClosePlan(till_, plan_);
    } catch (const FileError& error) {
        plan_.appends.pop_back();
        plan_.carried.pop_back();
        // Ending the day now would lose the lines: the plan the disk holds lists them neither
        // as written nor as kept, so the next close of the same day writes them.
        std::string told = appendFailure_;
        if (told != error.what()) told += (told.empty() ? "" : ".\r\n") + std::string(error.what());
        // Lines left in the file stand begun in the plan the disk holds, stored before them.
        throw DayCloseHalted(
            told + (left ? ".\r\nPäivän rivien kirjoitus tiedostoon "_w + path +
                               " jäi kesken, eikä niitä voitu säilyttää päivän lopetuksen "
                               "tiedostoon "_w +
                               planPath(till_) +
                               ", joten päivää ei päätetty. Seuraava päivän lopetus katsoo, mitä "
                               "riveistä tiedostossa jo on, ja kirjoittaa vain puuttuvat"_w
                         : ".\r\nPäivän rivejä ei kirjoitettu tiedostoon "_w + path +
                               " eikä niitä voitu säilyttää päivän lopetuksen tiedostoon "_w +
                               planPath(till_) + ", joten päivää ei päätetty"_w),
            error.failure());
    }
    return true;
}

// Its length recorded before the first byte, so that a run stopped halfway finishes it as it
// finishes the day's own appends. Whether any byte went to the file now.
bool ResumingAppender::writeOneCarried(PlannedAppend& append) {
    bool wrote = false;
    if (append.lengthBefore == kNotBegun) {
        append.lengthBefore = platform::fileLength(append.path);
        try {
            storeDayClosePlan(till_, plan_);
            core::appendTextFile(append.path, append.bytes);
        } catch (const core::AppendLeftInFile&) {
            // Begun at its recorded length, as the plan on the disk has it: finished next time.
            throw;
        } catch (const FileError&) {
            append.lengthBefore = kNotBegun;
            throw;
        }
        wrote = !append.bytes.empty();
    } else {
        wrote = finishBegun(append);
    }
    append.done = true;
    try {
        storeDayClosePlan(till_, plan_);
    } catch (const FileError&) {
        // The lines are in the file all the same, and told so. The plan on the disk still shows
        // them begun at their recorded length, where a run again finds them whole and leaves
        // them; the next plan stored carries the mark.
    }
    return wrote;
}

bool ResumingAppender::wroteCarried(const std::string& path) const {
    return std::find(carriedWritten_.begin(), carriedWritten_.end(), path) != carriedWritten_.end();
}

std::vector<ExportMessage> ResumingAppender::writeCarried() {
    std::vector<ExportMessage> messages;
    for (PlannedAppend& append : plan_.carried) {
        if (append.done) continue;
        core::WriteModeScope bracket(till_);
        std::string failure;
        bool wrote = false;
        try {
            wrote = writeOneCarried(append);
        } catch (const FileError& error) {
            // The bytes stay carried; a plan stored with the file's length finds the file cut
            // back to it and appends them whole.
            failure = error.what();
        }
        bracket.commit();
        // An append that a stopped close had finished, all but its mark, writes nothing now.
        if (failure.empty() && !wrote) continue;
        if (failure.empty()) {
            carriedWritten_.push_back(append.path);
            messages.push_back(
                {"Aiemmasta päivän lopetuksesta säilytetyt rivit kirjoitettiin "_w
                 "nyt tiedostoon "_w +
                     append.path + ".",
                 ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS"});
            continue;
        }
        messages.push_back({failure +
                                ".\r\nAiemmasta päivän lopetuksesta säilytettyjä rivejä ei "_w
                                "vieläkään voitu kirjoittaa tiedostoon "_w +
                                append.path + ". " + keptForNextDayClose(till_, append.path),
                            kWarning, " VIRHETILANNE"});
    }
    for (const ExportMessage& note : notes_) messages.push_back(note);
    notes_.clear();
    return messages;
}

std::optional<std::string> ResumingAppender::begun(const std::string& path) const {
    for (const PlannedAppend& append : plan_.appends) {
        if (append.path == path) return append.bytes;
    }
    return std::nullopt;
}

// The file as the stopped run left it: the lines whole after the recorded length, a first part of
// them, or (a file absent then) nothing yet. Whether any byte went to the file now.
bool ResumingAppender::finishBegun(const PlannedAppend& append) {
    const std::string& bytes = append.bytes;
    const int64_t start = std::max<int64_t>(append.lengthBefore, 0);
    const int64_t length = append.lengthBefore < 0 && !platform::fileExists(append.path)
                               ? 0
                               : platform::fileLength(append.path);
    if (length >= start) {
        const int64_t wanted =
            std::min<int64_t>(length - start, static_cast<int64_t>(bytes.size()));
        const std::string written = wanted > 0 ? readPart(append.path, start, wanted) : "";
        if (written == bytes) return false;
        if (std::string_view(bytes).starts_with(written) &&
            length - start < static_cast<int64_t>(bytes.size())) {
            if (length > start) cutBack(append.path, start);
            core::appendTextFile(append.path, bytes);
            return true;
        }
    }
    // Shorter than when the close began, or holding other lines where the day's began: what is
    // there is not the close's to cut.
    core::appendTextFile(append.path, bytes);
    notes_.push_back({"Tiedosto "_w + append.path +
                          " oli muuttunut keskeytyneen päivän lopetuksen jälkeen, joten sen "
                          "kohdasta "_w +
                          std::to_string(start) +
                          " alkaen ei korjattu mitään. Päivän rivit lisättiin tiedoston loppuun: "
                          "tarkista, ettei niitä ole tiedostossa kahdesti."_w,
                      kWarning, " HUOMAUTUS"});
    return !bytes.empty();
}

namespace {

const std::string kDayWritten =
    "Kassatilitys on tulostettu ja päivän tiedostot kirjoitettu, mutta päivää ei voitu merkitä "
    "päättyneeksi."_w;

[[noreturn]] void stopDayEnd(const std::string& failure, const std::string& stands,
                             const platform::OpenFailure& cause = {}) {
    throw DayEndUnfinished(failure + ".\r\n" + stands, cause);
}

}  // namespace

void DayCloseEnd::finish(core::Till& till) {
    if (next_ == Step::markJournal) {
        if (!markJournal(till)) return;
        next_ = Step::settleMarker;
    }
    if (next_ == Step::settleMarker) {
        settleMarker(till);
        next_ = Step::settlePlan;
    }
    if (next_ == Step::settlePlan) {
        settlePlan(till);
        next_ = Step::done;
    }
}

// The journal tells where the next day begins should the marker ever be lost; without that mark
// the marker must stay, or a marker repaired from the journal would bring this day back. The
// mark goes on the day's own log-out: a repeat's log-out comes after the day. False when the day
// has no log-out to mark (told).
bool DayCloseEnd::markJournal(core::Till& till) {
    const uint64_t commits = till.rollbackJournal.commitCount();
    bool marked = false;
    try {
        core::WriteModeScope bracket(till);
        marked = core::markDayClosed(till, plan_.dayEnd);
        bracket.commit();
    } catch (const FileError& error) {
        if (till.rollbackJournal.commitCount() == commits)
            stopDayEnd(error.what(), kDayWritten, error.failure());
        // The mark is stored; the bracket's failure after its commit is told, and the end goes on.
        till.boxes.show(std::string(error.what()) +
                            ".\r\nPäivän loppu on silti merkitty tapahtumatiedostoon."_w,
                        kWarning, " VIRHETILANNE");
        return true;
    }
    if (marked) return true;
    till.boxes.show(
        "Tapahtumatiedostossa DALMO.004 ei ole kassan uloskirjautumista, johon "
        "päivän loppu voitaisiin merkitä.\r\n"_w +
            kDayWritten +
            " Seuraava kassan sulkeminen päättää päivän ilman uusia "
            "vientejä."_w,
        kWarning, " VIRHETILANNE");
    return false;
}

void DayCloseEnd::settleMarker(core::Till& till) {
    const std::string marker = till.dataFolder + core::markerName(till);
    if (repeat_ && core::logRecordCount(till) > plan_.dayEnd) {
        try {
            core::replaceTextFile(till, marker, std::to_string(plan_.dayEnd) + "\r\n");
        } catch (const core::ReplacedNotFlushed& unconfirmed) {
            till.boxes.show(std::string(unconfirmed.what()) + ".\r\nPäivä on päätetty."_w, kWarning,
                            " VIRHETILANNE");
        } catch (const FileError& error) {
            stopDayEnd(error.what(), kDayWritten, error.failure());
        }
        return;
    }
    core::deleteTillMarker(till);
    if (platform::fileExists(marker))
        stopDayEnd("Tiedostoa "_w + marker + " ei voitu poistaa", kDayWritten);
    makeRemovalLasting(till, marker);
}

void DayCloseEnd::settlePlan(core::Till& till) {
    const std::string path = planPath(till);
    const DayClosePlan carry = carriedOnly(plan_.carried);
    if (carry.carried.empty()) {
        if (!removePlan(till)) {
            stopDayEnd("Tiedostoa "_w + path + " ei voitu poistaa",
                       "Päivä on päätetty, mutta sen lopetuksen tiedosto jäi paikalleen."_w);
        }
        return;
    }
    try {
        storeDayClosePlan(till, carry);
    } catch (const core::ReplacedNotFlushed& unconfirmed) {
        till.boxes.show(std::string(unconfirmed.what()) + ".\r\nPäivä on päätetty."_w, kWarning,
                        " VIRHETILANNE");
    } catch (const FileError& error) {
        // The day's plan stays whole in the file, and a close finding its day ended carries the
        // same appends from it.
        stopDayEnd(
            error.what(),
            "Päivä on päätetty. Säilytetyt rivit ovat yhä tallessa tiedostossa "_w + path + ".",
            error.failure());
    }
}

DayClosePlan carriedOnly(const std::vector<PlannedAppend>& appends) {
    DayClosePlan carry;
    carry.dayStart = kCarriedOnly;
    for (const PlannedAppend& append : appends) {
        if (!append.done) carry.carried.push_back(append);
    }
    return carry;
}

}  // namespace dayclose
