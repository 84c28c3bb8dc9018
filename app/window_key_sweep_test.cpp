// Every key of the sweep in every field of the windows beside the sale window, each from a fresh
// till started as a user starts it: after every key, on the roads to the fields as after the swept
// ones, the focus stands on a control of the window in front that the user sees marked and that
// takes the keys typed next; and the data files change only on the roads where the windows save
// (Enter and the arrows, after their checks), never on Tab, Shift+Tab, Esc, the other movement
// keys or the F-keys.

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "ui/headless.h"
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

// A step of a road: text typed, a key pressed, or a click on a control of the window.
struct Step {
    std::string typed;
    int key = 0;
    std::string click;
};

Step typed(const std::string& text) {
    return Step{text, 0, ""};
}
Step key(int code) {
    return Step{"", code, ""};
}
Step click(const std::string& control) {
    return Step{"", 0, control};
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
        if (!step.click.empty()) {
            ui::Form* front = t.app.activeForm();
            ASSERT_NE(front, nullptr);
            for (ui::Control* control : front->controls()) {
                if (ui::controlLabel(control) != step.click) continue;
                EXPECT_TRUE(t.driver.click(*control)) << step.click;
                return;
            }
            FAIL() << "no control " << step.click << " in " << front->name();
        } else if (step.key != 0) {
            // A key code below 0 is the key with Shift.
            t.driver.pressKey(std::abs(step.key), step.key < 0 ? ui::kShiftMask : 0);
        } else {
            t.driver.typeText(step.typed);
        }
    }
    // The focus after a key: on a control of the window in front, in sight, that takes keys now,
    // of a kind whose focus the screen marks; a picture holds it only where it reads keys (a
    // report page), never where it only shows (a slip's preview).
    void expectFocusShown(const std::string& after) {
        SCOPED_TRACE("after " + after);
        const ui::Control* focus = t.driver.focused();
        ASSERT_NE(focus, nullptr);
        const std::string name = t.driver.focusedName();
        EXPECT_EQ(&focus->form(), t.app.activeForm()) << name;
        EXPECT_TRUE(focus->inSight()) << name;
        EXPECT_TRUE(focus->canFocus()) << name;
        switch (focus->kind()) {
            case ui::ControlKind::TextBox:
            case ui::ControlKind::ListBox:
            case ui::ControlKind::ComboBox:
            case ui::ControlKind::CommandButton:
            case ui::ControlKind::OptionButton:
            case ui::ControlKind::CheckBox:
                break;
            case ui::ControlKind::PictureBox:
                EXPECT_TRUE(static_cast<bool>(focus->onKeyDown)) << name << " only shows";
                break;
            default:
                ADD_FAILURE() << name << " shows no focus";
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

std::vector<Step> tabs(int times, int shift = 0) {
    return std::vector<Step>(times, Step{"", shift == 0 ? ui::kKeyTab : -ui::kKeyTab, ""});
}

std::vector<std::vector<Step>> settingsRoads() {
    std::vector<std::vector<Step>> roads;
    // Pages 6, 5, 4 and 0 by their options, each typed in to its save and a field beyond.
    for (const int up : {0, 1, 2, 4}) roads.push_back(repeated(kUp, up) + repeated(kEnter, 11));
    // The receipts page opened, a click on "Asiakastiedot" and Tab round the page and back, as
    // a new shop tries it.
    roads.push_back(repeated(kUp, 2) + std::vector<Step>{key(kEnter), click("Chk(4)")} + tabs(6) +
                    tabs(3, ui::kShiftMask));
    return roads;
}

// The purge page, where the installation offers it: the limit date stepped, a box clicked, Tab
// round the page and back.
std::vector<std::vector<Step>> purgePageRoads() {
    return {repeated(kUp, 3) + std::vector<Step>{key(kEnter), typed("+"), click("Chk(12)")} +
            tabs(4) + tabs(2, ui::kShiftMask) + repeated(kEnter, 10)};
}

// As the window's loading leaves the option where "Poistoajo" allows the purge.
void allowPurge(FreshTill& s) {
    s.t.app.form<admin::SettingsWindow>(*s.t).mlyopt[2].setEnabled(true);
}

// The report window as a user tried it: a click on "Raportin nimi", Tab, a name typed, Tab on;
// and a click on a limit box, Tab round the boxes.
std::vector<std::vector<Step>> reportRoads() {
    return {std::vector<Step>{key(226)} + repeated(kEnter, 12),
            std::vector<Step>{click("akoodi3")} + tabs(1) + std::vector<Step>{typed("MYY")} +
                tabs(2) + tabs(2, ui::kShiftMask),
            std::vector<Step>{key(226), key(kEnter), key(kEnter), click("pvmin(0)")} + tabs(3) +
                std::vector<Step>{click("pvc(3)")} + tabs(9) + tabs(3, ui::kShiftMask)};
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
        {core::kReportsJob, "cfrap", false, reportRoads(), nullptr, pickFirstReport},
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
        {core::kSettingsJob, "kassa2", false, purgePageRoads(), allowPurge, nullptr},
        {core::kInvoicingJob, "cflku", false, {repeated(kEnter, 5)}, nullptr, nullptr},
    };
    return table;
}

// A field of a window and the steps that lead to it from the fresh window.
struct SweptField {
    std::string name;
    std::vector<Step> road;
};

// A road of a window's table, swept as a case of its own.
struct SweptRoad {
    std::size_t window;
    std::size_t road;
};

std::vector<SweptRoad> sweptRoads() {
    std::vector<SweptRoad> all;
    for (std::size_t window = 0; window < windows().size(); ++window) {
        for (std::size_t road = 0; road < windows()[window].roads.size(); ++road)
            all.push_back({window, road});
    }
    return all;
}

std::string stepName(const Step& step) {
    if (!step.click.empty()) return "click " + step.click;
    if (step.key < 0) return "Shift+key " + std::to_string(-step.key);
    if (step.key != 0) return "key " + std::to_string(step.key);
    return "typed " + step.typed;
}

// The fields that the road passes and no road before it in the window's table, each with the
// shortest road to it; the focus is checked after every step of the road.
std::vector<SweptField> fieldsOf(const SweptRoad& swept) {
    const Window& window = windows()[swept.window];
    std::vector<SweptField> fields;
    std::set<std::string> seen;
    for (std::size_t index = 0; index <= swept.road; ++index) {
        const std::vector<Step>& road = window.roads[index];
        const bool own = index == swept.road;
        FreshTill s(window);
        std::vector<Step> taken;
        for (std::size_t step = 0;; ++step) {
            if (own) s.expectFocusShown(taken.empty() ? "the start" : stepName(taken.back()));
            const std::string at = s.t.driver.focusedName();
            const ui::Control* focus = s.t.driver.focused();
            if (focus != nullptr && focus->form().name() == window.name && seen.insert(at).second &&
                own) {
                fields.push_back({at, taken});
            }
            if (step == road.size()) break;
            s.walk(road[step]);
            taken.push_back(road[step]);
        }
    }
    return fields;
}

class WindowKeySweep : public testing::TestWithParam<SweptRoad> {};

TEST_P(WindowKeySweep, EveryKeyInEveryFieldLeavesTheFocusShownAndSavesOnlyWhereTheWindowSaves) {
    const Window& window = windows()[GetParam().window];
    const std::vector<SweptField> fields = fieldsOf(GetParam());
    if (GetParam().road == 0) {
        ASSERT_GE(fields.size(), 1u);
    }
    for (const SweptField& field : fields) {
        for (const Key& k : sweepKeys()) {
            SCOPED_TRACE(std::string(window.name) + " " + field.name + " " + k.name);
            FreshTill s(window);
            for (const Step& step : field.road) s.walk(step);
            ASSERT_EQ(s.t.driver.focusedName(), field.name);
            const std::map<std::string, std::string> before = s.dataFiles();
            s.t.driver.pressKey(k.code, k.shift);

            s.expectFocusShown(k.name);
            const ui::Control* focus = s.t.driver.focused();
            ASSERT_NE(focus, nullptr);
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

INSTANTIATE_TEST_SUITE_P(Windows, WindowKeySweep, testing::ValuesIn(sweptRoads()),
                         [](const testing::TestParamInfo<SweptRoad>& info) {
                             return std::string(windows()[info.param.window].name) + "_" +
                                    std::to_string(info.param.window) + "_road" +
                                    std::to_string(info.param.road);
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

// The report window as a shop tried it: a click on "Raportin nimi" and Tab. The focus stays
// in the name, which takes the name typed next.
TEST(WindowKeySweepRoads, TabFromTheReportNameKeepsTheNameForTheKeysTypedNext) {
    FreshTill s(windows()[2]);
    s.walk(click("akoodi3"));
    s.walk(key(ui::kKeyTab));
    s.walk(typed("MYY"));
    EXPECT_EQ(s.t.driver.focusedName(), "akoodi3");
    const auto* name = dynamic_cast<const ui::TextBox*>(s.t.driver.focused());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "MYY");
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
