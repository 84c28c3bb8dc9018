// The start's sweep of the remembered limits' work names (rapo<NNN>.ini.uusi, which a replace of
// rapo<NNN>.ini cut short by a kill or a power cut leaves), in the two layouts a till works in:
// till 01, whose work folder is the shared data folder, and a till with a work folder of its own,
// whose data folder is till 01's. Each work name of the till's own goes and the file it would
// have replaced stays whole; names of another making, and what lies in another till's work folder,
// stay byte for byte; what is no plain file goes aside named; a name the disk will not let go is
// told and stays for the next write.

#include "reports/remembered_limits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::writeBytes;

// The limits' files as the till keeps them, and half of a new content under each work name:
// the reports' numbers as threeDigits spells them, a negative and a four-digit one included.
const std::map<std::string, std::string> kKept = {
    {"rapo001.ini", "nul\r\nnul\r\nnul\r\nA000001\r\n"},
    {"rapo058.ini", "KAHVI\r\n1\r\n9\r\n"},
    {"rapo-01.ini", "nul\r\nnul\r\nnul\r\n"},
    {"rapo1234.ini", "nul\r\nnul\r\nnul\r\nM000002\r\n"},
};
constexpr const char* kHalf = "nul\r\nn";

// Names the till never writes its limits under: another case, too few digits, a leading zero
// too many, a name that only begins so, another suffix.
const std::vector<std::string> kOtherNames = {
    "RAPO001.INI.uusi",  "rapo01.ini.uusi", "rapo0001.ini.uusi",         "rapo+01.ini.uusi",
    "raportti.ini.uusi", "rapo001.ini~",    "rapo001.ini.uusi.VIALLINEN"};

std::vector<std::string> boxTexts(const testing_support::TestTill& t) {
    std::vector<std::string> texts;
    for (const ui::ShownBox& box : t.boxes.shown()) texts.push_back(box.prompt);
    return texts;
}

// Lays the till's kept files with their cut work names, and the other names, in `folder`.
void lay(const std::string& folder) {
    for (const auto& [name, bytes] : kKept) {
        writeBytes(folder + name, bytes);
        writeBytes(folder + name + ".uusi", kHalf);
    }
    for (const std::string& name : kOtherNames) writeBytes(folder + name, name);
}

void expectOthersAsLaid(const std::string& folder) {
    for (const std::string& name : kOtherNames) EXPECT_EQ(readBytes(folder + name), name) << name;
}

TEST(RememberedLimitsWork, TheTillsOwnWorkNamesGoInEitherLayoutAndNothingElse) {
    for (const bool ownWorkFolder : {false, true}) {
        SCOPED_TRACE(ownWorkFolder ? "a work folder of its own" : "till 01: the data folder");
        testing_support::TestTill t;
        if (ownWorkFolder) t->workFolder = t.folder->subfolder("KASSA2");
        lay(t->workFolder);
        // Till 01's own, in the shared data folder: another till's work, for the till of its own.
        if (ownWorkFolder) lay(t->dataFolder);

        removeLeftRememberedLimitsWork(*t);

        EXPECT_TRUE(t.boxes.shown().empty());
        for (const auto& [name, bytes] : kKept) {
            SCOPED_TRACE(name);
            EXPECT_EQ(readBytes(t->workFolder + name), bytes);
            EXPECT_EQ(testing_support::kindAt(t->workFolder + name + ".uusi"), 0u);
            if (ownWorkFolder) {
                EXPECT_EQ(readBytes(t->dataFolder + name + ".uusi"), kHalf);
            }
        }
        expectOthersAsLaid(t->workFolder);
        if (ownWorkFolder) expectOthersAsLaid(t->dataFolder);
    }
}

// A FIFO or a link at a work name is no write of the till's: it goes aside as it stands, named,
// and what the link leads to is not touched.
TEST(RememberedLimitsWork, WhatIsNoFileGoesAsideNamed) {
    for (const testing_support::PlantedKind kind :
         {testing_support::PlantedKind::Fifo, testing_support::PlantedKind::Link,
          testing_support::PlantedKind::Folder}) {
        SCOPED_TRACE(testing_support::describe(kind));
        testing_support::TestTill t;
        const testing_support::TempFolder outside;
        writeBytes(outside.file("arvokas.txt"), "arvokas");
        const std::string work = t->workFolder + "rapo007.ini.uusi";
        testing_support::plant(kind, work, outside.file("arvokas.txt"));

        removeLeftRememberedLimitsWork(*t);

        EXPECT_EQ(testing_support::kindAt(work), 0u);
        EXPECT_NE(testing_support::kindAt(work + ".VIALLINEN"), 0u);
        EXPECT_EQ(readBytes(outside.file("arvokas.txt")), "arvokas");
        const std::vector<std::string> told = boxTexts(t);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(work + ".VIALLINEN"), std::string::npos)
            << platform::toUtf8(told[0]);
        EXPECT_NE(told[0].find(testing_support::toldAs(kind)), std::string::npos)
            << platform::toUtf8(told[0]);
    }
}

// A disk that refuses the removal: the name is told with the cause, stays as it was, and the till
// goes on; the kept file is not touched.
TEST(RememberedLimitsWork, ANameThatCannotGoIsToldAndStays) {
    for (const int error : {EIO, EROFS}) {
        SCOPED_TRACE(error);
        testing_support::TestTill t;
        writeBytes(t->workFolder + "rapo003.ini", "nul\r\nnul\r\nnul\r\n");
        writeBytes(t->workFolder + "rapo003.ini.uusi", kHalf);
        {
            const testing_support::FailingDiskFrom failing(1, error);
            removeLeftRememberedLimitsWork(*t);
            EXPECT_TRUE(failing.reached());
        }
        EXPECT_EQ(readBytes(t->workFolder + "rapo003.ini.uusi"), kHalf);
        EXPECT_EQ(readBytes(t->workFolder + "rapo003.ini"), "nul\r\nnul\r\nnul\r\n");
        const std::vector<std::string> told = boxTexts(t);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(t->workFolder + "rapo003.ini.uusi"), std::string::npos)
            << platform::toUtf8(told[0]);
        EXPECT_NE(told[0].find("seuraava tallennus yrittää sitä uudelleen"_w), std::string::npos)
            << platform::toUtf8(told[0]);
    }
}

}  // namespace
}  // namespace reports
