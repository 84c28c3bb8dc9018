#pragma once
// The fixture of the rollback journal's tests: a till on a data set with an item file, a journal
// file and a side file, and one change to each of them made inside a bracket, with what the files
// hold before and after it.

#include <gtest/gtest.h>

#include <string>

#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "platform/file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

class RollbackJournalTest : public ::testing::Test {
  protected:
    RollbackJournalTest() {
        writeBytes(file("DALMO.002"), std::string(356 * 2, 'a'));
        writeBytes(file("DALMO.004"), std::string(104, 'j'));
        writeBytes(file("SIDE.DAT"), "vanha");
        manageDataFiles(*t, 0);
    }
    std::string file(const std::string& name) const { return t.folder->file(name); }
    // Whether a journal with entries is on the disk; an empty one is kept for the next bracket.
    bool journalLeft() const { return platform::fileLength(file(core::kRollbackJournalName)) > 0; }

    // Inside a bracket: overwrites an item, appends to the journal, makes a new side file and
    // renames another.
    void writeChanges() {
        t->files.at(core::kItemSlot).writeAt(356, std::string(356, 'b'));
        t->files.at(core::kJournalSlot).writeAt(104, std::string(104, 'k'));
        openWithBracket(*t, file("UUSI.DAT")).writeAt(0, std::string("uusi"));
        renameWithBracket(*t, file("SIDE.DAT"), file("SIDE.OLD"));
    }

    void expectAsBefore() const {
        EXPECT_EQ(readBytes(file("DALMO.002")), std::string(356 * 2, 'a'));
        EXPECT_EQ(readBytes(file("DALMO.004")), std::string(104, 'j'));
        EXPECT_EQ(readBytes(file("SIDE.DAT")), "vanha");
        EXPECT_FALSE(platform::fileExists(file("SIDE.OLD")));
        EXPECT_FALSE(platform::fileExists(file("UUSI.DAT")));
        EXPECT_FALSE(journalLeft());
    }
    void expectAsAfter() const {
        EXPECT_EQ(readBytes(file("DALMO.002")), std::string(356, 'a') + std::string(356, 'b'));
        EXPECT_EQ(readBytes(file("DALMO.004")), std::string(104, 'j') + std::string(104, 'k'));
        EXPECT_EQ(readBytes(file("UUSI.DAT")), "uusi");
        EXPECT_EQ(readBytes(file("SIDE.OLD")), "vanha");
        EXPECT_FALSE(platform::fileExists(file("SIDE.DAT")));
        EXPECT_FALSE(journalLeft());
    }

    TestTill t;
};

}  // namespace testing_support
