// The invoicing page of the settings saved in a started till, as the user keys it, with the disk
// of the data folder (also the till's work folder, as a fresh till has it), or of the program
// folder above it where the page's slip is spooled, failing for good from any write, flush,
// truncation, rename or delete of the save on, until the first box, when room is made: the box
// says whether the settings are stored, and the user's next Enter on the page's last field, where
// the window leaves the user, leaves what an uncut save leaves, file by file: the records and
// their history once, the till's copies of them as stored, and the page's slip printed once (a
// slip the disk stopped after the save is offered again by its box's Retry).

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "admin/settings_window.h"
#include "core/file_table.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/settings_records.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/receipt_device.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app::settings_save_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

enum class Disk { Data, Program };

// The invoicing page opened from its option, its phone typed over and Enter walked to its last
// field, whose Enter saves it; the fault from `call` of that save on (none without one).
FailingDiskRow saveWithFault(std::optional<int> call, int error, Disk disk) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::ReceiptDevice printer(*t, program.executable.file("lpt1.prn"));
    program.start();
    core::switchModule(*t, core::kSettingsJob);
    EXPECT_EQ(t.driver.focusedName(), "mlyopt(6)");
    t.app.form<admin::SettingsWindow>(*t).mlyopt[5].setFocus();
    t.driver.typeText("\r\r\r\r\r09-555\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "yrtie(16)");
    const std::size_t printedBefore = printer.bytes().size();

    const std::string folder = disk == Disk::Data ? t->dataFolder : program.program.path();
    FailingDiskRow row;
    row.armAt(t, call, error, folder);
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    // The phone as every till reads it, a bracket left unfinished settled first.
    const auto storedPhone = [&] {
        std::string phone;
        testing_support::seenByAnotherTill(t, [&phone](core::Till& other) {
            const auto invoice =
                core::readRecord<core::InvoiceSettingsRecord>(other.files.at(core::kSystemSlot), 5);
            if (invoice) phone = invoice->phone.trimmed();
            return true;
        });
        return phone;
    };
    const bool stored = storedPhone() == "09-555";
    row.expectToldTruly(stored, "Asetuksia ei tallennettu"_w, folder);
    if (!row.told.empty() && !stored) {
        // Still open on the last field, the typing kept, and Enter there saves the page.
        EXPECT_EQ(t.driver.focusedName(), "yrtie(16)");
        const std::size_t boxes = row.told.size();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(row.told.size(), boxes);
    }
    EXPECT_EQ(storedPhone(), "09-555");
    EXPECT_EQ(t->invoiceSettings.phone.trimmed(), "09-555");
    EXPECT_EQ(t.driver.focusedName(), "mlyopt(5)");
    row.printed = testing_support::occurrences(printer.bytes().substr(printedBefore),
                                               "LASKUTUSTIETOJA KOSKEVAT"_w);
    row.keep(t);
    // The program folder's spools and their records as well, when its disk did not fail.
    if (disk == Disk::Data) row.keepAlso(program.program.path(), "ohjelmakansio/");
    return row;
}

class SettingsSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SettingsSaveFailingDisk, IsToldTrulyAndTheNextEnterSavesThePageOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return saveWithFault(call, GetParam().error, Disk::Data); });
}

TEST_P(SettingsSaveFailingDisk, OnTheProgramFolderIsToldTrulyAndTheNextEnterSavesThePageOnce) {
    testing_support::runFailingProgramDiskTable(
        [](std::optional<int> call) {
            return saveWithFault(call, GetParam().error, Disk::Program);
        },
        {"kuitti jäi odottamaan"_w, "Tuloste on tallessa tiedostossa DALMO.KP"});
}

INSTANTIATE_TEST_SUITE_P(Errors, SettingsSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::settings_save_failing_disk_testing
