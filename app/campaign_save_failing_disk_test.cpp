// A new campaign saved in the campaign window of a started till, as the user keys it, with the
// data folder's disk (the work folder's too, as a fresh installation has them), or the program
// folder's where the print is spooled, failing for good from any write, flush, truncation, rename
// or delete of the save on, until the first box, when room is made: the box says whether the
// campaign is stored, the window stays on its last limit box when it is not, and the user's next
// Enter there leaves what an uncut save leaves, file by file: the campaign's number taken once,
// its file with its limits, the benefit table, and the campaign printed once. A campaign stored
// whose print did not go is told so, with the window's road that prints it again, which the user
// then takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/benefit_window.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::campaign_save_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

// The fault armed for the saving Enter under the data folder given; none when it is empty.
using Fault = std::function<std::function<bool()>(const std::string& dataFolder)>;

// Where the fault is: the data folder, the program folder (the data set beneath it), or the
// program folder's spools alone, as when the program folder lies on a disk of its own.
enum class Disk { Data, Program, Spools };

// Campaign SYKSY at 10 % for the customer group VAKIOT, typed in up to its last limit box, whose
// Enter saves it with `fault` armed under the folder of `disk`. A campaign told as not stored is
// saved by the next Enter on the last box, where the window leaves the user.
// Whether a box of the row begins with `words`.
bool told(const FailingDiskRow& row, const std::string& words) {
    for (const ui::ShownBox& box : row.told)
        if (box.prompt.starts_with(words)) return true;
    return false;
}

FailingDiskRow saveWithFault(const Fault& fault, Disk disk = Disk::Data) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::CashSaleRoad road(*t, *t.folder);
    program.start();
    {
        core::WriteModeScope bracket(*t);
        core::findOrCreateKeyRecord(*t, "CVAKIOT");
        bracket.commit();
    }
    core::switchModule(*t, core::kBenefitsJob);
    customers::BenefitWindow& w = t.app.form<customers::BenefitWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "akoodi4");
    // Name, the two dates as proposed, 10 %, no price, the group box ticked with VAKIOT typed in
    // its search field, back to the box and on to the last one.
    t.driver.typeText("SYKSY\r\r\r10\r\r");
    EXPECT_EQ(t.driver.focusedName(), "pvc(10)");
    t.driver.pressKey(ui::kKeySpace);
    t.driver.typeText("vakiot\r");
    t.driver.pressKey(ui::kKeyDown);
    t.driver.typeText("\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "pvc(13)");

    FailingDiskRow row;
    const std::string folder = disk == Disk::Data ? t->dataFolder : program.program.path();
    const std::string failing = std::filesystem::canonical(folder).string() + "/" +
                                (disk == Disk::Spools ? "DALMO.KP" : "");
    row.armWith(t,
                fault ? [&] { return fault(failing); } : std::function<std::function<bool()>()>());
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    const bool stored = testing_support::seenByAnotherTill(
        t, [](core::Till& other) { return platform::fileExists(other.dataFolder + "a0001.0ET"); });
    if (!row.told.empty()) {
        row.expectToldTruly(stored, "Kampanjaa ei tallennettu"_w, folder);
        if (!stored) {
            // Still open on the last box, the campaign as typed and not yet numbered.
            EXPECT_EQ(t.driver.focusedName(), "pvc(13)");
            EXPECT_EQ(w.akoodi4.text(), "SYKSY");
            EXPECT_EQ(w.campaignNumber(), "");
            const std::size_t boxes = row.told.size();
            t.driver.pressKey(ui::kKeyReturn);
            EXPECT_EQ(row.told.size(), boxes);
        }
    }
    EXPECT_EQ(t.driver.focusedName(), "akoodi4");
    EXPECT_EQ(w.akoodi4.text(), "");
    if (told(row, "Kampanja SYKSY on tallennettu, mutta sen tulostetta ei voitu kirjoittaa")) {
        // The road the box names: the campaign's name, Enter from field to field up to the last
        // limit box, and Enter there.
        t.driver.typeText("SYKSY\r");
        for (int field = 0; field < 8 && t.driver.focusedName() != "pvc(13)"; ++field)
            t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(t.driver.focusedName(), "pvc(13)");
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(t.driver.focusedName(), "akoodi4");
    }
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    // The campaign keeps its limit: customer group VAKIOT only.
    EXPECT_NE(testing_support::readBytes(t->dataFolder + "a0001.0ET").find("\r\n*\r\nC0"),
              std::string::npos);
    // The till's next print, which sends ahead of itself a print left waiting in its spool.
    devices::dispatchPrintList(*t, core::DocumentKind::userLog, nullptr);
    row.printed = testing_support::occurrences(road.printed(), "KAMPANJA : SYKSY");
    EXPECT_EQ(row.printed, 1u);
    row.keep(t);
    return row;
}

class CampaignSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

// The program folder's disk failing, the data folder beneath it as a fresh installation has it,
// or its spools alone: the campaign ends stored and printed once, as an uncut save leaves it. A
// fault met only by removing the print's hand-over record once the printer has it may pass
// untold: the record says what the printer took, and costs no question and no print.
TEST_P(CampaignSaveFailingDisk, OnTheProgramFolderIsToldTrulyAndPrintedOnceByTheRoadItNames) {
    for (const Disk disk : {Disk::Program, Disk::Spools}) {
        SCOPED_TRACE(disk == Disk::Program ? "the program folder" : "its spools");
        testing_support::runFailingProgramDiskTable(
            [&](std::optional<int> call) {
                if (!call) return saveWithFault(nullptr, disk);
                return saveWithFault(
                    [&](const std::string& failing) {
                        return testing_support::armFailingDisk(*call, GetParam().error, failing);
                    },
                    disk);
            },
            {}, [](const FailingDiskRow&) { return true; });
    }
}

TEST_P(CampaignSaveFailingDisk, IsToldTrulyAndTheNextEnterStoresAndPrintsTheCampaignOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        if (!call) return saveWithFault(nullptr);
        return saveWithFault([&](const std::string& disk) {
            return testing_support::armFailingDisk(*call, GetParam().error, disk);
        });
    });
}

// One flush in the data folder failing once, anywhere in the save (the benefit table's rebuild
// too), and the disk well again: the campaign is stored with its table or told as not stored,
// never stored beside the table it had before.
TEST(CampaignSaveFailingFlush, IsToldTrulyAndTheNextEnterStoresTheCampaignWithItsTable) {
    testing_support::runFailingDiskTable([](std::optional<int> flush) {
        if (!flush) return saveWithFault(nullptr);
        return saveWithFault([&](const std::string& disk) {
            return testing_support::armFailingFlush(*flush, disk);
        });
    });
}

// Whatever stands at the spools' names in place of a file when the campaign is saved (another
// name for an outside file, a folder, a FIFO ...), the print never goes through it: the campaign
// is stored, and the box says so, why its print is missing and the road that prints it again;
// once the entries are gone, that road, typed, prints the campaign once and leaves its file as it
// was. An entry the spool takes its name from prints the campaign at once, with no box.
TEST(CampaignSave, APrintThatCannotBeSpooledIsToldStoredAndPrintedOnceByTheRoadItNames) {
    for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        testing_support::TestTill t;
        testing_support::StartedProgram program(t);
        testing_support::CashSaleRoad road(*t, *t.folder);
        program.start();
        road.setSaleStart();
        const std::string outside = t.folder->file("muualla.txt");
        testing_support::writeBytes(outside, "ULKOPUOLINEN");
        for (const char* spool : {"DALMO.KPA", "DALMO.KPB"})
            testing_support::plant(kind, program.program.file(spool), outside);
        core::switchModule(*t, core::kBenefitsJob);
        t.app.form<customers::BenefitWindow>(*t);
        std::vector<ui::ShownBox> told;
        t.boxes.onShow = [&](const ui::ShownBox& box) { told.push_back(box); };
        t.driver.typeText("SYKSY\r\r\r10\r\r\r\r\r\r");
        EXPECT_EQ(t.driver.focusedName(), "akoodi4");
        const std::string stored = testing_support::readBytes(t->dataFolder + "a0001.0ET");
        EXPECT_NE(stored, "");
        EXPECT_EQ(testing_support::readBytes(outside), "ULKOPUOLINEN");
        // A link to an outside file, another name for one, or a folder, is never taken over.
        const bool kept = kind == testing_support::PlantedKind::HardLink ||
                          kind == testing_support::PlantedKind::Link ||
                          kind == testing_support::PlantedKind::Folder;
        EXPECT_EQ(told.empty(), !kept);
        if (told.empty()) {
            EXPECT_EQ(testing_support::occurrences(road.printed(), "KAMPANJA : SYKSY"), 1u);
            continue;
        }
        ASSERT_EQ(told.size(), 1u) << platform::toUtf8(told[0].prompt);
        const std::string& prompt = told[0].prompt;
        EXPECT_TRUE(prompt.starts_with(
            "Kampanja SYKSY on tallennettu, mutta sen tulostetta ei voitu kirjoittaa: "))
            << platform::toUtf8(prompt);
        EXPECT_NE(prompt.find(program.program.file("DALMO.KP")), std::string::npos);
        EXPECT_TRUE(
            prompt.ends_with("Kampanjan saa tulostettua uudelleen tallentamalla sen "
                             "uudelleen: kirjoita sen nimi, paina Enter kentästä toiseen "
                             "viimeiseen rajausruutuun asti ja Enter siinä."_w))
            << platform::toUtf8(prompt);
        EXPECT_EQ(testing_support::occurrences(road.printed(), "KAMPANJA : SYKSY"), 0u);

        for (const char* spool : {"DALMO.KPA", "DALMO.KPB"})
            std::filesystem::remove_all(program.program.file(spool));
        t.driver.typeText("SYKSY\r");
        for (int field = 0; field < 8 && t.driver.focusedName() != "pvc(13)"; ++field)
            t.driver.pressKey(ui::kKeyReturn);
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(told.size(), 1u);
        EXPECT_EQ(testing_support::occurrences(road.printed(), "KAMPANJA : SYKSY"), 1u);
        EXPECT_EQ(testing_support::readBytes(t->dataFolder + "a0001.0ET"), stored);
        EXPECT_FALSE(platform::fileExists(t->dataFolder + "a0002.0ET"));
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, CampaignSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::campaign_save_failing_disk_testing
