// The first login of a till that finds the product, customer and supplier files of a feed program
// in its data folder, as the user types the code, with the disk of the data folder (also the
// till's work folder, beneath the program folder, as a fresh installation has it) failing for good
// from any write, flush, truncation, rename or delete of the login on, until the first box, when
// room is made. A bracket of lines not stored is told as such, with what of the file is taken
// and that the rest waits for the code typed again; the code typed again takes the rest, and the
// folder ends as an uncut login leaves it, file by file: each line imported once, each file under
// its done name, no progress file left.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/failing_first_login.h"
#include "tests/support/party_import_lines.h"
#include "tests/support/receipt_device.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"

namespace app::login_import_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;
using testing_support::partyImportLine;

// The feed's files: two products, two customers and two suppliers.
void dropFeedFiles(const std::string& folder) {
    testing_support::writeBytes(folder + "tuo-tie.txt",
                                "2001\tKAHVI\t\t24\t\t3,50\r\n"
                                "2002\tTEE\t\t24\t\t2,10\r\n");
    testing_support::writeBytes(folder + "asi-tie.txt",
                                partyImportLine({"KANTA", "K1", "AALTO AINO"}, 12) +
                                    partyImportLine({"KANTA", "K2", "BERG BO"}, 12));
    testing_support::writeBytes(folder + "toi-tie.txt",
                                partyImportLine({"TUKUT", "S1", "TUKKU OY", "PL 1"}, 13) +
                                    partyImportLine({"TUKUT", "S2", "HALPA OY"}, 13));
}

FailingDiskRow loginWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::ReceiptDevice printer(*t, program.executable.file("lpt1.prn"));
    FailingDiskRow row =
        testing_support::firstLoginWithFault(t, program, call, error, dropFeedFiles);
    // A box that says lines were not stored says the rest waits for the code typed again.
    for (const ui::ShownBox& box : row.told) {
        if (box.prompt.find(" ei tallennettu") == std::string::npos ||
            box.prompt.find("-tie.txt") == std::string::npos)
            continue;
        EXPECT_NE(box.prompt.find("kun annat tunnuksesi uudelleen"), std::string::npos)
            << platform::toUtf8(box.prompt);
    }
    row.printed = testing_support::occurrences(printer.bytes(), "K\xc4YTT\xc4J\xc4LOKI");
    row.keep(t);
    return row;
}

class LoginImportFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(LoginImportFailingDisk, IsToldTrulyAndTheCodeTypedAgainImportsEachLineOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        FailingDiskRow row = loginWithFault(call, GetParam().error);
        // Every feed file taken whole, once: under its done name, its progress gone.
        for (const char* name : {"tuo-tie", "asi-tie", "toi-tie"}) {
            EXPECT_TRUE(row.files.contains(std::string(name) + ".old")) << name;
            EXPECT_FALSE(row.files.contains(std::string(name) + ".txt")) << name;
            EXPECT_FALSE(row.files.contains(std::string(name) + ".kes")) << name;
        }
        return row;
    });
}

INSTANTIATE_TEST_SUITE_P(Errors, LoginImportFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::login_import_failing_disk_testing
