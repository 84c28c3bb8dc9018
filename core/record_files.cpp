#include "core/record_files.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/companion_wait.h"
#include "core/damaged_data_file.h"
#include "core/finished_change.h"
#include "core/journal.h"
#include "core/messages.h"
#include "core/other_till_words.h"
#include "core/program_exit.h"
#include "core/purge_switch.h"
#include "core/wait_notice.h"
#include "core/write_mode_scope.h"
#include "core/writer_lock.h"
#include "platform/flush_group.h"
#include "platform/text.h"
#include "ui/application.h"

namespace core {

using platform::Access;
using platform::File;
using platform::FileError;
using platform::Share;
using namespace platform::literals;

namespace {

constexpr std::array kReadSet = {kItemIndexSlot, kItemSlot,     kItemHistorySlot, kJournalSlot,
                                 kKeySlot,       kKeyIndexSlot, kSystemSlot,      kKeyInfoSlot};
constexpr std::array kWriteSet = {kItemHistorySlot, kKeyInfoSlot,   kKeyIndexSlot, kKeySlot,
                                  kItemSlot,        kItemIndexSlot, kSystemSlot,   kJournalSlot};
constexpr std::array kReopenedWriteSet = {kSystemSlot,      kItemIndexSlot, kItemSlot,
                                          kItemHistorySlot, kJournalSlot,   kKeySlot,
                                          kKeyIndexSlot,    kKeyInfoSlot};
constexpr std::array kLeaveOrder = {kJournalSlot, kSystemSlot,   kItemIndexSlot, kItemSlot,
                                    kKeySlot,     kKeyIndexSlot, kKeyInfoSlot,   kItemHistorySlot};
constexpr std::array kRefreshed = {kItemIndexSlot, kItemSlot, kKeySlot, kKeyIndexSlot,
                                   kKeyInfoSlot};

// A till waiting to write tells its user after five seconds (the seconds part passes 4).
constexpr int kEnterPatienceSeconds = 4;
// The companion takes no lock that a till could queue on: its hold is looked at again after a
// short pause.
constexpr int kCompanionPollMs = 100;
// A till with windows waits for a lock in pieces this long at most, its windows drawn between.
constexpr int kWindowsPieceMs = 200;

// The seconds component (0..59) of the time elapsed since `since`.
int elapsedSecondsPart(const Till& till, double since) {
    const auto seconds = static_cast<int64_t>(std::floor((till.clock.now() - since) * 86400.0));
    return static_cast<int>(seconds % 60);
}

// The milliseconds until the seconds part of the wait since `since` passes `patienceSeconds`
// (at least one, so that a wait always moves on).
int msUntilPatienceEnds(const Till& till, double since, int patienceSeconds) {
    const int64_t elapsed = std::llround((till.clock.now() - since) * 86'400'000.0) % 60'000;
    const int64_t left = int64_t{patienceSeconds + 1} * 1000 - std::max<int64_t>(elapsed, 0);
    return static_cast<int>(std::clamp<int64_t>(left, 1, int64_t{patienceSeconds + 1} * 1000));
}

// The user of a till kept waiting for another till's change is told so by the wait notice:
// message 113, or while a purge runs on another till (its writer lock held all the while), why.
void tellWaitForOtherTill(Till& till, WaitNoticeShown& notice) {
    if (!purgeFilePresent(till.dataFolder)) {
        const MessageText message = messageText(till, Message::otherTillSaving);
        notice.tell(messageTitle(message.kind), message.prompt);
        return;
    }
    notice.tell(" HUOMAUTUS",
                "Toisella kassalla on käynnissä vanhojen tietojen poisto. Kassa odottaa, kunnes "
                "poisto on valmis."_w);
}

// Waits for `take`, which blocks for at most the milliseconds it is given on a lock another till
// holds, so that the lock comes as soon as the holder lets it go. Once the seconds part of the
// wait since `since` passes `patienceSeconds` the user is told by the notice, which stays until
// the wait ends (and says anew what the wait is for each time the wait counts anew). A till with
// windows waits in short pieces and keeps its windows drawn between them; the user's input waits
// until the step that waits is done.
File waitTelling(Till& till, double& since, int patienceSeconds,
                 const std::function<std::optional<File>(std::chrono::milliseconds)>& take) {
    WaitNoticeShown notice(till);
    for (;;) {
        if (elapsedSecondsPart(till, since) > patienceSeconds) {
            tellWaitForOtherTill(till, notice);
            since = till.clock.now();
        }
        int piece = msUntilPatienceEnds(till, since, patienceSeconds);
        if (till.app != nullptr) piece = std::min(piece, kWindowsPieceMs);
        std::optional<File> file;
        const bool got = till.clock.waitMs(piece, [&](int milliseconds) {
            file = take(std::chrono::milliseconds(milliseconds));
            return file.has_value();
        });
        if (got) return std::move(*file);
        if (till.app != nullptr) till.app->doEventsHoldingInput();
    }
}

// The writer lock, in the order the waiting tills came (WriterLock says what is promised): the
// place in the queue is kept from one piece of the wait to the next.
File takeWriterLock(Till& till, double& since, int patienceSeconds) {
    WriterLockWait wait(till.dataFolder);
    return waitTelling(till, since, patienceSeconds,
                       [&](std::chrono::milliseconds limit) { return wait.take(limit); });
}

// A data file write-locked, once the till holding it lets it go: the wait is the lock's alone and
// touches none of the file's bytes.
File openDataFileWaiting(Till& till, const std::string& path, double& since, int patienceSeconds) {
    return waitTelling(till, since, patienceSeconds, [&](std::chrono::milliseconds limit) {
        return File::openWriteLockedWithin(path, limit);
    });
}

// Waits until the data file another till holds is let go, without keeping it. A failure of the
// wait itself is left for the next round's open, which tells the user of it.
void waitForDataFile(Till& till, const std::string& path, double& since, int patienceSeconds) {
    try {
        openDataFileWaiting(till, path, since, patienceSeconds);
    } catch (const FileError&) {
    }
}

void openCore(Till& till, int slot, Access access, Share share) {
    till.files.put(slot, File::open(till.dataFolder + coreFileName(till, slot), access, share,
                                    platform::Create::IfMissing));
}

// A failure that no waiting will cure (a missing folder, no permission, not a file): the user is
// told which file and may try again or end the program; a change about to begin (`declinable`)
// may be given up instead, and the program goes on with what is on the screen.
void askRetryOrEnd(Till& till, const FileError& error, bool declinable = false) {
    // What stands in a file's place (a folder, a pipe, a device) stays there until someone moves
    // it: the error says what it is and what to do, and a retry is worth it only after that.
    // A file another till holds to itself (its start mending the data set, say) is let go once
    // that till is done: nothing here is to be mended.
    const bool notAFile = error.failure().kind == platform::OpenFailure::Kind::NotRegularFile;
    const std::string remedy = notAFile ? ".\nYritetäänkö uudelleen, kun se on korjattu?"_w
                               : error.isSharingConflict()
                                   ? ".\n"_w + waitForOtherTill() + " Yritetäänkö uudelleen?"_w
                                   : ".\nTarkista tietokansion yhteys ja oikeudet. Yritetäänkö "
                                     "uudelleen?"_w;
    const int answer = till.boxes.show(
        std::string(error.what()) + remedy +
            (declinable ? "\nPeruuta jättää muutoksen tallentamatta; näytön tiedot säilyvät."_w
                        : std::string()),
        ui::kRetryCancel + ui::kIconStop, " VIRHETILANNE");
    if (answer != ui::kAnswerRetry) {
        till.files.closeAll();
        if (declinable) throw WriteDeclined(error.what(), error.failure());
        throw ProgramExit(1);
    }
}

// Work after a commit that could not be done: the user is told which file and why, once for each
// file named, and whether the work waits in the journal for the next try.
void tellFailedWork(Till& till, const std::vector<RollbackJournal::FailedWork>& failed) {
    std::vector<std::string> told;
    for (const RollbackJournal::FailedWork& work : failed) {
        if (std::find(told.begin(), told.end(), work.told) != told.end()) continue;
        told.push_back(work.told);
        if (work.finishing) {
            const std::string stands =
                work.unconfirmed
                    ? "Muutosta ei voitu vahvistaa tallennetuksi: levy ei vahvistanut sen "
                      "tallennusmerkintää: "_w +
                          work.cause +
                          ".\nMuutos on voimassa, ja kassa viimeistelee sen, kun levy toimii; jos "
                          "virta katkeaa ennen sitä, seuraava käynnistys voi perua muutoksen. "
                          "Muutoksen tulosteet odottavat, kunnes se on viimeistelty"_w
                    : "Muutos on tallennettu, mutta levy ei vahvistanut sen viimeistelyä: "_w +
                          work.cause +
                          ".\nÄlä tee muutosta uudelleen. Levy tai tietokansion yhteys on "
                          "vioittumassa: korjaa se, niin seuraava tallennus tai käynnistys "
                          "viimeistelee muutoksen"_w;
            till.boxes.show(stands + " (muutoskirjanpito " + work.told + ").",
                            ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
            continue;
        }
        const std::string waits =
            !work.kept      ? std::string()
            : work.deletion ? "\nPoisto on tallessa: tiedosto poistetaan seuraavan tallennuksen "
                              "tai käynnistyksen yhteydessä."_w
            : work.whole    ? "\nTiedosto on tallessa: se kirjoitetaan seuraavan tallennuksen tai "
                              "käynnistyksen yhteydessä."_w
                            : "\nLisäys on tallessa: se kirjoitetaan seuraavan tallennuksen tai "
                              "käynnistyksen yhteydessä."_w;
        const char* step = work.deletion ? " ei voitu poistaa: " : " ei voitu kirjoittaa: ";
        const std::string means =
            work.consequence.empty() ? std::string() : "\n" + work.consequence;
        till.boxes.show(work.told + step + work.cause + waits + means,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

// A stored change found unfinished and finished now, kept for the start to name. Once this run
// has passed a commit point of its own, the change may be its own, which it told when it was
// stored.
void keepFinishedChange(Till& till, FinishedChange finished) {
    if (finished.places.empty() || till.rollbackJournal.commitCount() > 0) return;
    till.finishedAfterStop.push_back(std::move(finished));
}

RollbackJournal::OpenFileLookup openFileLookup(Till& till) {
    return [&till](const std::string& path) { return till.files.findOpen(path); };
}

template <std::size_t N>
void openAll(Till& till, const std::array<int, N>& slots, Access access, Share share) {
    for (int slot : slots) openCore(till, slot, access, share);
}

// A purge cut short in its switch is completed before any file of the data folder is read: the
// writer lock is taken for it as a bracket takes it (this till's own when it holds it).
void finishPurgeBeforeReading(Till& till) {
    if (!purgeFilePresent(till.dataFolder)) return;
    double since = till.clock.now();
    for (;;) {
        try {
            std::optional<File> writerLock;
            if (!till.files.isOpen(kWriterLockSlot))
                writerLock = takeWriterLock(till, since, kEnterPatienceSeconds);
            finishLeftPurge(till.dataFolder, openFileLookup(till));
            return;
        } catch (const DamagedDataFile& damaged) {
            tellDamagedDataFile(till, damaged);
        } catch (const FileError& error) {
            if (!error.isSharingConflict()) {
                askRetryOrEnd(till, error);
                continue;
            }
            // Another till's open bracket holds a file of the purge: waited for.
            waitForDataFile(till, error.failure().path, since, kEnterPatienceSeconds);
        }
    }
}

// A journal left by a bracket finished, the writer lock taken for the moment it needs (this till's
// own when it holds it). Only a journal that holds a bracket is finished, and a writer lock or a
// journal held by a living till leaves it alone, unless the till `waits` for them: a commit whose
// mark the disk did not confirm is known to last only once its journal is finished and emptied on
// the disk. True when the journal was finished.
bool finishLeftBracket(Till& till, bool waits) {
    double since = till.clock.now();
    for (;;) {
        if (!waits && !bracketLeft(till)) return false;
        try {
            // Appends still owed wait for the next bracket: nothing read depends on them.
            if (!waits && !RollbackJournal::leftUnfinished(till.dataFolder)) return false;
            std::optional<File> writerLock;
            if (!till.files.isOpen(kWriterLockSlot)) {
                writerLock = waits
                                 ? takeWriterLock(till, since, kEnterPatienceSeconds)
                                 : WriterLock::take(till.dataFolder, std::chrono::milliseconds(0));
                if (!writerLock) return false;
            }
            // The leave that waits finishes its own change, which it tells itself.
            FinishedChange finished;
            tellFailedWork(till,
                           BracketJournals::recover(till.dataFolder, openFileLookup(till),
                                                    ownFolders(till), waits ? nullptr : &finished));
            keepFinishedChange(till, std::move(finished));
            return true;
        } catch (const DamagedDataFile& damaged) {
            tellDamagedDataFile(till, damaged);
            return false;
        } catch (const FileError& error) {
            if (!error.isSharingConflict()) {
                askRetryOrEnd(till, error);
                continue;
            }
            if (!waits) return false;
            waitForDataFile(till, error.failure().path, since, kEnterPatienceSeconds);
        }
    }
}

// What a till that died inside its bracket left half done is undone before any file of the data
// folder is read, so that no reader sees it. A journal held by a living till is its open
// bracket's, and a writer lock held by one means its bracket has finished any dead one first: both
// are left alone.
void finishDeadBracketBeforeReading(Till& till) {
    if (till.writeModeDepth > 0) return;
    (void)finishLeftBracket(till, false);
}

// The commit whose mark the disk did not confirm, finished before anything of the change is
// printed. Cancel ends the program with the change's documents held; the next start finishes the
// change or, after a power cut, may take it back with them.
void finishUnconfirmedCommit(Till& till) {
    if (!finishLeftBracket(till, true)) return;
    till.boxes.show("Muutos on tallennettu: kassa viimeisteli sen nyt levylle tietokansiossa "_w +
                        till.dataFolder + ", ja sen tulosteet jatkuvat.",
                    ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
}

void openReadSet(Till& till) {
    finishPurgeBeforeReading(till);
    finishDeadBracketBeforeReading(till);
    for (;;) {
        try {
            openAll(till, kReadSet, Access::Read, Share::DenyNone);
            // The till's own lock file fails as any file of the set (a link in its place): told
            // by its name, with Retry and Cancel.
            if (hasTillId(till)) openTillLock(till);
            break;
        } catch (const FileError& error) {
            for (int slot : kReadSet) till.files.close(slot);
            askRetryOrEnd(till, error);
        }
    }
}

}  // namespace

void reopenReadSetOnDemand(Till& till, int slot) {
    // Inside a bracket every slot is opened by the bracket itself; files let go on purpose (a
    // minimised window, the login screen) stay closed until mode 6.
    if (till.writeModeDepth > 0 || till.dataFilesClosed || till.dataFolder.empty()) return;
    if (slot != kTillLockSlot &&
        std::find(kReadSet.begin(), kReadSet.end(), slot) == kReadSet.end())
        return;
    // What the failed bracket left in its journal is taken back before anything is read.
    finishPurgeBeforeReading(till);
    finishDeadBracketBeforeReading(till);
    for (;;) {
        try {
            for (int closed : kReadSet) {
                if (!till.files.isOpen(closed))
                    openCore(till, closed, Access::Read, Share::DenyNone);
            }
            break;
        } catch (const FileError& error) {
            askRetryOrEnd(till, error);
        }
    }
    if (hasTillId(till)) openTillLock(till);
}

namespace {

// Opens a write set until it succeeds. Another till's lock makes it wait, the wait notice telling
// the user once the seconds part of the wait passes `patienceSeconds`.
void openWriteSet(Till& till, bool withWriterLock, int patienceSeconds) {
    for (;;) {
        try {
            till.files.closeAll();
            if (hasTillId(till)) openTillLock(till);
            if (withWriterLock) {
                till.files.put(kWriterLockSlot,
                               takeWriterLock(till, till.transactionTime, patienceSeconds));
                // A purge's switch cut short is completed first, before anything else reads the
                // set; then what a till that died inside its bracket left half done is undone.
                finishLeftPurge(till.dataFolder, openFileLookup(till));
                FinishedChange finished;
                tellFailedWork(till, BracketJournals::recover(till.dataFolder, openFileLookup(till),
                                                              ownFolders(till), &finished));
                keepFinishedChange(till, std::move(finished));
                openAll(till, kWriteSet, Access::ReadWrite, Share::DenyWrite);
            } else {
                openAll(till, kReopenedWriteSet, Access::ReadWrite, Share::DenyWrite);
            }
            return;
        } catch (const DamagedDataFile& damaged) {
            // Set aside: the next round finds the folder without it.
            till.files.closeAll();
            tellDamagedDataFile(till, damaged);
        } catch (const FileError& error) {
            till.files.closeAll();
            if (!error.isSharingConflict()) {
                askRetryOrEnd(till, error, withWriterLock);
                continue;
            }
            // A file of the set is held by another till: its bracket let the writer lock go to
            // print, or its journal is still open. Waited for, holding nothing meanwhile, and the
            // set opened anew.
            waitForDataFile(till, error.failure().path, till.transactionTime, patienceSeconds);
        }
    }
}

}  // namespace

std::vector<std::string> ownFolders(const Till& till) {
    // The label setting begins the job's name: its folder is what comes before the last "/"
    // (a setting that names a folder ends with one).
    const std::string labels = till.registry.get("Barcode", "KelvoPath", "");
    return {till.workFolder, labels.substr(0, labels.find_last_of('/') + 1), till.programFolder};
}

bool bracketLeft(const Till& till) {
    if (platform::fileLength(till.dataFolder + kRollbackJournalName) > 0) return true;
    // The own journal goes with its bracket: found at all outside one (empty, when the till was
    // killed as it made it), it is a dead bracket's, and the bracket that finishes it removes it.
    const auto own = ownJournalFolder(till.dataFolder, ownFolders(till));
    return own && platform::fileLength(*own + kOwnJournalName) >= 0;
}

bool hasTillId(const Till& till) {
    return !platform::trim(till.storeRecord.tillId.view()).empty();
}

std::string tillLockName(const Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "H";
}

std::string coreFileName(const Till& till, int slot) {
    switch (slot) {
        case kItemIndexSlot:
            return "DALMO.001";
        case kItemSlot:
            return "DALMO.002";
        case kItemHistorySlot:
            return "DALMO.003";
        case kJournalSlot:
            return "DALMO.004";
        case kKeySlot:
            return "DALMO.005";
        case kSystemSlot:
            return "DALMO.000";
        case kKeyIndexSlot:
            return "DALMO.006";
        case kTillLockSlot:
            return tillLockName(till);
        case kKeyInfoSlot:
            return "DALMO.014";
        case kWriterLockSlot:
            return "DALMO.RWL";
        default:
            throw std::logic_error("not a core file slot");
    }
}

void openTillLock(Till& till) {
    const std::string path = till.dataFolder + tillLockName(till);
    // This till already holds its own lock (the read set reopened after a failed refresh, or a
    // restore after a bracket opened the files again): a second exclusive open would fail on
    // our own lock and take this till for another one with the same id.
    if (till.files.isOpen(kTillLockSlot) &&
        till.files.at(kTillLockSlot).path() == platform::resolvePath(path)) {
        return;
    }
    try {
        till.files.put(kTillLockSlot, File::openExclusive(path));
    } catch (const FileError& error) {
        if (!error.isSharingConflict()) throw;
        // The same till id is working on this data set elsewhere.
        showMessage(till, Message::tillNumberInUse);
        till.files.closeAll();
        throw ProgramExit(1);
    }
}

void manageDataFiles(Till& till, int mode) {
    // Files let go inside a bracket (a print) are read by others meanwhile: what the bracket
    // holds back goes to them first.
    if ((mode == 0 || mode == 5) && till.writeModeDepth > 0)
        till.rollbackJournal.writeHeld(openFileLookup(till));
    switch (mode) {
        case 0:
            till.files.closeAll();
            openReadSet(till);
            break;
        case 2:
            resetCountersAfterPurge(till);
            break;
        case 3:
            appendPurgeMark(till);
            break;
        case 5:
            for (int slot = 1; slot <= kTillLockSlot; ++slot) till.files.close(slot);
            till.files.close(kKeyInfoSlot);
            till.dataFilesClosed = true;
            break;
        case 6:
            if (!till.dataFilesClosed) break;
            openReadSet(till);
            till.dataFilesClosed = false;
            break;
        default:
            throw std::logic_error("unknown data file mode " + std::to_string(mode));
    }
}

void enterWriteMode(Till& till) {
    till.transactionTime = till.clock.now();
    if (++till.writeModeDepth > 1) return;
    till.writeModeDepth = 1;
    // A new change: what a bracket dropped without leaving it said of its own inner blocks is
    // no part of this one.
    till.writeModeUnfinished = false;
    try {
        openWriteSet(till, true, kEnterPatienceSeconds);
    } catch (const WriteDeclined&) {
        // Nothing was begun: the till goes on reading.
        till.writeModeDepth = 0;
        manageDataFiles(till, 0);
        throw;
    }
    till.rollbackJournal.begin(till.dataFolder, ownFolders(till), openFileLookup(till));
}

namespace {

// The record files the bracket wrote, to be flushed in `group`, by their paths and slots.
struct WrittenFiles {
    std::vector<std::string> paths;
    std::vector<int> slots;
    bool own = false;  // the till's own file
};

// Adds the record files the bracket wrote to `group` and closes those it did not write. The
// journal flushes them with its own files side by side: the commit's time is the writer lock's,
// and on a network share each flush is a round trip to the server, so the files wait for the
// slowest of them rather than for the sum. Nothing orders them among themselves: the journal
// holds their old bytes since before the first was overwritten, and its commit mark is written
// once every one of them has ended.
WrittenFiles addWrittenFiles(Till& till, platform::FlushGroup& group) {
    WrittenFiles written;
    for (int slot : kLeaveOrder) {
        if (!till.files.hasUnflushedWrites(slot)) {
            till.files.close(slot);
            continue;
        }
        // Flushed through the descriptor still open: finding and opening the file once more would
        // only add to the writer lock's time.
        if (till.files.isOpen(slot)) {
            group.add(till.files.at(slot));
            written.paths.push_back(till.files.at(slot).path());
        } else {
            written.paths.push_back(
                platform::resolvePath(till.dataFolder + coreFileName(till, slot)));
            group.addFile(written.paths.back());
        }
        written.slots.push_back(slot);
    }
    // The till's own file stays open over the leave and is flushed through it likewise.
    written.own = till.files.isOpen(kTillLockSlot) && till.files.hasUnflushedWrites(kTillLockSlot);
    if (written.own) {
        group.add(till.files.at(kTillLockSlot));
        written.paths.push_back(till.files.at(kTillLockSlot).path());
    }
    return written;
}

// Once the commit has flushed them: closed, all but the till's own file.
void closeFlushedFiles(Till& till, const WrittenFiles& written) {
    for (int slot : written.slots) {
        till.files.close(slot);
        till.files.markFlushed(slot);
    }
    if (written.own) till.files.markFlushed(kTillLockSlot);
}

}  // namespace

void leaveWriteMode(Till& till) {
    if (till.writeModeDepth == 1 && till.writeModeUnfinished) {
        // A block inside left its part half made: nothing of the change is stored.
        till.writeModeUnfinished = false;
        abandonWriteMode(till);
        throw UnfinishedChange();
    }
    if (--till.writeModeDepth > 0) return;
    // Only what was written is forced to disk: a change that merely read a file (a search or a
    // report pass that brackets its reads) would otherwise pay eight flushes for nothing.
    std::vector<RollbackJournal::FailedWork> failed;
    try {
        till.rollbackJournal.writeHeld(openFileLookup(till));
        platform::FlushGroup group;
        const WrittenFiles written = addWrittenFiles(till, group);
        failed = till.rollbackJournal.commit(group, written.paths);
        closeFlushedFiles(till, written);
    } catch (...) {
        till.afterCommit.clear();
        // What did reach the files is taken back at once. A rollback that fails too leaves the
        // journal for the next bracket or start; the leave's own failure is the one reported.
        try {
            till.rollbackJournal.rollBack(openFileLookup(till));
        } catch (const FileError&) {
        } catch (const DamagedDataFile& damaged) {
            tellDamagedDataFile(till, damaged);
        }
        till.files.closeAll();
        throw;
    }
    till.files.close(kWriterLockSlot);
    // The change is stored: what failed of its finishing is told first, before the read set is
    // opened again, whose recovery of a journal left may ask to try again or end the program, so
    // that no way out comes before the user knows the change stands. The work after the commit
    // (a receipt's hand-over) is done also when the read set cannot be opened again, whose
    // failure is passed on after it.
    tellFailedWork(till, failed);
    if (std::any_of(failed.begin(), failed.end(),
                    [](const RollbackJournal::FailedWork& work) { return work.unconfirmed; })) {
        finishUnconfirmedCommit(till);
    }
    std::exception_ptr notReopened;
    try {
        manageDataFiles(till, 0);
    } catch (const FileError&) {
        till.files.closeAll();
        notReopened = std::current_exception();
    }
    // Taken out first: a piece of the work may open a bracket of its own.
    std::vector<std::function<void(Till&)>> committed;
    committed.swap(till.afterCommit);
    for (const auto& work : committed) work(till);
    if (notReopened) std::rethrow_exception(notReopened);
}

void abandonWriteMode(Till& till) {
    if (till.writeModeDepth <= 0) return;
    till.writeModeDepth = 0;
    till.writeModeUnfinished = false;
    till.afterCommit.clear();
    try {
        till.rollbackJournal.rollBack(openFileLookup(till));
    } catch (const DamagedDataFile& damaged) {
        tellDamagedDataFile(till, damaged);
    } catch (...) {
        till.files.closeAll();
        throw;
    }
    manageDataFiles(till, 0);
}

void renameWithBracket(Till& till, const std::string& from, const std::string& to) {
    if (till.rollbackJournal.active()) {
        till.rollbackJournal.renameAtCommit(platform::resolvePath(from), platform::resolvePath(to));
    } else {
        const std::string target = platform::resolvePath(to);
        platform::renameFile(from, target);
        till.rollbackJournal.afterNameChange(target);
    }
}

void deleteWithBracket(Till& till, const std::string& path, std::string consequence) {
    if (till.rollbackJournal.active()) {
        till.rollbackJournal.deleteAtCommit(platform::resolvePath(path), std::move(consequence));
    } else {
        const std::string gone = platform::resolvePath(path);
        if (platform::deleteFile(gone)) till.rollbackJournal.afterNameChange(gone);
    }
}

File openWithBracket(Till& till, const std::string& path) {
    if (!platform::fileExists(path)) till.rollbackJournal.beforeCreate(platform::resolvePath(path));
    File file = File::open(path, Access::ReadWrite, Share::DenyWrite, platform::Create::IfMissing);
    till.rollbackJournal.guard(file);
    return file;
}

namespace {

// The content of a file about to be renamed over another. Inside a bracket the commit flushes
// it; without a bracket it must be on disk before its new name is.
void writeTemporary(Till& till, const std::string& temporary,
                    const std::function<void(File&)>& fill) {
    File written = File::open(temporary, Access::ReadWrite, platform::Share::DenyWrite,
                              platform::Create::IfMissing);
    written.truncate(0);
    fill(written);
    if (!till.rollbackJournal.active()) written.sync();
}

}  // namespace

void replaceWithBracket(Till& till, const std::string& path, std::string_view content) {
    const std::string target = platform::resolvePath(path);
    if (content.empty()) {
        if (!platform::fileExists(target)) return;
        till.rollbackJournal.keepWhole(File::openSharedRead(target));
        platform::deleteFile(target);
        till.rollbackJournal.afterNameChange(target);
        return;
    }
    // "~" cannot end a name the program gives a file, so the temporary name is never another's:
    // what is found there is no work of ours, and goes aside rather than stop the change.
    const std::string temporary = target + "~";
    clearWorkNameTold(till, temporary);
    till.rollbackJournal.beforeReplace(target, temporary);
    writeTemporary(till, temporary, [&](File& written) { written.writeAt(0, content); });
    platform::renameFile(temporary, target);
    // The new name must outlast a power cut once the bracket has committed.
    till.rollbackJournal.afterNameChange(target);
}

void replaceAtCommitWithBracket(Till& till, const std::string& path,
                                const std::function<void(File&)>& fill) {
    const std::string target = platform::resolvePath(path);
    const std::string temporary = target + "~";
    clearWorkNameTold(till, temporary);
    // The temporary is new to the bracket whatever an earlier death left under its name: a
    // rollback removes it, the commit flushes it before the rename.
    till.rollbackJournal.beforeCreate(temporary);
    writeTemporary(till, temporary, fill);
    renameWithBracket(till, temporary, target);
}

void appendWithBracket(Till& till, const std::string& path, std::string_view content) {
    const bool existed = platform::fileExists(path);
    File file = openWithBracket(till, path);
    file.writeAt(file.size(), content);
    // Inside a bracket the commit makes it last; outside one the next step may rely on it now.
    if (till.rollbackJournal.active()) return;
    file.sync();
    if (!existed) till.rollbackJournal.afterNameChange(file.path());
}

void runAfterCommit(Till& till, std::function<void(Till&)> work) {
    if (till.writeModeDepth > 0) {
        till.afterCommit.push_back(std::move(work));
    } else {
        work(till);
    }
}

namespace {

// Outside a bracket, work for after a commit gets a bracket of its own, whose journal keeps it
// until it is done as inside one. A bracket that cannot be had or committed leaves nothing to do:
// told, unless it passed its commit point, when its journal holds the work.
void inBracketOfItsOwn(Till& till, const std::string& told, bool whole,
                       const std::function<void()>& record) {
    const uint64_t commits = till.rollbackJournal.commitCount();
    try {
        WriteModeScope bracket(till);
        record();
        bracket.commit();
    } catch (const FileError& error) {
        const bool kept = till.rollbackJournal.commitCount() != commits;
        tellFailedWork(till, {{told, error.what(), kept, whole}});
    }
}

}  // namespace

void replaceAfterCommit(Till& till, const std::string& path, std::string content, std::string told,
                        bool makeFolder) {
    const std::string target = platform::resolvePath(path);
    if (!till.rollbackJournal.active()) {
        inBracketOfItsOwn(till, told, true, [&] {
            till.rollbackJournal.replaceAtCommit(target, content, told, makeFolder);
        });
        return;
    }
    till.rollbackJournal.replaceAtCommit(target, std::move(content), std::move(told), makeFolder);
}

void appendAfterCommit(Till& till, const std::string& path, std::string bytes, std::string told,
                       bool makeFolder) {
    const std::string target = platform::resolvePath(path);
    if (!till.rollbackJournal.active()) {
        inBracketOfItsOwn(till, told, false, [&] {
            till.rollbackJournal.appendAtCommit(target, bytes, told, makeFolder);
        });
        return;
    }
    till.rollbackJournal.appendAtCommit(target, std::move(bytes), std::move(told), makeFolder);
}

std::string contentAfterCommit(const Till& till, const std::string& path) {
    return till.rollbackJournal.contentAtCommit(platform::resolvePath(path));
}

void reopenWriteSet(Till& till) {
    till.transactionTime = till.clock.now();
    if (till.writeModeDepth == 0) return;
    openWriteSet(till, false, 1);
}

File openWriteLockedWaiting(Till& till, const std::string& path) {
    double since = till.clock.now();
    return openDataFileWaiting(till, path, since, kEnterPatienceSeconds);
}

void refreshReadSet(Till& till) {
    if (till.writeModeDepth != 0) return;
    for (int slot : kRefreshed) {
        till.files.close(slot);
        try {
            openCore(till, slot, Access::Read, Share::DenyNone);
        } catch (const FileError& error) {
            askRetryOrEnd(till, error);
            openReadSet(till);
            return;
        }
    }
}

int16_t probeDataFile(Till& till, const std::string& name) {
    if (platform::trimLeft(name).empty()) return 2;
    const std::string path = till.dataFolder + name;
    int64_t length = 0;
    try {
        length =
            File::open(path, Access::Read, Share::DenyNone, platform::Create::IfMissing).size();
    } catch (const FileError&) {
        return 5;
    }
    if (length > 0) return 1;
    // Another till may be about to write its first record into the empty file: it is deleted only
    // while this till can hold it alone.
    try {
        const File alone = File::openExclusive(path);
        if (alone.size() > 0) return 1;
        platform::deleteFile(path);
    } catch (const FileError&) {
    }
    return 0;
}

int16_t isReportFileBusy(Till& till) {
    try {
        // A binary open creates the report text when no report was run yet.
        File::open(platform::resolvePath(till.workFolder + "DALMO.txt"),
                   platform::Access::ReadWrite, platform::Share::DenyWrite,
                   platform::Create::IfMissing);
        return 0;
    } catch (const FileError& error) {
        // Only another till's hold passes by waiting: anything else (a folder or a pipe at the
        // name) is told as it is.
        if (error.isSharingConflict()) {
            showMessage(till, Message::reportFileInUse);
        } else {
            till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        }
        return 1;
    }
}

bool waitForCompanionRelease(Till& till) {
    till.transactionTime = till.clock.now();
    double patienceFrom = till.transactionTime;
    const auto retryPause = [&] {
        if (elapsedSecondsPart(till, till.transactionTime) > 6) {
            showMessage(till, Message::invoicePrintingBusy);
            till.transactionTime = till.clock.now();
        }
        till.clock.sleepMs(kCompanionPollMs);
    };
    for (;;) {
        try {
            File::openExclusive(till.workFolder + "DAL03.TEE");
            break;
        } catch (const FileError& error) {
            // Only the companion's hold is waited out; a missing folder or a denied open would
            // never pass by itself.
            if (error.isSharingConflict()) {
                if ((till.clock.now() - patienceFrom) * 86400.0 >= till.companionWaitSeconds) {
                    if (!userWaitsOnCompanion(till, "DAL03.EXE")) return false;
                    patienceFrom = till.clock.now();
                }
                retryPause();
            } else {
                askRetryOrEnd(till, error);
                till.transactionTime = till.clock.now();
            }
        }
    }
    deleteFileQuietly(till, till.workFolder + "DAL03.DAT");
    return true;
}

void deleteFileQuietly(Till& /*till*/, const std::string& path) {
    // No pause follows: the name is gone for every program once the delete returns, and nothing
    // in the system waits to see a name go (the companions' hand-overs wait for a file to
    // appear, or for the companion to end), so a pause would only hold up the road it is on,
    // four times at a report's start.
    platform::deleteFile(path);
}

void makeDirectoryQuietly(const std::string& path) {
    if (!platform::makeFolder(path)) return;
    // A new folder lasts a power cut only once its name is on the disk of the folder holding it.
    const std::string named = path.substr(0, path.find_last_not_of('/') + 1);
    platform::flushFolder(named.substr(0, named.find_last_of('/') + 1));
}

}  // namespace core
