// A new person saved in the personnel register of a started till, as the user types the person
// in, with the disk of the data folder (also the till's work folder, as a fresh till has it), or
// of the program folder above it where the rights slip is spooled, failing for good from any
// write, flush, truncation, rename or delete of the save on, until the first box, when room is
// made: the box says whether the person is stored, and the user's next Enter on the last right,
// where the window leaves the user, leaves what an uncut save leaves, file by file: the person,
// its index entry and its creation event once, and its rights slip printed once. A slip that
// could not go into its spool takes the save back with it, so that the next save prints it.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/receipt_device.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/person_record.h"
#include "users/personnel_window.h"

namespace app::personnel_save_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

enum class Disk { Data, Program };

// Person ABC typed in with its name, password and the first right, up to the last right, whose
// Down reaches the save; the fault from `call` of that save on (none without one).
FailingDiskRow saveWithFault(std::optional<int> call, int error, Disk disk) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::ReceiptDevice printer(*t, program.executable.file("lpt1.prn"));
    program.start();
    core::switchModule(*t, core::kUsersJob);
    users::PersonnelWindow& w = t.app.form<users::PersonnelWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi5");
    t.driver.typeText("abc\r\rmaija myyj\xe4\rsala1\rx");
    while (t.driver.focusedName() != "heopt(7)" && t.driver.focusedName().starts_with("heopt"))
        t.driver.pressKey(ui::kKeyDown);
    EXPECT_EQ(t.driver.focusedName(), "heopt(7)");

    const std::string folder = disk == Disk::Data ? t->dataFolder : program.program.path();
    FailingDiskRow row;
    row.armAt(t, call, error, folder);
    t.driver.pressKey(ui::kKeyDown);
    row.end();
    const bool stored = testing_support::seenByAnotherTill(t, [](core::Till& other) {
        return core::findItemByCode(other, users::personKeyOf("ABC")).found();
    });
    row.expectToldTruly(stored, "Käyttöoikeutta ei tallennettu"_w, folder);
    if (!row.told.empty() && !stored) {
        // Still open on its last right, the typing kept, and Enter there saves it.
        EXPECT_EQ(t.driver.focusedName(), "heopt(7)");
        EXPECT_EQ(w.TNIMI5.text(), "MAIJA MYYJ\xc4");
        const std::size_t boxes = row.told.size();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(row.told.size(), boxes);
    }
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi5");
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    row.printed = testing_support::occurrences(printer.bytes(), "K\xc4YTT\xd6OIKEUDET");
    row.keep(t);
    // The program folder's spools and their records as well, when its disk did not fail.
    if (disk == Disk::Data) row.keepAlso(program.program.path(), "ohjelmakansio/");
    return row;
}

class PersonnelSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(PersonnelSaveFailingDisk, IsToldTrulyAndTheNextEnterSavesThePersonOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return saveWithFault(call, GetParam().error, Disk::Data); });
}

TEST_P(PersonnelSaveFailingDisk, OnTheProgramFolderIsToldTrulyAndTheNextEnterSavesThePersonOnce) {
    testing_support::runFailingProgramDiskTable(
        [](std::optional<int> call) {
            return saveWithFault(call, GetParam().error, Disk::Program);
        },
        {"kuitti jäi odottamaan"_w, "Tuloste on tallessa tiedostossa DALMO.KP"},
        // Only the removal of the slip's hand-over record once the printer has it may fail
        // untold: the record left costs a question at the next print, never a print.
        [](const FailingDiskRow& row) { return row.printed == 1; });
}

INSTANTIATE_TEST_SUITE_P(Errors, PersonnelSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::personnel_save_failing_disk_testing
