#include "core/field_help.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/kassa_window.h"
#include "core/module_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"
#include "ui/controls.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// The module windows by module letter "0" to "7" and "9", as the help line finds them: by their
// letters, with the label ohje; the sale window cfmyy also keeps its payment hint.
constexpr std::array<const char*, 9> kModuleWindows = {"cfmyy", "cftuo",  "cfost", "cfrap", "cfase",
                                                       "cfmja", "kassa2", "cflku", "cfkor"};
// Runs in step with kModuleWindows: an index must mean the same window in both arrays. There is no
// '8', so '9' stands at index 8.
constexpr std::array<char, 9> kModuleLetters = {'0', '1', '2', '3', '4', '5', '6', '7', '9'};

// Both bases are needed: the form lets the application find it by name, and ModuleWindow gives the
// letter and the label that the help code writes to.
template <std::size_t I>
class ModuleWindowDouble : public ui::Form, public ModuleWindow {
  public:
    explicit ModuleWindowDouble(ui::Application& app) : Form(app, kModuleWindows[I]) {}
    ui::Label ohje{*this, "ohje"};

    char moduleLetter() const override { return kModuleLetters[I]; }
    ui::Label& helpLine() override { return ohje; }
};

// Index 0 has its own class because help 8 asks the sale window for PaymentHintView, which the
// plain double does not offer.
class SaleWindowDouble : public ModuleWindowDouble<0>, public PaymentHintView {
  public:
    using ModuleWindowDouble<0>::ModuleWindowDouble;
    std::string currentPaymentHint() const override { return paymentHint; }
    std::string paymentHint;
};

class FieldHelp : public testing::Test {
  protected:
    FieldHelp() {
        // The sale window is made apart from the rest; the fold below then makes indices 1 to 8 by
        // adding 1 to each of 0 to 7.
        t.app.form<SaleWindowDouble>();
        [this]<std::size_t... I>(std::index_sequence<I...>) {
            (t.app.form<ModuleWindowDouble<I + 1>>(), ...);
        }
        (std::make_index_sequence<kModuleWindows.size() - 1>{});
    }
    ui::Form& window(const std::string& name) { return *t.app.findForm(name); }
    std::string helpLine(const std::string& name) {
        return dynamic_cast<ui::Label&>(*window(name).findControl("ohje")).caption();
    }
    std::string shown(char module, int16_t help) {
        t->currentModule = module;
        showFieldHelp(*t, help);
        // Letters without a module window are read from the Kassa label. For the others the digit
        // is the index, so '5' reads cfmja, while '9' is mapped to 8 and reads cfkor.
        if (module < '0' || module > '9' || module == '8') return kassaWindow(*t).ohje.caption();
        return helpLine(kModuleWindows.at(module == '9' ? 8 : module - '0'));
    }
    void setPaymentHint(const std::string& hint) {
        // Relies on form() handing back the window made in the constructor, so that the hint
        // reaches the one the help code asks.
        t.app.form<SaleWindowDouble>().paymentHint = hint;
    }

    TestTill t;
};

TEST_F(FieldHelp, TheModuleLetterChoosesTheWindowAndTheNumberTheText) {
    struct Case {
        char module;
        int16_t help;
        std::string line;
    };
    // The rows cover each module window, letters that fall to the Kassa label without the three
    // leading blanks, and numbers without a text. Zero shows with a blank in front, and -32768,
    // the smallest int16_t, with its minus sign and no blank.
    const std::vector<Case> cases = {
        {'1', 2, "   INFO : Anna tuotekoodi tai hae se hakemistosta"},
        {'0', 10, "   INFO : Anna tuotekoodi tai hae se hakemistosta"},
        {'2', 23, "   INFO : Anna tuotekoodi tai hae se hakemistosta"},
        {'3', 90, "   INFO : "},
        {'4', 119, "   INFO :  119 puuttuu"},
        {'5', 137, "   INFO :  137 puuttuu"},
        {'6', 0, "   INFO :  0 puuttuu"},
        {'7', 170, "   INFO :  170 puuttuu"},
        {'9', -3, "   INFO : -3 puuttuu"},
        {'9', 4, "   INFO : Ohjehinta tarvitaan mikäli aiotaan antaa alennuksia "_w},
        {'9', 67, "   INFO : Siirry alaspäin mikäli haluat perustaa kortin  "_w},
        {'5', 123, "   INFO : Anna uuden myyjän salasana"_w},
        {'3', 165, "   INFO : Poistu lisätiedoista painamalla § -merkkiä"_w},
        {'M', 45, "INFO : Odota hetkinen ......."},
        {'M', 169, "INFO : Ota korttimaksu vastaan"},
        {'A', 1, "INFO : Anna asiakas tai hae se hakemistosta"},
        {'B', -32768, "INFO : -32768 puuttuu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.module, c.help), c.line) << c.module << " " << c.help;
        EXPECT_EQ(t->lastFieldHelp, c.help);
    }
    // The other windows keep what they showed.
    EXPECT_EQ(helpLine("cftuo"), "   INFO : Anna tuotekoodi tai hae se hakemistosta");
}

TEST_F(FieldHelp, NumbersSharingATextShowTheSameLine) {
    for (const auto& [a, b] : {std::pair<int16_t, int16_t>{22, 100}, {47, 48}, {2, 10}}) {
        // Both calls write to the same Kassa label; shown() returns a copy of the caption, so the
        // first line is not lost to the second.
        EXPECT_EQ(shown('M', a), shown('M', b));
    }
}

TEST_F(FieldHelp, HelpEightShowsThePaymentHintTheSaleWindowHoldsAtTheCall) {
    setPaymentHint("Käteinen, kortti tai lasku"_w);
    EXPECT_EQ(shown('0', 8), "   INFO : Käteinen, kortti tai lasku"_w);
    // Changing the hint between two calls proves that it is fetched each time and not remembered
    // from the first.
    setPaymentHint("Käteinen"_w);
    EXPECT_EQ(shown('M', 8), "INFO : Käteinen"_w);
    // With the sale window unloaded the line is still written to the Kassa label, but its text
    // part is empty; the earlier hint must not linger.
    window("cfmyy").unload();
    EXPECT_EQ(shown('M', 8), "INFO : ");
}

TEST_F(FieldHelp, AModuleWindowNotLoadedShowsNothingAndATillWithoutWindowsNeither) {
    window("cftuo").unload();
    t->currentModule = '1';
    showFieldHelp(*t, 2);
    EXPECT_EQ(t->lastFieldHelp, 2);
    // The window is loaded again only to read its label: an empty caption shows that the call made
    // while it was unloaded wrote nothing.
    window("cftuo").load();
    EXPECT_EQ(helpLine("cftuo"), "");

    // With no application, the call must return before it looks for any window, yet still record
    // the number.
    t->app = nullptr;
    t->currentModule = 'M';
    showFieldHelp(*t, 3);
    EXPECT_EQ(t->lastFieldHelp, 3);
}

}  // namespace
}  // namespace core
