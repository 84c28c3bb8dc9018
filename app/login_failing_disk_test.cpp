// The first login of a till on a data set made but never logged in to, as the user types the code,
// with the disk of the data folder (also the till's work folder, beneath the program folder, as a
// fresh installation has it) failing for good from any write, flush, truncation, rename or delete
// of the login on, until the first box, when room is made: every failure is told, a login left
// undone leaves the code field empty with the focus in it, and the code typed again logs in,
// leaving what an uncut login leaves, file by file: the first password, the session's log event,
// the day's first print stamp and its table once, and the session's slip printed once. The same
// with the disk of the program folder failing, where the slip is spooled and its hand-over
// recorded: the slip never prints twice, and the till that printed it never asks whether it did.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/menu_window.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "tests/support/failing_first_login.h"
#include "tests/support/receipt_device.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"

namespace app::login_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

enum class Disk { Data, Program };

FailingDiskRow loginWithFault(std::optional<int> call, int error, Disk disk) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::ReceiptDevice printer(*t, program.executable.file("lpt1.prn"));
    const std::string faultFolder = disk == Disk::Data ? std::string() : program.program.path();
    FailingDiskRow row =
        testing_support::firstLoginWithFault(t, program, call, error, {}, faultFolder, [&] {
            // Two documents, which send ahead of themselves what waits in either of the two
            // spools they take in turn.
            for (int document = 0; document < 2; ++document) {
                ui::ListBox& buffer = core::menuWindow(*t).L[5];
                buffer.clear();
                buffer.addItem("SEURAAVA");
                devices::printReceiptBuffer(*t, "");
            }
        });
    // This till never stopped: it knows what its printer took and never asks.
    for (const ui::ShownBox& box : row.told)
        EXPECT_EQ(box.prompt.find("Kassa pysähtyi"_w), std::string::npos);
    row.printed = testing_support::occurrences(printer.bytes(), "K\xc4YTT\xc4J\xc4LOKI");
    row.keep(t);
    row.keepAlso(program.program.path(), "ohjelmakansio/");
    return row;
}

class LoginFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(LoginFailingDisk, IsToldTrulyAndTheCodeTypedAgainLogsInOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return loginWithFault(call, GetParam().error, Disk::Data); });
}

// Every fault met is told; a slip that could not be handed over is told as waiting in its spool,
// to print with the next print there, or as not printed.
TEST_P(LoginFailingDisk, OnTheProgramFolderIsToldTrulyAndTheSlipNeverPrintsTwice) {
    testing_support::runFailingProgramDiskTable(
        [](std::optional<int> call) {
            return loginWithFault(call, GetParam().error, Disk::Program);
        },
        {"Tuloste on tallessa tiedostossa DALMO.KP", "Vain tuloste jäi tulostamatta"_w});
}

INSTANTIATE_TEST_SUITE_P(Errors, LoginFailingDisk, testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::login_failing_disk_testing
