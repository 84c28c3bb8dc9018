#include "core/told_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;

// A change whose file cannot be opened, for a cause the user can mend or one that passes when
// another till lets go: it is put back and told as not stored, with what to do for that cause.
TEST(ToldChange, AChangeNotStoredSaysWhatToDoForItsCause) {
    struct Row {
        const char* cause;
        const char* name;
        // Another till holds the file to itself while the change is made.
        bool held;
        std::string remedy;
    };
    const Row rows[] = {
        {"another till holds the file", "ASIAKAS.LST", true,
         " Odota, että toinen kassa saa työnsä valmiiksi. Yritä sitten uudelleen."_w},
        {"the file's folder is gone", "puuttuu/ASIAKAS.LST", false,
         " Tarkista tietokansion yhteys ja yritä uudelleen."_w},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cause);
        testing_support::TestTill t("01");
        testing_support::writeNumberedMessages(*t);
        const std::string path = t->dataFolder + row.name;
        std::optional<platform::File> held;
        if (row.held) held.emplace(platform::File::openExclusive(path));
        bool putBack = false;
        const bool stored = changeInToldBracket(
            *t, {"Asiakasta ei tallennettu", "Asiakas on yhä auki."_w, "Asiakas on tallennettu"},
            [&] {
                platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                     platform::Create::IfMissing);
            },
            [&] { putBack = true; });
        EXPECT_FALSE(stored);
        EXPECT_TRUE(putBack);
        EXPECT_EQ(t->writeModeDepth, 0);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const std::string& prompt = t.boxes.shown()[0].prompt;
        EXPECT_TRUE(prompt.starts_with(" Asiakasta ei tallennettu: Tiedostoa " + path))
            << platform::toUtf8(prompt);
        EXPECT_TRUE(prompt.ends_with(".\r\nAsiakas on yhä auki."_w + row.remedy))
            << platform::toUtf8(prompt);
    }
}

}  // namespace
}  // namespace core
