// Each road by which the till replaces a file under a work name ("~", ".uusi"), with each kind of
// entry that is no file of the till's own laid at that work name by anyone who can write the
// folder: the file gets its new content (or keeps its old one when the bracket is taken back),
// and what was laid is moved aside as it is, never followed, written through or removed, and named
// once in Finnish.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/till_fixture.h"

namespace core::work_name_writes_testing {

using testing_support::PlantedKind;
using testing_support::readBytes;

struct Road {
    const char* what;
    const char* suffix;
    // Writes "uusi" to the path; false when the change is taken back.
    std::function<bool(Till& till, const std::string& path)> write;
};

const Road kRoads[] = {
    {"a replace inside a bracket", "~",
     [](Till& till, const std::string& path) {
         WriteModeScope bracket(till);
         replaceWithBracket(till, path, "uusi");
         bracket.commit();
         return true;
     }},
    {"a replace inside a bracket taken back", "~",
     [](Till& till, const std::string& path) {
         WriteModeScope bracket(till);
         replaceWithBracket(till, path, "uusi");
         return false;
     }},
    {"a replace outside a bracket", "~",
     [](Till& till, const std::string& path) {
         replaceWithBracket(till, path, "uusi");
         return true;
     }},
    {"a replace at the commit", "~",
     [](Till& till, const std::string& path) {
         WriteModeScope bracket(till);
         replaceAtCommitWithBracket(
             till, path, [](platform::File& file) { file.writeAt(0, std::string_view("uusi")); });
         bracket.commit();
         return true;
     }},
    {"a text file replaced", ".uusi",
     [](Till& till, const std::string& path) {
         replaceTextFile(till, path, "uusi");
         return true;
     }},
};

TEST(WorkNameWrites, WhatStandsAtAWorkNameGoesAsideNamedAndTheFileIsWritten) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.what);
        for (const PlantedKind kind : testing_support::plantableKinds()) {
            SCOPED_TRACE(testing_support::describe(kind));
            testing_support::TestTill t;
            manageDataFiles(*t, 0);
            const std::string path = t->dataFolder + "DALMO.01K";
            const std::string work = path + road.suffix;
            const std::string other = t.folder->file("arvokas.txt");
            testing_support::writeBytes(path, "vanha");
            testing_support::writeBytes(other, "arvokas");
            testing_support::plant(kind, work, other);
            const unsigned planted = testing_support::kindAt(work);

            const bool stored = road.write(*t, path);
            t->files.closeAll();

            EXPECT_EQ(readBytes(path), stored ? "uusi" : "vanha");
            EXPECT_EQ(readBytes(other), "arvokas");
            EXPECT_EQ(testing_support::kindAt(work), 0u);
            EXPECT_EQ(testing_support::kindAt(work + ".VIALLINEN"), planted);
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            const std::string& told = t.boxes.shown()[0].prompt;
            EXPECT_NE(told.find(work + ".VIALLINEN"), std::string::npos) << platform::toUtf8(told);
            EXPECT_NE(told.find(testing_support::toldAs(kind)), std::string::npos)
                << platform::toUtf8(told);
        }
    }
}

}  // namespace core::work_name_writes_testing
