// The purge of old data reads and removes other tills' files: their day markers and lock files,
// which anyone who can write the shared folder can replace with a folder, a FIFO, a socket, a
// device, a symbolic link or a hard link to a file elsewhere. The page's save runs in a child
// process waited for far longer than it takes, on the layout a fresh till has (till 01, its work
// folder the data folder): it never hangs, never changes a file outside the folder, and either
// purges or names in every box the planted name and what to do; once the user has done that, the
// save runs again and purges.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "admin/settings_fields.h"
#include "admin/settings_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/bounded_child.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/purge_data_till.h"
#include "tests/support/temp_folder.h"
#include "tests/support/told_in_child.h"
#include "ui/message_box.h"

namespace admin {
namespace {

namespace fs = std::filesystem;
using namespace platform::literals;
using testing_support::PlantedKind;

// Another till's marker and lock file, the marker of a till that has no lock file here and the
// lock file of one that has no marker, in either case. The own marker is the start's to check.
// The switch list's draft name, which the purge writes itself.
const char* const kPurgeNames[] = {"DALMO.02@", "DALMO.02H", "DALMO.03@", "dalmo.04h", "DALMO.PRS"};

std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = testing_support::readBytes(entry.path());
    }
    return files;
}

// The page's save as the user makes it, every box answered with its default: "purged" when the
// run went through (no purge file left, the decision and the table printed), else "not purged".
std::string savePurgePage(testing_support::PurgeDataTill& a) {
    try {
        core::manageDataFiles(*a.t, 0);
        a.w().viesivut(*a.t, static_cast<int>(SettingsPage::Purge));
    } catch (const core::ProgramExit&) {
        return testing_support::toldBy(a.t, "program ended");
    }
    const bool purged = !platform::fileExists(a.folder() + "DALMO.PRG") &&
                        testing_support::occurrences(a.printer->bytes(), "POISTOAJO TEHTY") == 1;
    return testing_support::toldBy(a.t, purged ? "purged" : "not purged");
}

struct Outcome {
    testing_support::ChildOutcome child;
    std::vector<std::string> boxes;
};

// The child opens the data files itself: locks held here would be its own and another's at once.
Outcome saveInChild(testing_support::PurgeDataTill& a) {
    a.t->files.closeAll();
    Outcome outcome{testing_support::runInChild([&a] { return savePurgePage(a); }), {}};
    outcome.boxes = testing_support::boxesOf(outcome.child.said);
    return outcome;
}

class PurgePlantedName : public testing::TestWithParam<const char*> {};

TEST_P(PurgePlantedName, NeverHangsWritesOutsideOrKeepsThePurgeOutUntold) {
    const std::string name = GetParam();
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        const testing_support::TempFolder outside;
        const testing_support::TempFolder printerFolder;
        testing_support::PurgeDataTill a;
        a.printer =
            std::make_unique<testing_support::ReceiptDevice>(*a.t, printerFolder.file("lp-01"));
        a.logIn(testing_support::kPurgeLimitDay, {12, 13, 15});
        writeBytes(outside.file("arvokas.txt"), "7\r\n");
        const std::string path = a.folder() + name;
        fs::remove_all(path);
        testing_support::plant(kind, path, outside.file("arvokas.txt"));
        const auto outsideBefore = filesUnder(outside.path());

        const Outcome first = saveInChild(a);

        ASSERT_TRUE(first.child.ended) << "hung or died";
        EXPECT_EQ(filesUnder(outside.path()), outsideBefore);
        std::string told = "told:";
        for (const std::string& box : first.boxes) told += "\n" + platform::toUtf8(box);
        SCOPED_TRACE(told);
        for (const char* end : {"exception", "program ended"})
            EXPECT_FALSE(first.child.said.starts_with(end)) << platform::toUtf8(first.child.said);
        if (first.child.said.starts_with("purged")) continue;
        ASSERT_FALSE(first.boxes.empty());
        for (const std::string& box : first.boxes) {
            EXPECT_NE(platform::upperCase(box).find(platform::upperCase(name)), std::string::npos);
            EXPECT_EQ(box.find("odottamaton virhe"), std::string::npos);
            EXPECT_NE(box.find("Vanhoja tietoja ei poistettu"_w), std::string::npos);
        }
        // The user does as told: what stands at the name is taken away, and the save purges.
        fs::remove_all(path);
        const Outcome again = saveInChild(a);
        ASSERT_TRUE(again.child.ended);
        EXPECT_TRUE(again.child.said.starts_with("purged")) << platform::toUtf8(again.child.said);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, PurgePlantedName, testing::ValuesIn(kPurgeNames),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string shown;
                             for (const char c : std::string(info.param))
                                 shown += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return shown;
                         });

}  // namespace
}  // namespace admin
