/*
 * Checks the mapping against a literal holding every moved character and é, which must stay byte
 * E9.
 */
#include "core/code_pages.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace core {
namespace {

using namespace platform::literals;

TEST(CodePages, AnsiToDosMovesOnlyTheNordicLettersAndTheNoBreakBlank) {
    EXPECT_EQ(ansiToDos("ÄäÖöÅåé"_w + "\xa0x"), std::string("\x8e\x84\x99\x94\x8f\x86\xe9 x"));
    EXPECT_EQ(ansiToDos(""), "");
}

}  // namespace
}  // namespace core
