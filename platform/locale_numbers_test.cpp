#include "platform/locale_numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

// The C library keeps for the process's life what newlocale reads from a LOCPATH folder, where
// the leak check counts it as lost: the calls of the test are left out of that check.
template <class Call>
char unchecked(Call call) {
#if defined(__SANITIZE_ADDRESS__)
    const __lsan::ScopedDisabler noLeakCheck;
#endif
    return call();
}

char separatorOf(const char* locale) {
    return unchecked([locale] { return decimalSeparatorOfLocale(locale); });
}

char environmentSeparator() {
    return unchecked([] { return localeDecimalSeparator(); });
}

// Locales compiled from the C library's sources into a folder of the test's own, which LOCPATH
// then names, so that the test needs no locale installed on the machine.
class LocaleNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"en_US", "fi_FI"}) {
            const std::string command = "localedef -c -i " + std::string(name) + " -f UTF-8 '" +
                                        folder.file(std::string(name) + ".UTF-8") +
                                        "' >/dev/null 2>&1";
            const int status = std::system(command.c_str());
            ASSERT_TRUE(std::filesystem::exists(folder.file(std::string(name) + ".UTF-8")))
                << "localedef (status " << status
                << ") and the locale sources (Debian package locales) are needed";
        }
        for (const char* variable : {"LOCPATH", "LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(variable);
            saved.emplace_back(variable,
                               value == nullptr ? std::nullopt : std::optional<std::string>(value));
            ::unsetenv(variable);
        }
        ::setenv("LOCPATH", folder.path().c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [variable, value] : saved) {
            if (value) {
                ::setenv(variable.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(variable.c_str());
            }
        }
    }

    testing_support::TempFolder folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(LocaleNumbers, TheSignIsTheLocalesAndACommaWithoutOne) {
    struct Case {
        const char* locale;
        char separator;
    };
    for (const Case& c :
         {Case{"en_US.UTF-8", '.'}, Case{"fi_FI.UTF-8", ','}, Case{"", ','}, Case{"C", ','},
          Case{"POSIX", ','}, Case{"C.UTF-8", ','}, Case{"xx_XX.UTF-8", ','}}) {
        EXPECT_EQ(separatorOf(c.locale), c.separator) << c.locale;
    }
}

// The numeric category as the C library chooses it: LC_ALL over LC_NUMERIC over LANG.
TEST_F(LocaleNumbers, TheEnvironmentChoosesTheLocaleOfNumbers) {
    EXPECT_EQ(environmentSeparator(), ',');
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(environmentSeparator(), '.');
    ::setenv("LC_NUMERIC", "fi_FI.UTF-8", 1);
    EXPECT_EQ(environmentSeparator(), ',');
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(environmentSeparator(), '.');
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(environmentSeparator(), ',');
    // An empty variable counts as unset.
    ::setenv("LC_ALL", "", 1);
    EXPECT_EQ(environmentSeparator(), ',');
    ::unsetenv("LC_NUMERIC");
    EXPECT_EQ(environmentSeparator(), '.');
}

}  // namespace
}  // namespace platform
