// Keys on their way to the focused control: the form's key preview first, which may swallow
// them; keys of a form without a focusable control; the codes the Finnish keyboard sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/headless.h"
#include "ui/keyboard_layout.h"

namespace ui {
namespace {

using namespace platform::literals;

// The form's handlers swallow some keys and characters by setting the reference to 0, and the text
// box records each key code that still reaches it, so a test can tell where a key stopped.
class PreviewWindow : public Form {
  public:
    explicit PreviewWindow(Application& app) : Form(app, "preview") {
        // Hot keys at window level, as the sale window has them.
        onKeyDown = [this](int& key, int& shift) {
            // The shift state is compared exactly: Alt with any key counts, but Ctrl+Shift+K does
            // not.
            if (shift == kAltMask || (shift == kCtrlMask && key == 'K')) {
                ++hotKeys;
                key = 0;
                shift = 0;
            }
        };
        onKeyPress = [](int& c) {
            if (c == '?') c = 0;
        };
        field.onKeyDown = [this](int& key, int&) { fieldKeys.push_back(key); };
        field.onKeyUp = [this](int& key, int&) { fieldKeyUps.push_back(key); };
    }
    // Members are built before the constructor body runs, so the body above can already attach
    // handlers to this field.
    TextBox field{*this, "field"};
    int hotKeys = 0;
    std::vector<int> fieldKeys;
    std::vector<int> fieldKeyUps;

  protected:
    void design() override { setKeyPreview(true); }
};

// ui must stay declared before window: members are initialised in declaration order, and the
// window comes from ui.app.
class KeyPreviewTest : public ::testing::Test {
  protected:
    KeyPreviewTest() : window(ui.app.form<PreviewWindow>()) { window.show(); }
    HeadlessUi ui;
    PreviewWindow& window;
};

// Alt+X meets the first half of the form's condition and Ctrl+K the second, which makes two hot
// keys.
TEST_F(KeyPreviewTest, AKeySwallowedByTheFormNeverReachesTheControl) {
    ui.pressKey('K', kCtrlMask);
    ui.pressKey('X', kAltMask);
    EXPECT_EQ(window.hotKeys, 2);
    EXPECT_TRUE(window.fieldKeys.empty());
    EXPECT_EQ(window.field.text(), "");
    // The key's release is an event of its own and still comes.
    EXPECT_EQ(window.fieldKeyUps, (std::vector<int>{'K', 'X'}));
}

// The key and its character are separate events. The form zeroes only the character of '?', so its
// key code, kKeyPlus, still reaches the field.
TEST_F(KeyPreviewTest, ACharacterSwallowedByTheFormIsNotTyped) {
    ui.typeText("a?b");
    EXPECT_EQ(window.fieldKeys, (std::vector<int>{'A', kKeyPlus, 'B'}));
    EXPECT_EQ(window.field.text(), "ab");
}

// The form's onKeyDown is still attached; only the preview setting keeps it from seeing Ctrl+K.
TEST_F(KeyPreviewTest, WithoutPreviewTheControlComesFirst) {
    window.setKeyPreview(false);
    ui.pressKey('K', kCtrlMask);
    EXPECT_EQ(window.hotKeys, 0);
    EXPECT_EQ(window.fieldKeys, (std::vector<int>{'K'}));
    EXPECT_EQ(window.field.text(), "") << "Ctrl+K types a control character, which edits nothing";
}

// A window with nothing that takes the focus gets the keys itself.
class BareWindow : public Form {
  public:
    explicit BareWindow(Application& app) : Form(app, "bare") {
        onKeyDown = [this](int& key, int&) { keys.push_back(key); };
    }
    Label info{*this, "info"};
    PictureBox picture{*this, "picture"};
    std::vector<int> keys;

  protected:
    // Disabled so that it is no candidate for the focus, which the check that ui.focused() is null
    // relies on.
    void design() override { picture.setEnabled(false); }
};

TEST(FormKeys, AFormWithoutAFocusableControlGetsTheKeys) {
    HeadlessUi ui;
    BareWindow& bare = ui.app.form<BareWindow>();
    bare.show();
    ASSERT_EQ(ui.focused(), nullptr);
    ui.pressKey(kKeySpace);
    ui.pressKey(kKeyF5);
    EXPECT_EQ(bare.keys, (std::vector<int>{kKeySpace, kKeyF5}));
}

// The first F1 passes the form's condition and is only recorded by the field, so help is asked
// for. The replaced field handler zeroes the second, and the count stays at 1.
TEST(FormKeys, F1ThatNobodySwallowsAsksForHelp) {
    HeadlessUi ui;
    int helps = 0;
    ui.app.onHelpKey = [&] { ++helps; };
    PreviewWindow& window = ui.app.form<PreviewWindow>();
    window.show();
    ui.pressKey(kKeyF1);
    window.field.onKeyDown = [](int& key, int&) { key = 0; };
    ui.pressKey(kKeyF1);
    EXPECT_EQ(helps, 1);
}

TEST(KeyboardLayout, CharactersComeWithTheKeysOfTheFinnishKeyboard) {
    struct Case {
        std::string character;
        int keyCode;
        int shift;
    };
    const std::vector<Case> cases = {
        {"a", 'A', 0},
        {"A", 'A', kShiftMask},
        {"7", '7', 0},
        {"/", '7', kShiftMask},
        {"<", kKeyLessGreater, 0},
        {">", kKeyLessGreater, kShiftMask},
        {"ä"_w, kKeyAdiaeresis, 0},
        {"Ö"_w, kKeyOdiaeresis, kShiftMask},
        {"@", '2', kCtrlMask | kAltMask},
        {"\r", kKeyReturn, 0},
        {"é"_w, kKeyPacket, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // One char is enough, because the _w literals hold a Windows-1252 text with one byte for
        // each character.
        const KeyStroke stroke = keyForChar(c.character[0]);
        EXPECT_EQ(stroke.keyCode, c.keyCode);
        EXPECT_EQ(stroke.shift, c.shift);
        // kKeyPacket stands for no particular key, so there is nothing to translate back.
        if (stroke.keyCode != kKeyPacket) {
            EXPECT_EQ(charForKey(stroke.keyCode, stroke.shift), c.character[0]);
        }
    }
    // Besides the round trips, these cover strokes that keyForChar never returns: Ctrl alone, Alt
    // alone and an arrow key.
    EXPECT_EQ(charForKey('C', kCtrlMask), '\x03');
    EXPECT_FALSE(charForKey('C', kAltMask).has_value());
    EXPECT_FALSE(charForKey(kKeyDown, 0).has_value());
}

}  // namespace
}  // namespace ui
