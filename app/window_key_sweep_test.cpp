// Every key of the sweep in every field of the windows beside the sale window, each from a fresh
// till started as a user starts it: the focus lands on a control of the window the user can see,
// and the data files change only on the roads where the windows save (Enter and the arrows,
// after their checks), never on Tab, Shift+Tab, Esc, the other movement keys or the F-keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/key_codes.h"

namespace app {
namespace {

struct Key {
    const char* name;
    int code;
    int shift;
    // Whether a window may save on the key: Enter and the arrows lead on through the checks.
    bool mayWrite;
};

const std::vector<Key>& sweepKeys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> all = {
            {"Tab", ui::kKeyTab, 0, false},       {"Shift+Tab", ui::kKeyTab, ui::kShiftMask, false},
            {"Esc", ui::kKeyEscape, 0, false},    {"Left", ui::kKeyLeft, 0, false},
            {"Right", ui::kKeyRight, 0, false},   {"Home", ui::kKeyHome, 0, false},
            {"End", ui::kKeyEnd, 0, false},       {"PgUp", ui::kKeyPageUp, 0, false},
            {"PgDn", ui::kKeyPageDown, 0, false}, {"Enter", ui::kKeyReturn, 0, true},
            {"Up", ui::kKeyUp, 0, true},          {"Down", ui::kKeyDown, 0, true},
        };
        static const char* const names[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                            "F7", "F8", "F9", "F10", "F11", "F12"};
        for (int n = 0; n < 12; ++n) all.push_back({names[n], ui::kKeyF1 + n, 0, false});
        return all;
    }();
    return keys;
}

// A step of a road: text typed, or a key pressed.
struct Step {
    std::string typed;
    int key = 0;
};

Step typed(const std::string& text) {
    return Step{text, 0};
}
Step key(int code) {
    return Step{"", code};
}

class FreshTill;

struct Window {
    core::ModuleJob job;
    const char* name;
    // Whether the window's fields give Tab no meaning, so that Tab and Shift+Tab leave the focus
    // where it is (elsewhere Tab walks to controls the user sees).
    bool tabStays;
    // New entries typed in as the window's own keys lead: every field a road passes is swept.
    std::vector<std::vector<Step>> roads;
    // What the data set holds besides a new one's records, and settings, before the window comes.
    std::function<void(FreshTill&)> prepare;
    // Made once the window is in front (its data files open).
    std::function<void(FreshTill&)> fill;
};

constexpr int kEnter = ui::kKeyReturn;
constexpr int kDown = ui::kKeyDown;
constexpr int kUp = ui::kKeyUp;

std::vector<Step> repeated(int code, int times) {
    return std::vector<Step>(times, key(code));
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The program started afresh with the window of the job in front.
class FreshTill {
  public:
    explicit FreshTill(const Window& window) : program(t, {"DALMO.MSG", "DALMO.rpt"}) {
        program.start();
        // A dialog that a key opens is closed again at once, as by its own way out.
        t.backend.anyModal = [](ui::Form& form) { form.hide(); };
        if (window.prepare) window.prepare(*this);
        core::switchModule(*t, window.job);
        if (window.fill) window.fill(*this);
    }
    void walk(const Step& step) {
        if (step.key != 0) {
            t.driver.pressKey(step.key);
        } else {
            t.driver.typeText(step.typed);
        }
    }
    std::map<std::string, std::string> dataFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(t->dataFolder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            if (name.rfind("DALMO.", 0) != 0) continue;
            files[name] = testing_support::readBytes(entry.path().string());
        }
        return files;
    }

    testing_support::TestTill t;
    testing_support::StartedProgram program;
};

void addProduct2001(FreshTill& s) {
    testing_support::appendProduct(*s.t, testing_support::sampleProduct("2001", "TUOTE 2001"));
}

// The card window needs the bank the cards are settled with.
void settleCardsWithBank(FreshTill& s) {
    s.t.app.form<admin::SettingsWindow>(*s.t).yrtie[4].setText("02");
}

// The report window's pick list takes its first report.
void pickFirstReport(FreshTill& s) {
    s.t.driver.whenModal("cfhae", [&s] { s.t.driver.pressKey(kEnter); });
}

std::vector<std::vector<Step>> settingsRoads() {
    std::vector<std::vector<Step>> roads;
    // Pages 6, 5, 4 and 0 by their options, each typed in to its save and a field beyond.
    for (const int up : {0, 1, 2, 4}) roads.push_back(repeated(kUp, up) + repeated(kEnter, 11));
    return roads;
}

const std::vector<Window>& windows() {
    static const std::vector<Window> table = {
        {core::kProductsJob,
         "cftuo",
         true,
         {std::vector<Step>{typed("3001"), key(kEnter), key(kDown)} + repeated(kEnter, 9)},
         nullptr,
         nullptr},
        {core::kGoodsReceiptJob,
         "cfost",
         true,
         {std::vector<Step>{key(kEnter), typed("2001"), key(kEnter)} + repeated(kEnter, 8),
          std::vector<Step>{typed("77"), key(kEnter)} + repeated(kEnter, 8)},
         nullptr,
         addProduct2001},
        {core::kReportsJob,
         "cfrap",
         false,
         {std::vector<Step>{key(226)} + repeated(kEnter, 12)},
         nullptr,
         pickFirstReport},
        {core::kBenefitsJob,
         "cfase",
         true,
         {std::vector<Step>{typed("KAMPANJA"), key(kEnter)} + repeated(kEnter, 8)},
         nullptr,
         nullptr},
        {core::kCardsJob,
         "cfkor",
         true,
         {std::vector<Step>{typed("123456"), key(kEnter), key(kEnter), typed("KORTTI"),
                            key(kEnter)} +
          repeated(kEnter, 10)},
         settleCardsWithBank,
         nullptr},
        {core::kUsersJob,
         "cfmja",
         true,
         {std::vector<Step>{typed("def"), key(kEnter), key(kEnter), typed("pekka"), key(kEnter),
                            typed("sala2"), key(kEnter)} +
          repeated(kDown, 6)},
         nullptr,
         nullptr},
        {core::kSettingsJob, "kassa2", false, settingsRoads(), nullptr, nullptr},
        {core::kInvoicingJob, "cflku", false, {repeated(kEnter, 5)}, nullptr, nullptr},
    };
    return table;
}

// A field of a window and the steps that lead to it from the fresh window.
struct SweptField {
    std::string name;
    std::vector<Step> road;
};

// The fields the roads of the window pass, each with the shortest road to it.
std::vector<SweptField> fieldsOf(const Window& window) {
    std::vector<SweptField> fields;
    std::set<std::string> seen;
    for (const auto& road : window.roads) {
        FreshTill s(window);
        std::vector<Step> taken;
        for (std::size_t step = 0;; ++step) {
            const std::string at = s.t.driver.focusedName();
            const ui::Control* focus = s.t.driver.focused();
            if (focus != nullptr && focus->form().name() == window.name && seen.insert(at).second) {
                fields.push_back({at, taken});
            }
            if (step == road.size()) break;
            s.walk(road[step]);
            taken.push_back(road[step]);
        }
    }
    return fields;
}

class WindowKeySweep : public testing::TestWithParam<Window> {};

TEST_P(WindowKeySweep, EveryKeyInEveryFieldLeavesTheFocusInSightAndSavesOnlyWhereTheWindowSaves) {
    const Window& window = GetParam();
    const std::vector<SweptField> fields = fieldsOf(window);
    ASSERT_GE(fields.size(), 1u);
    for (const SweptField& field : fields) {
        for (const Key& k : sweepKeys()) {
            SCOPED_TRACE(std::string(window.name) + " " + field.name + " " + k.name);
            FreshTill s(window);
            for (const Step& step : field.road) s.walk(step);
            ASSERT_EQ(s.t.driver.focusedName(), field.name);
            const std::map<std::string, std::string> before = s.dataFiles();
            s.t.driver.pressKey(k.code, k.shift);

            const ui::Control* focus = s.t.driver.focused();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->inSight()) << s.t.driver.focusedName();
            if (!k.mayWrite) {
                const std::map<std::string, std::string> after = s.dataFiles();
                for (const auto& [name, bytes] : after) {
                    const auto old = before.find(name);
                    EXPECT_TRUE(old != before.end() && old->second == bytes) << name << " written";
                }
            }
            // Tab never leaves the window for a control out of the user's way.
            if (k.code == ui::kKeyTab) {
                EXPECT_EQ(focus->form().name(), window.name);
                if (window.tabStays) {
                    EXPECT_EQ(s.t.driver.focusedName(), field.name);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowKeySweep, testing::ValuesIn(windows()),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::string(info.param.name);
                         });

// What a new employee tried in the product window: a new code, the name field, Tab twelve times,
// a date typed and Tab again. Nothing is saved: the product is saved only on Enter's road, and
// Tab means nothing in its fields.
TEST(WindowKeySweepRoads, TabTwelveTimesFromANewProductsNameSavesNothing) {
    FreshTill s(windows()[0]);
    s.walk(typed("3001"));
    s.walk(key(kEnter));
    s.walk(key(kDown));
    ASSERT_EQ(s.t.driver.focusedName(), "TNIMI1");
    const std::map<std::string, std::string> before = s.dataFiles();
    for (int n = 0; n < 12; ++n) s.walk(key(ui::kKeyTab));
    EXPECT_EQ(s.t.driver.focusedName(), "TNIMI1");
    s.walk(typed("2027-12"));
    s.walk(key(ui::kKeyTab));
    EXPECT_EQ(s.t.driver.focusedName(), "TNIMI1");
    EXPECT_TRUE(s.dataFiles() == before);
}

// The goods receipt: a product on the line and Tab four times. The line stays as typed and the
// focus in its field.
TEST(WindowKeySweepRoads, TabOnAGoodsReceiptLineKeepsTheLine) {
    FreshTill s(windows()[1]);
    s.walk(key(kEnter));
    s.walk(typed("2001"));
    s.walk(key(kEnter));
    const std::string at = s.t.driver.focusedName();
    const ui::TextBox* line = dynamic_cast<const ui::TextBox*>(s.t.driver.focused());
    ASSERT_NE(line, nullptr) << at;
    s.walk(typed("3"));
    const std::string typedText = line->text();
    for (int n = 0; n < 4; ++n) s.walk(key(ui::kKeyTab));
    EXPECT_EQ(s.t.driver.focusedName(), at);
    EXPECT_EQ(line->text(), typedText);
}

}  // namespace
}  // namespace app
