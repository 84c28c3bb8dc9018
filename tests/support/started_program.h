#pragma once
// A till started by the program's own start, as a user starts it, on the test's empty folder (a
// new data set is made): the program folder with the shipped tables and files, a recording
// launcher, and the sign-in of person 1234. Header-only: the test support library does not link
// the program.
//
//     StartedProgram program(t);      // the folders; the test sets its settings now
//     program.start();                // starts and signs in as 1234
//     program.startWith([&] { ... }); // or does what the script does at the login
//     program.startAgainIn(again);    // a start after a stop, in another till's state
//     program.startAgainAfter(t, again); // the same once the run in t is over

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/program_start.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

class StartedProgram {
    TestTill& t_;

  public:
    explicit StartedProgram(TestTill& t, std::initializer_list<const char*> shipped = {"DALMO.MSG"})
        : t_(t),
          environment_{program.path(), executable.path(), t.folder->file("noxwin.lock"), launcher} {
        installShippedTables(program.path());
        for (const char* file : shipped)
            std::filesystem::copy_file(resourceFolder() + file, program.file(file));
    }

    void start() {
        startWith([&] { t_.driver.typeText("1234\r"); });
    }
    // Starts with what the user does in the login window.
    void startWith(std::function<void()> atLogin) {
        t_.driver.whenModal("cfsala", std::move(atLogin));
        app::startProgram(*t_, environment_);
    }
    // The program started again on the same folders as the cashier starts it after a stop, in
    // `again`, a till with a fresh process's state, which signs in as 1234.
    void startAgainIn(TestTill& again) {
        const app::ProgramEnvironment environment{program.path(), executable.path(),
                                                  t_.folder->file("noxwin.lock"), again.launcher};
        again.driver.whenModal("cfsala", [&again] { again.driver.typeText("1234\r"); });
        app::startProgram(*again, environment);
    }

    // The same once the run in `t` is over, whether a box ended it or the user closed it: its
    // files and instance lock let go, the fresh till made in `again`, and `beforeStart` (say,
    // what keeps its boxes) done on it before it starts.
    void startAgainAfter(TestTill& t, std::optional<TestTill>& again,
                         const std::function<void(TestTill&)>& beforeStart = nullptr) {
        t->files.closeAll();
        t->instanceLock.reset();
        again.emplace(t, "01");
        if (beforeStart) beforeStart(*again);
        startAgainIn(*again);
    }

    TempFolder program;
    TempFolder executable;
    RecordingLauncher launcher;

  private:
    app::ProgramEnvironment environment_;
};

}  // namespace testing_support
