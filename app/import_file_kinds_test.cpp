// The first login of a till that finds the feed program's product, customer and supplier files in
// its data folder (also its work folder, as a first start lays it out), with each kind of entry
// that is no file of the feed's own (a FIFO, a socket, a device, a folder, a symbolic link or a
// hard link to a sound feed file elsewhere) at one of their names: the login ends, nothing of that
// name is imported, the data set is byte for byte that of a login without it, and what stands
// there is moved aside as it is and named in Finnish. Each login runs in a child process waited
// for far longer than a login takes, so that a till caught on a pipe fails its case alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/login_initialisation.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/bounded_child.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/party_import_lines.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "tests/support/told_in_child.h"

namespace app::import_file_kinds_testing {

using testing_support::partyImportLine;
using testing_support::PlantedKind;

struct FeedFile {
    const char* name;
    std::string lines;
};

// Two products, two customers and two suppliers.
const std::vector<FeedFile>& feedFiles() {
    static const std::vector<FeedFile> files = {
        {"tuo-tie.txt", "2001\tKAHVI\t\t24\t\t3,50\r\n2002\tTEE\t\t24\t\t2,10\r\n"},
        {"asi-tie.txt", partyImportLine({"KANTA", "K1", "AALTO AINO"}, 12) +
                            partyImportLine({"KANTA", "K2", "BERG BO"}, 12)},
        {"toi-tie.txt", partyImportLine({"TUKUT", "S1", "TUKKU OY", "PL 1"}, 13) +
                            partyImportLine({"TUKUT", "S2", "HALPA OY"}, 13)},
    };
    return files;
}

struct Login {
    bool ended = false;
    // "signed in" or how it ended, and the boxes shown.
    std::string said;
    testing_support::FolderBytes stored;
    unsigned aside = 0;
    bool doneName = false;
    std::string feedElsewhere;
};

// The first login with the feed files, `left` not among them; with `kind`, that laid at its name
// instead, a link leading to a sound copy of its lines elsewhere.
Login firstLogin(const FeedFile& left, const PlantedKind* kind) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    const std::string dataSet = program.program.file("DATASET/");
    const testing_support::TempFolder outside;
    const std::string elsewhere = kind != nullptr && *kind == PlantedKind::HardLink
                                      ? t.folder->file("syote.txt")
                                      : outside.file("syote.txt");
    testing_support::writeBytes(elsewhere, left.lines);
    const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
        program.startWith([&] {
            EXPECT_TRUE(core::prepareDataSetAtLogin(*t));
            t->files.closeAll();
            for (const FeedFile& file : feedFiles()) {
                if (file.name != left.name)
                    testing_support::writeBytes(t->workFolder + file.name, file.lines);
            }
            if (kind != nullptr)
                testing_support::plant(*kind, t->workFolder + left.name, elsewhere);
            t.driver.typeText("1234\r");
        });
        t->files.closeAll();
        return testing_support::toldBy(
            t, t->signIn.loginCode.trimmed() == "1234" ? "signed in" : "not signed in");
    });
    Login login;
    login.ended = outcome.ended;
    login.said = outcome.said;
    login.stored = testing_support::folderBytes(dataSet);
    std::erase_if(login.stored,
                  [](const auto& file) { return !testing_support::isDataSetFile(file.first); });
    const std::string path = dataSet + left.name;
    login.aside = testing_support::kindAt(path + ".VIALLINEN");
    const std::string done = std::string(left.name).substr(0, 8) + "old";
    login.doneName = testing_support::kindAt(dataSet + done) != 0;
    login.feedElsewhere = testing_support::readBytes(elsewhere);
    return login;
}

TEST(ImportFileKinds, WhatStandsAtAFeedFilesNameIsNamedAndNothingOfItIsImported) {
    for (const FeedFile& feed : feedFiles()) {
        SCOPED_TRACE(feed.name);
        const Login without = firstLogin(feed, nullptr);
        ASSERT_TRUE(without.ended);
        ASSERT_EQ(without.said, "signed in") << platform::toUtf8(without.said);
        for (const PlantedKind kind : testing_support::plantableKinds()) {
            SCOPED_TRACE(testing_support::describe(kind));
            const Login login = firstLogin(feed, &kind);
            ASSERT_TRUE(login.ended) << "hung or died: " << platform::toUtf8(login.said);
            const std::vector<std::string> boxes = testing_support::boxesOf(login.said);
            SCOPED_TRACE("told:" + testing_support::boxesInUtf8(boxes));
            EXPECT_TRUE(login.said.starts_with("signed in"));
            EXPECT_EQ(login.stored, without.stored);
            EXPECT_FALSE(login.doneName);
            EXPECT_EQ(login.feedElsewhere, feed.lines);
            EXPECT_NE(login.aside, 0u);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(std::string(feed.name) + ".VIALLINEN"), std::string::npos);
            EXPECT_NE(boxes[0].find(testing_support::toldAs(kind)), std::string::npos);
        }
    }
}

}  // namespace app::import_file_kinds_testing
