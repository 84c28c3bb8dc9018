/*
 * Drives the real prompt with scripted keys and checks the answer, the beeps, the labels and the
 * placing. All cases share one till and one owner window, so each case unloads the prompt before
 * the next begins.
 */
#include "customers/bonus_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace customers {
namespace {

using testing_support::TestTill;

class OwnerOfBonusPrompt : public ui::Form {
  public:
    explicit OwnerOfBonusPrompt(ui::Application& app) : Form(app, "owner") {}
};

TEST(BonusPrompt, TakesAPercentUpTo99Point9) {
    TestTill t;
    auto& owner = t.app.form<OwnerOfBonusPrompt>();
    owner.move(1000, 2000, 9000, 6000);
    struct Case {
        std::string typed;  // "\r" Enter, "\x1b" Esc
        std::string answer;
        int beeps;
    };
    // "100" is over the limit, so it beeps and empties the box before "7" is taken. "123456" is
    // cut to five characters, beeps, and the second Enter accepts the empty box.
    for (const Case& c :
         {Case{"12,5\r", "12.5", 0}, Case{"99.9\r", "99.9", 0}, Case{"100\r7\r", "7", 1},
          Case{"a-+ 5x\r", "5", 0}, Case{"123456\r\r", "", 1}, Case{"40\x1b\r", "", 0}}) {
        SCOPED_TRACE(c.typed);
        // The beep count runs on across the cases, so only the difference belongs to this one.
        const int beepsBefore = t.boxes.beeps();
        auto& prompt = t.app.form<BonusDialog>();
        // Registered before askBonusPercent, because that call does not return until the script
        // has closed the prompt.
        t.driver.whenModal("cdbon", [&] {
            EXPECT_EQ(t.driver.focusedName(), "Text1");
            for (const char key : c.typed) {
                if (key == '\r') {
                    t.driver.pressKey(ui::kKeyReturn);
                } else if (key == '\x1b') {
                    t.driver.pressKey(ui::kKeyEscape);
                    EXPECT_TRUE(prompt.isShown()) << "Esc closes nothing";
                } else {
                    t.driver.typeText(std::string(1, key));
                }
            }
        });
        EXPECT_EQ(askBonusPercent(prompt, owner), c.answer);
        EXPECT_EQ(t.boxes.beeps() - beepsBefore, c.beeps);
        EXPECT_EQ(prompt.Label1.caption(), "Asiakasbonus");
        EXPECT_EQ(prompt.caption(), "Kanta-asiakkuus");
        EXPECT_EQ(prompt.left(), 1000 + (9000 - prompt.width()) / 2);
        EXPECT_EQ(prompt.top(), 2000 + (6000 - prompt.height()) / 2);
        // The recipe discount relabels it; unloading brings the bonus label back.
        prompt.Label1.setCaption("Alennus");
        prompt.unload();
    }
    // A script left pending would mean that its checks had not run.
    EXPECT_EQ(t.backend.pendingModalScripts(), 0);
}

}  // namespace
}  // namespace customers
