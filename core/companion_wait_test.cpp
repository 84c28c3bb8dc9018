/*
 * Runs shell scripts as companions, so that waitForCompanion meets real process ends: exit status
 * 0, another status, no start at all, and a script that outlasts the time allowed. Each test
 * writes its scripts into the fixture's folder, starts them with startCompanion and then waits by
 * the same program name. Answers to the question whether to wait on are queued before the wait
 * begins.
 */
#include "core/companion_wait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "core/companion_start.h"
#include "core/till.h"
#include "platform/process_launcher.h"
#include "tests/support/answer_limits.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace core {
namespace {

using testing_support::TestTill;
using testing_support::writeBytes;

// A companion of the program folder that runs the given shell lines.
void scriptedCompanion(TestTill& t, const std::string& name, const std::string& body) {
    const std::string file = t.folder->file(name);
    // The `#!` line makes the system run this text as a shell script whatever its .EXE name, once
    // the mode set below allows execution.
    writeBytes(file, "#!/bin/sh\n" + body + "\n");
    ::chmod(file.c_str(), 0755);
}

class CompanionWait : public testing::Test {
  protected:
    CompanionWait() { t->launcher = &launcher; }

    TestTill t;
    platform::DesktopLauncher launcher;
};

TEST_F(CompanionWait, TellsAnEndFromAFailure) {
    scriptedCompanion(t, "DAL00.EXE", "sleep 0.1; exit 0");
    scriptedCompanion(t, "DAL01.EXE", "exit 3");
    ASSERT_TRUE(startCompanion(*t, "DAL00.EXE", "001017", platform::WindowStyle::MinimisedNoFocus));
    ASSERT_TRUE(
        startCompanion(*t, "DAL01.EXE", "0000000", platform::WindowStyle::MinimisedNoFocus));
    EXPECT_EQ(waitForCompanion(*t, "DAL00.EXE"), CompanionEnd::done);
    // DAL01 will normally have ended while DAL00 was waited for; its exit status must still be
    // known.
    EXPECT_EQ(waitForCompanion(*t, "DAL01.EXE"), CompanionEnd::failed);
    // Started again, the program is judged by its last start only.
    scriptedCompanion(t, "DAL01.EXE", "exit 0");
    ASSERT_TRUE(
        startCompanion(*t, "DAL01.EXE", "0000000", platform::WindowStyle::MinimisedNoFocus));
    EXPECT_EQ(waitForCompanion(*t, "DAL01.EXE"), CompanionEnd::done);
    // One never started has nothing to wait for.
    EXPECT_EQ(waitForCompanion(*t, "DAL02.EXE"), CompanionEnd::failed);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(CompanionWait, AHangingCompanionIsStoppedWhenTheUserWaitsNoLonger) {
    // With 0.2 s allowed for a 30 s script, the question comes twice: Yes waits on, No stops the
    // companion.
    t->companionWaitSeconds = 0.2;
    scriptedCompanion(t, "DAL00.EXE", "sleep 30");
    ASSERT_TRUE(startCompanion(*t, "DAL00.EXE", "001017", platform::WindowStyle::MinimisedNoFocus));
    t.boxes.queueAnswer(ui::kAnswerYes);
    t.boxes.queueAnswer(ui::kAnswerNo);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForCompanion(*t, "DAL00.EXE"), CompanionEnd::stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testing_support::kLimitSlack);
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_EQ(t.boxes.shown()[0].title, "Kysymys");
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion);
    // Stopped means that the process itself is gone, not only that the wait gave up.
    EXPECT_FALSE(companionRunning(*t, "DAL00.EXE"));
}

}  // namespace
}  // namespace core
