/*
 * Checks how the registry values of section "Asiakas" end up in the till. The tests are tables:
 * for each row a new till gets its keys, the options are read, and the resulting fields are
 * compared. A key left out tests the default, which is not the same as a key that is present but
 * empty.
 */
#include "core/installation_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// The value of a key in section "Asiakas"; nullopt leaves it out of the registry.
using Value = std::optional<std::string>;

// An absent value writes nothing, so the reader falls back on its own default.
void setOption(TestTill& t, const std::string& key, const Value& value) {
    if (value) t->registry.set("Asiakas", key, *value);
}

TEST(InstallationOptions, OnlyExactlyTwoDecimalsKeepsTwoDecimalPrices) {
    // The value is compared as text, not as a number: "02" and "2 " would both read as 2, yet they
    // switch to three decimals.
    const std::vector<std::pair<Value, bool>> cases = {
        {std::nullopt, false}, {"2", false}, {"3", true},  {"", true},
        {" 2", true},          {"2 ", true}, {"02", true}, {"kaksi", true},
    };
    for (const auto& [value, three] : cases) {
        SCOPED_TRACE(value.value_or("<absent>"));
        TestTill t;
        setOption(t, "Desimaalit", value);
        readInstallationOptions(*t);
        EXPECT_EQ(t->threeDecimalPrices, three);
    }
}

TEST(InstallationOptions, OnlyTheDefaultVatLabelGivesTwentyTwoPercent) {
    struct Case {
        Value value;
        std::string label;
        std::string rate;
    };
    // Upper case or a missing full stop is enough to lose the 22 percent, while the label itself
    // is kept as written.
    const std::vector<Case> cases = {
        {std::nullopt, "Alv rek.", "22"},
        {"Alv rek.", "Alv rek.", "22"},
        {"ALV REK.", "ALV REK.", "0"},
        {"Alv rek", "Alv rek", "0"},
        {"", "", "0"},
        {"Y-tunnus 1234567-8", "Y-tunnus 1234567-8", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("<absent>"));
        TestTill t;
        setOption(t, "AlvRek", c.value);
        readInstallationOptions(*t);
        EXPECT_EQ(t->vatRegistrationText, c.label);
        EXPECT_EQ(t->defaultVatRateText, c.rate);
    }
}

TEST(InstallationOptions, VariantIsUpperCasedAndColourReadByItsLeadingNumber) {
    struct Case {
        Value variant;
        std::string upper;
        Value colour;
        int16_t number;
    };
    // The default 9 stands only for a missing key: an empty value or one without a leading number
    // gives 0, and so does 99999, which does not fit 16 bits. In " 4 punainen" the blank before
    // the number and the word after it do no harm.
    const std::vector<Case> cases = {
        {std::nullopt, "", std::nullopt, 9},
        {"zuzediz", "ZUZEDIZ", "12", 12},
        {"Zuzediz", "ZUZEDIZ", " 4 punainen", 4},
        {"pääty"_w, "PÄÄTY"_w, "", 0},
        {"", "", "sininen", 0},
        {"a", "A", "99999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant.value_or("<absent>"));
        TestTill t;
        setOption(t, "Sovitus", c.variant);
        setOption(t, "Väri"_w, c.colour);
        readInstallationOptions(*t);
        EXPECT_EQ(t->installationVariant, c.upper);
        EXPECT_EQ(t->frameColour, c.number);
    }
}

}  // namespace
}  // namespace core
