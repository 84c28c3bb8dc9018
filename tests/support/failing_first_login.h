#pragma once
// The first login of a till on a data set made but never logged in to, as the user types the
// code, with a failing-disk row armed over the login: a login left undone is told, leaves the
// code field empty with the focus in it, and the code is typed again. Then the day's next print,
// which makes what the day's first one was told to have left owed. Header-only, for the program's
// tests.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/login_initialisation.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "users/login_window.h"

namespace testing_support {

// `beforeCode` gets the data folder (also the work folder, as a fresh start lays it out) before
// the code is typed. The disk of `faultFolder` fails, that of the data folder when it is empty;
// every box names it. `afterNextPrint` runs after the day's next print, before the boxes are
// judged.
inline FailingDiskRow firstLoginWithFault(
    TestTill& t, StartedProgram& program, std::optional<int> call, int error,
    const std::function<void(const std::string& folder)>& beforeCode = {},
    const std::string& faultFolder = {}, const std::function<void()>& afterNextPrint = {}) {
    FailingDiskRow row;
    std::string folder;
    program.startWith([&] {
        // The data set made by an earlier start whose login never came.
        EXPECT_TRUE(core::prepareDataSetAtLogin(*t));
        t->files.closeAll();
        users::LoginWindow& login = users::loginWindow(*t);
        if (beforeCode) beforeCode(t->workFolder);
        folder = faultFolder.empty() ? t->workFolder : faultFolder;
        row.armAt(t, call, error, folder);
        t.driver.typeText("1234\r");
        row.end();
        if (t->signIn.loginCode.isBlank() || login.visible()) {
            // Told, and left for the code alone.
            EXPECT_FALSE(row.told.empty());
            EXPECT_EQ(login.Text1.text(), "");
            EXPECT_EQ(t.driver.focusedName(), "Text1");
            t.driver.typeText("1234\r");
        }
    });
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "1234");
    devices::dispatchPrintList(*t, core::DocumentKind::userLog, nullptr);
    if (afterNextPrint) afterNextPrint();
    row.expectInUserWords(folder);
    return row;
}

}  // namespace testing_support
