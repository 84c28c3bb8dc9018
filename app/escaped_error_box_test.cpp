// The box of an error that no code path expected says in Finnish what failed and what became of
// the saves: no internal text of the program or its libraries reaches the user.

#include "app/escaped_error_box.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace app {
namespace {

using namespace platform::literals;

std::string toldFor(testing_support::TestTill& t, std::exception_ptr error) {
    t.boxes.clear();
    EXPECT_TRUE(tellEscapedError(*t, error));
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    return t.boxes.shown().empty() ? std::string() : t.boxes.shown().front().prompt;
}

TEST(EscapedErrorBox, TheCauseIsToldInFinnishAndNoInternalTextPasses) {
    testing_support::TestTill t("01");
    core::manageDataFiles(*t, 0);
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string begins;
        const char* hidden;
    };
    const Case cases[] = {
        {"a caller's mistake", std::make_exception_ptr(std::logic_error("file slot 7 is not open")),
         "Ohjelmassa tapahtui odottamaton virhe."_w, "slot"},
        {"a library's file error",
         std::make_exception_ptr(std::filesystem::filesystem_error(
             "cannot copy", "/d/DALMO.004", std::make_error_code(std::errc::no_space_on_device))),
         "Tiedostoa /d/DALMO.004 ei voi käyttää (käyttöjärjestelmän virhe numero 28)"_w, "cannot"},
        {"the program's own words",
         std::make_exception_ptr(std::runtime_error("DALMO.000: ohjaustietue puuttuu")),
         "DALMO.000: ohjaustietue puuttuu", "odottamaton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string told = toldFor(t, c.error);
        EXPECT_TRUE(told.starts_with(c.begins)) << platform::toUtf8(told);
        EXPECT_EQ(told.find(c.hidden), std::string::npos) << platform::toUtf8(told);
        // No bracket was open: nothing is claimed taken back that was not.
        EXPECT_NE(told.find("valmiiksi tallennetut muutokset ovat tallessa"), std::string::npos)
            << platform::toUtf8(told);
    }
}

TEST(EscapedErrorBox, ABracketLeftOpenIsTakenBackAndToldSo) {
    testing_support::TestTill t("01");
    core::manageDataFiles(*t, 0);
    const int64_t before = t->files.at(core::kKeyIndexSlot).size();
    core::enterWriteMode(*t);
    platform::File& index = t->files.at(core::kKeyIndexSlot);
    index.writeAt(index.size(), std::string(43, 'K'));
    const std::string told =
        toldFor(t, std::make_exception_ptr(std::runtime_error("tulostin ei vastaa")));
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_NE(told.find("kesken jääneet tallennukset on peruttu"_w), std::string::npos)
        << platform::toUtf8(told);
    EXPECT_EQ(t->files.at(core::kKeyIndexSlot).size(), before);
}

// A file another till holds to itself is met on a road that does not wait for it: the box names
// the file, says that another till uses it and that the user waits for that till and tries again;
// no cause to mend is asked for, since none is broken.
TEST(EscapedErrorBox, AFileAnotherTillHoldsIsToldWithTheWaitNotAMend) {
    testing_support::TestTill t("01");
    core::manageDataFiles(*t, 0);
    for (const char* name : {"DALMO.UND", "DALMO.01L", "asi-tie.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = t->dataFolder + name;
        // The other till's hold: a lock of its own open file, as another process's would be.
        const platform::File held = platform::File::openExclusive(path);
        std::exception_ptr met;
        try {
            platform::File::openSharedRead(path);
        } catch (const platform::FileError&) {
            met = std::current_exception();
        }
        ASSERT_TRUE(met);
        const std::string told = toldFor(t, met);
        EXPECT_TRUE(told.starts_with("Tiedostoa " + path +
                                     " ei voi avata: toinen kassa käyttää "
                                     "sitä.\r\n"_w))
            << platform::toUtf8(told);
        EXPECT_TRUE(
            told.ends_with(" Odota, että toinen kassa saa työnsä valmiiksi. Yritä sitten "
                           "uudelleen. Jos tiedosto pysyy varattuna, tarkista, mikä kassa sitä "
                           "käyttää."_w))
            << platform::toUtf8(told);
        EXPECT_EQ(told.find("Korjaa syy"), std::string::npos) << platform::toUtf8(told);
    }
}

}  // namespace
}  // namespace app
