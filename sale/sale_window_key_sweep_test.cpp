// Every key of the sweep in every field of the sale window, each from a fresh till: the focus
// stays on a control the user sees, a field the focus lands on is one of the table (whose own
// row shows a key that leaves it), and the customer records change only where the customer
// frame's own steps save them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/till.h"
#include "sale/sale_window.h"
#include "tests/support/commit_till.h"
#include "ui/form.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using testing_support::CommitTill;
using testing_support::money;
using testing_support::readBytes;
using testing_support::sampleProduct;

struct Key {
    const char* name;
    int code;
    int shift;
};

const Key kKeys[] = {
    {"Tab", ui::kKeyTab, 0},
    {"Shift+Tab", ui::kKeyTab, ui::kShiftMask},
    {"Esc", ui::kKeyEscape, 0},
    {"Enter", ui::kKeyReturn, 0},
    {"Up", ui::kKeyUp, 0},
    {"Down", ui::kKeyDown, 0},
    {"Left", ui::kKeyLeft, 0},
    {"Right", ui::kKeyRight, 0},
    {"Home", ui::kKeyHome, 0},
    {"End", ui::kKeyEnd, 0},
    {"PgUp", ui::kKeyPageUp, 0},
    {"PgDn", ui::kKeyPageDown, 0},
    {"Delete", ui::kKeyDelete, 0},
    {"Space", ui::kKeySpace, 0},
    {"5", '5', 0},
    {"Alt+A", 'A', ui::kAltMask},
};

// A till selling KAHVI at 10.00, its sale window in front.
class SweepTill {
  public:
    SweepTill() {
        products::ProductRecord coffee = sampleProduct("1001", "KAHVI");
        coffee.salesPrice = money("10.00");
        c.data.addProduct(coffee);
        c->settingsLoadedTime = c.t.clock->now();
        // A dialog that a key opens is closed again at once, as by its own way out.
        c.t.backend.anyModal = [](ui::Form& form) { form.hide(); };
        // Up from the customer code before a sale returns to the menu.
        c.t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        w().show();
        w().Tkoodi0.setFocus();
    }
    SaleWindow& w() { return c.w(); }
    void press(int key, int shift = 0) { c.t.driver.pressKey(key, shift); }
    void type(const std::string& text) { c.t.driver.typeText(text); }
    std::string focused() { return c.t.driver.focusedName(); }
    // The customer register: keys, their sorted copy and their information records.
    std::vector<std::string> customerFiles() {
        std::vector<std::string> bytes;
        for (const char* name : kCustomerFiles) bytes.push_back(readBytes(c.t.folder->file(name)));
        return bytes;
    }
    static constexpr const char* kCustomerFiles[] = {"DALMO.005", "DALMO.006", "DALMO.014"};

    CommitTill c;
    std::vector<int16_t> jobs;
};

// The keys that lead from the empty code field of a fresh till to a field; a click on the
// receipt picture ends the road to it.
struct Road {
    const char* field;
    std::vector<int> keys;
    bool clickReceipt = false;
};

constexpr int kEnter = ui::kKeyReturn;
constexpr int kUp = ui::kKeyUp;
constexpr int kDown = ui::kKeyDown;

const std::vector<Road>& roads() {
    static const std::vector<Road> table = {
        {"Tkoodi0", {}},
        {"Mkpl", {'1', '0', '0', '1', kEnter}},
        {"Mhinta", {'1', '0', '0', '1', kEnter, kUp}},
        {"ale", {'1', '0', '0', '1', kEnter, kUp, kUp}},
        {"ovhtxt", {'1', '0', '0', '1', kEnter, kUp, kUp, kUp}},
        {"mpanot", {'1', '0', '0', '1', kEnter, kUp, kUp, kUp, kUp}},
        {"Tnimi", {'1', '0', '0', '1', kEnter, kUp, kUp, kUp, kUp, kUp}},
        {"pkoodi", {'1', '0', '0', '1', kEnter, kUp, kUp, kUp, kUp, kUp, ui::kKeyTab}},
        {"Tkoodi0", {'1', '0', '0', '1', kEnter, kEnter}},
        {"akoodi0", {kUp}},
        // A new customer opens the frame.
        {"asrek(0)", {kUp, '7', '7', '7', kEnter}},
        {"aryhma(10)", {kUp, '7', '7', '7', kEnter, kEnter}},
        {"aryhma(11)", {kUp, '7', '7', '7', kEnter, kEnter, kEnter}},
        {"Chkp(0)", {kUp, '7', '7', '7', kEnter, kEnter, kEnter, kEnter}},
        {"asrek(1)", {kUp, '7', '7', '7', kEnter, kEnter, kEnter, kEnter, kEnter}},
        // The payment, and after it, paid in cash, the options.
        {"Annettu(0)", {'1', '0', '0', '1', kEnter, kEnter, kEnter}},
        {"Annettu(2)", {'1', '0', '0', '1', kEnter, kEnter, kEnter, kUp}},
        {"mop(0)", {'1', '0', '0', '1', kEnter, kEnter, kEnter, kEnter}},
        {"mop(2)", {'1', '0', '0', '1', kEnter, kEnter, kEnter, kEnter, kDown}},
        {"mop(3)", {'1', '0', '0', '1', kEnter, kEnter, kEnter, kEnter, kDown, kDown}},
        {"mop(4)", {'1', '0', '0', '1', kEnter, kEnter, kEnter, kEnter, kDown, kDown, kDown}},
        {"myykuitti", {'1', '0', '0', '1', kEnter, kEnter}, true},
    };
    return table;
}

void travel(SweepTill& s, const Road& road) {
    for (const int key : road.keys) s.press(key);
    if (road.clickReceipt) s.c.t.driver.click(s.w().myykuitti);
}

// Where the Parts write the customer register: leaving the new customer's notes forward saves
// the customer, the payment stores the voucher under its customer's key and the cancellation
// reverses it there.
bool savesCustomer(const std::string& field, const Key& key) {
    if (field == "mop(4)") return key.code == ui::kKeyReturn;
    return (field == "asrek(1)" || field == "Annettu(0)") &&
           (key.code == ui::kKeyReturn || key.code == ui::kKeyDown);
}

TEST(SaleWindowKeySweep, EveryKeyInEveryFieldLeavesTheFocusInSightAndTheCustomersAlone) {
    std::set<std::string> fields;
    for (const Road& road : roads()) fields.insert(road.field);
    for (const Road& road : roads()) {
        bool left = false;
        for (const Key& key : kKeys) {
            SCOPED_TRACE(std::string(road.field) + " " + key.name);
            SweepTill s;
            travel(s, road);
            ASSERT_EQ(s.focused(), road.field);
            const std::vector<std::string> customersBefore = s.customerFiles();
            s.press(key.code, key.shift);

            if (s.jobs.empty()) {
                const ui::Control* focus = s.c.t.driver.focused();
                ASSERT_NE(focus, nullptr);
                if (focus == &s.w().pkoodi) {
                    // The scanner's capture field takes its input out of sight, the name
                    // field showing the focus for it.
                    EXPECT_EQ(s.w().Tnimi.backColor(), ui::kBlack);
                } else {
                    EXPECT_TRUE(focus->inSight()) << s.focused();
                }
                if (&focus->form() == &s.w()) {
                    EXPECT_TRUE(fields.count(s.focused()) != 0) << s.focused() << " is no field";
                }
            }
            if (!s.jobs.empty() || s.focused() != road.field) left = true;
            if (!savesCustomer(road.field, key)) {
                const std::vector<std::string> customersAfter = s.customerFiles();
                for (std::size_t n = 0; n < customersAfter.size(); ++n) {
                    EXPECT_TRUE(customersAfter[n] == customersBefore[n])
                        << SweepTill::kCustomerFiles[n] << " written";
                }
            }
        }
        EXPECT_TRUE(left) << road.field << " has no key that leaves it";
    }
}

// What a cashier did after a sale: Tab, a discount typed and Enter until something happened. No
// field out of sight takes it, and the anonymous customer keeps its records.
TEST(SaleWindowKeySweep, TypingAfterTabOnTheOptionsStoresNothingOnTheAnonymousCustomer) {
    SweepTill s;
    for (const Road& road : roads()) {
        if (std::string(road.field) == "mop(0)") travel(s, road);
    }
    ASSERT_EQ(s.focused(), "mop(0)");
    const std::vector<std::string> customersBefore = s.customerFiles();
    s.press(ui::kKeyTab);
    EXPECT_EQ(s.focused(), "mop(0)");
    s.type("50");
    for (int n = 0; n < 4; ++n) s.press(ui::kKeyReturn);
    EXPECT_TRUE(s.c.t.driver.focused()->inSight()) << s.focused();
    EXPECT_TRUE(s.customerFiles() == customersBefore);
    EXPECT_EQ(s.w().aryhma[10].text(), "");
}

}  // namespace
}  // namespace sale
