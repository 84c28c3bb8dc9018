#pragma once
// A failing-disk table over one action of a till, as a user meets it: run once uncut, then with
// the data folder's disk failing for good from the action's n-th write, flush, truncation, rename
// or delete on, for every n until the fault is no longer met. The disk gets room at the first box
// (the user reads it and makes room), and the run repeats the action on its own road when it was
// told as not done. Every row must leave the data folder as the uncut run leaves it, byte for
// byte, no file more or less, and sound (data_set_soundness.h), show the user the same result and
// print what it prints once.
// Header-only: each test executable links its own folders.
//
//     runFailingDiskTable([&](std::optional<int> call) {
//         FailingDiskRow row;
//         ... bring the window to the action ...
//         row.armAt(t, call, error, t->dataFolder);
//         ... the user's key ...
//         row.end();
//         row.expectToldTruly(done, "Tuotetta ei tallennettu"_w, "DALMO.");
//         ... repeat when not done ...
//         row.keep(t);
//         return row;
//     });

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace testing_support {

// The errors of a disk that keeps failing: a lost disk, a full disk or quota, and a file system
// that has stopped its journal after a disk error.
struct DiskError {
    const char* name;
    int error;
};
inline void PrintTo(const DiskError& error, std::ostream* out) {
    *out << error.name;
}
inline constexpr DiskError kDiskErrors[] = {
    {"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EROFS", EROFS}, {"EDQUOT", EDQUOT}};

struct FailingDiskRow {
    std::vector<ui::ShownBox> told;
    bool met = false;
    // The data folder's files after the row, an empty rollback journal left out.
    FolderBytes files;
    // What the window shows of the result (a receipt's lines), and the documents printed.
    std::vector<std::string> shown;
    std::size_t printed = 0;
    // The user gives up: every box before one that offers to try again is read with the disk
    // still failing, and that box is answered Cancel, which ends the program; the disk works
    // again for the next start, whose boxes are kept. Without it every such box is answered
    // Retry, the disk mended at the first box.
    bool givesUp = false;
    bool ended = false;
    std::vector<ui::ShownBox> toldAtStart;

    // Arms the fault (none without `call`) under `folder` for the step the test runs next; the
    // first box ends it, as the user makes room. A box that offers Retry is answered Retry.
    void armAt(TestTill& t, std::optional<int> call, int error, const std::string& folder) {
        if (!call) {
            armWith(t, nullptr);
            return;
        }
        const std::string disk = std::filesystem::canonical(folder).string() + "/";
        armWith(t, [&] { return armFailingDisk(*call, error, disk); });
    }
    // The same with another fault (a single failing write, say), armed by `arm` when set.
    void armWith(TestTill& t, const std::function<std::function<bool()>()>& arm) {
        t.boxes.onShow = [this, &t](const ui::ShownBox& box) {
            told.push_back(box);
            const bool offersRetry = (box.style & 0xF) == ui::kRetryCancel;
            if (givesUp && !offersRetry) return;
            end();
            if (offersRetry) t.boxes.queueAnswer(givesUp ? ui::kAnswerCancel : ui::kAnswerRetry);
        };
        if (arm) ending_ = arm();
    }
    // The user's step, which a Cancel may end with the program.
    void step(const std::function<void()>& keys) {
        try {
            keys();
        } catch (const core::ProgramExit&) {
            ended = true;
        }
        end();
    }
    // A change stored by the step is told so before any box that can end the program.
    void expectStoredToldFirst() const {
        const auto offersEnd = std::find_if(told.begin(), told.end(), [](const auto& box) {
            return (box.style & 0xF) == ui::kRetryCancel;
        });
        const auto toldStored = std::find_if(told.begin(), told.end(), [](const auto& box) {
            return box.prompt.find("tallennettu") != std::string::npos ||
                   box.prompt.find("tallennetuksi") != std::string::npos;
        });
        if (offersEnd != told.end()) {
            EXPECT_LT(toldStored, offersEnd);
        }
    }
    // Keeps the boxes of the next start, `again`, before it starts.
    void keepToldAtStart(TestTill& again) {
        again.boxes.onShow = [this](const ui::ShownBox& box) { toldAtStart.push_back(box); };
    }
    // The next start names a change stored whose finishing the end left (`finishingLeft`, read
    // before that start) by what it begins with, `named` ("Tuote 777 (UUSI TUOTE)"), once, and says
    // nothing else; one not stored, or finished before the end, it never names.
    void expectNamedAtStart(bool stored, bool finishingLeft, const std::string& named) const {
        const bool due = stored && finishingLeft;
        std::string boxes;
        for (const ui::ShownBox& box : toldAtStart) boxes += "\n" + platform::toUtf8(box.prompt);
        SCOPED_TRACE("told at the next start:" + boxes);
        ASSERT_EQ(toldAtStart.size(), due ? 1U : 0U);
        if (!due) return;
        const std::string& prompt = toldAtStart.front().prompt;
        EXPECT_EQ(prompt.find(named), 0U);
        EXPECT_NE(prompt.find(" on tallennettu"), std::string::npos);
        EXPECT_NE(prompt.find("uudelleen"), std::string::npos);
    }
    // Ends the fault, room made; whether it was met is kept.
    void end() {
        if (ending_ && ending_()) met = true;
        ending_ = nullptr;
    }
    // Every box in the user's words, naming what failed by `names` (a file's name or the data
    // folder); when the action is done none says `notDone`, "not stored", "taken back" or "as it
    // was", and when it is not, the last box says `notDone`.
    void expectToldTruly(bool done, const std::string& notDone, const std::string& names) const {
        expectInUserWords(names);
        for (const ui::ShownBox& box : told) {
            SCOPED_TRACE(platform::toUtf8(box.prompt));
            if (done) {
                for (const std::string& denial : {notDone, std::string("ei tallennettu"),
                                                  std::string("peruttu"), std::string("ennallaan")})
                    EXPECT_EQ(box.prompt.find(denial), std::string::npos) << denial;
            }
        }
        if (!done) {
            EXPECT_FALSE(told.empty());
            // A program ended by Cancel ends with the box that offered it, after the word.
            const auto last =
                std::find_if(told.rbegin(), told.rend(), [this](const ui::ShownBox& box) {
                    return !ended || (box.style & 0xF) != ui::kRetryCancel;
                });
            if (last != told.rend()) {
                EXPECT_NE(last->prompt.find(notDone), std::string::npos)
                    << platform::toUtf8(last->prompt);
            }
        }
    }
    // Every box in the user's words, naming what failed by `names`.
    void expectInUserWords(const std::string& names) const {
        for (const ui::ShownBox& box : told) {
            SCOPED_TRACE(platform::toUtf8(box.prompt));
            for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
                EXPECT_EQ(box.prompt.find(internal), std::string::npos) << internal;
            }
            EXPECT_NE(box.prompt.find(names), std::string::npos);
        }
    }
    // The data folder's files as the row leaves them, the till's files closed.
    void keep(TestTill& t) {
        t->files.closeAll();
        files = folderBytes(t->dataFolder);
        std::erase_if(files, [](const auto& file) {
            return file.first == "DALMO.UND" && file.second.empty();
        });
    }

    // The files of another folder that the action touches (the program folder's spools and
    // their records), kept under `label` beside the data folder's.
    void keepAlso(const std::string& folder, const std::string& label) {
        for (auto& [name, bytes] : folderBytes(folder)) files[label + name] = std::move(bytes);
    }

  private:
    std::function<bool()> ending_;
};

// Whether the data folder's journal holds a bracket left unfinished that changed `file`
// ("DALMO.002"), by the name its bytes carry: the change the next start is to name, rather than
// one of the till's own folders (a print's record) whose ticket alone stands in the journal.
inline bool finishingLeftOf(const std::string& dataFolder, const std::string& file) {
    return core::RollbackJournal::leftUnfinished(dataFolder) &&
           readBytes(dataFolder + core::kRollbackJournalName).find(file) != std::string::npos;
}

// What every till sees once a step has ended: another till on the data folder takes the writer
// lock once, which settles or takes back whatever a bracket of the step left unfinished, and
// `look`s. Run in every row, the uncut one too, so that its traces compare.
inline bool seenByAnotherTill(TestTill& t, const std::function<bool(core::Till&)>& look) {
    TestTill other(t, "09");
    other->dataFolder = other->workFolder = t->dataFolder;
    core::manageDataFiles(*other, 0);
    core::WriteModeScope bracket(*other);
    const bool seen = look(*other);
    bracket.commit();
    other->files.closeAll();
    return seen;
}

// How often `part` stands in `text` (a document's heading in what a printer received).
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The uncut row, then a row for every call of the action until the fault is no longer met, each
// checked by `check` against the uncut one with the row's boxes in the trace; more than three met.
// Every row's data set must be sound.
inline void forEveryFailingCall(
    const std::function<FailingDiskRow(std::optional<int>)>& run,
    const std::function<void(const FailingDiskRow& uncut, const FailingDiskRow& cut)>& check) {
    const FailingDiskRow uncut = run(std::nullopt);
    ASSERT_TRUE(uncut.told.empty()) << platform::toUtf8(uncut.told.front().prompt);
    EXPECT_SOUND_DATA_SET(uncut.files) << "the uncut row";
    int rows = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 400);
        const FailingDiskRow cut = run(call);
        if (!cut.met) break;
        ++rows;
        std::string told = "told:";
        for (const ui::ShownBox& box : cut.told) told += "\n" + platform::toUtf8(box.prompt);
        SCOPED_TRACE(told);
        EXPECT_SOUND_DATA_SET(cut.files);
        check(uncut, cut);
    }
    EXPECT_GT(rows, 3);
}

// The table: each fault met is told, and leaves what the uncut row leaves.
inline void runFailingDiskTable(const std::function<FailingDiskRow(std::optional<int>)>& run) {
    forEveryFailingCall(run, [](const FailingDiskRow& uncut, const FailingDiskRow& cut) {
        EXPECT_FALSE(cut.told.empty());
        for (const auto& [name, bytes] : uncut.files) {
            EXPECT_TRUE(cut.files.contains(name) && cut.files.at(name) == bytes) << name;
        }
        for (const auto& [name, bytes] : cut.files) EXPECT_TRUE(uncut.files.contains(name)) << name;
        // A program ended shows the next start's windows.
        if (!cut.ended) {
            EXPECT_EQ(cut.shown, uncut.shown);
        }
        EXPECT_EQ(cut.printed, uncut.printed);
    });
}

// The table with the disk of the program folder failing, where the documents are spooled (the
// data folder beneath it, as a fresh installation has it): every fault met is told unless
// `mayPassUntold` says the row's boxes may be none, the data folder ends as the uncut row leaves
// it, and the window shows the same. A document is never printed twice; one the row did not print
// is told by a box holding one of `toldUnprinted` (as waiting in its spool, or as not printed
// with how it is had again).
inline void runFailingProgramDiskTable(
    const std::function<FailingDiskRow(std::optional<int>)>& run,
    const std::vector<std::string>& toldUnprinted,
    const std::function<bool(const FailingDiskRow&)>& mayPassUntold = nullptr) {
    forEveryFailingCall(run, [&](const FailingDiskRow& uncut, const FailingDiskRow& cut) {
        if (!mayPassUntold || !mayPassUntold(cut)) {
            EXPECT_FALSE(cut.told.empty());
        }
        EXPECT_EQ(cut.files, uncut.files);
        EXPECT_EQ(cut.shown, uncut.shown);
        EXPECT_LE(cut.printed, uncut.printed);
        if (cut.printed < uncut.printed) {
            bool toldSo = false;
            for (const ui::ShownBox& box : cut.told) {
                for (const std::string& words : toldUnprinted)
                    toldSo = toldSo || box.prompt.find(words) != std::string::npos;
            }
            EXPECT_TRUE(toldSo);
        }
    });
}

}  // namespace testing_support
