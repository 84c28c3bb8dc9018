// Typing into text fields: selection replace, MaxLength, Locked, Backspace and Delete, the caret
// keys, multi-line Enter, and the Change events that editing fires.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

using namespace platform::literals;

class EntryWindow : public Form {
  public:
    explicit EntryWindow(Application& app) : Form(app, "entry") {
        field.onChange = [this] { ++changes; };
    }
    TextBox field{*this, "field"};
    TextBox notes{*this, "notes"};
    int changes = 0;

  protected:
    void design() override { notes.setMultiLine(true); }
};

class TextBoxTest : public ::testing::Test {
  protected:
    TextBoxTest() : window(ui.app.form<EntryWindow>()) { window.show(); }
    HeadlessUi ui;
    EntryWindow& window;
};

struct EditCase {
    const char* name;
    std::string text;
    int selStart;
    int selLength;
    int maxLength;
    bool locked;
    std::string typed;  // typed characters; "\b" is Backspace
    std::string expectedText;
    int expectedCaret;
};

TEST_F(TextBoxTest, TypingEditsAtTheSelection) {
    const std::vector<EditCase> cases = {
        {"insert at the caret", "ABEF", 2, 0, 0, false, "CD", "ABCDEF", 4},
        {"typing replaces the selection", "ABCDEF", 1, 3, 0, false, "x", "AxEF", 2},
        {"MaxLength refuses characters that do not fit", "ABC", 3, 0, 5, false, "DEFG", "ABCDE", 5},
        {"at MaxLength a selection can still be typed over", "ABCDE", 0, 2, 5, false, "xy", "xyCDE",
         2},
        {"Backspace deletes before the caret", "ABC", 2, 0, 0, false, "\b", "AC", 1},
        {"Backspace deletes the selection", "ABCDE", 1, 3, 0, false, "\b", "AE", 1},
        {"Backspace at the start does nothing", "ABC", 0, 0, 0, false, "\b", "ABC", 0},
        {"a locked field does not change", "ABC", 1, 1, 0, true, "x\b", "ABC", 2},
        {"Enter and Esc do not edit a single-line field", "AB", 1, 0, 0, false, "\r\x1b", "AB", 1},
        {"Windows-1252 letters are typed as they are", "", 0, 0, 0, false, "äÖ"_w, "äÖ"_w, 2},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox& field = window.field;
        field.setText(c.text);
        field.setMaxLength(c.maxLength);
        field.setLocked(c.locked);
        field.setSelStart(c.selStart);
        field.setSelLength(c.selLength);
        ASSERT_TRUE(field.setFocus());
        ui.typeText(c.typed);
        EXPECT_EQ(field.text(), c.expectedText);
        EXPECT_EQ(field.selStart() + field.selLength(), c.expectedCaret);
    }
}

TEST_F(TextBoxTest, ChangeFiresOncePerRealChangeOfText) {
    window.field.setFocus();
    ui.typeText("AB");
    EXPECT_EQ(window.changes, 2);
    ui.typeText("\b\b\b");  // the third Backspace finds nothing to delete
    EXPECT_EQ(window.changes, 4);
    window.field.setText("");  // already empty
    EXPECT_EQ(window.changes, 4);
    window.field.setSelText("xyz");
    EXPECT_EQ(window.changes, 5);
    window.field.setMaxLength(2);
    ui.typeText("q");  // refused by MaxLength
    EXPECT_EQ(window.changes, 5);
    EXPECT_EQ(window.field.text(), "xyz") << "MaxLength limits typing, not code";
}

TEST_F(TextBoxTest, CaretKeysAndDelete) {
    TextBox& field = window.field;
    field.setText("ABCD");
    field.setFocus();
    ui.pressKey(kKeyEnd);
    ui.pressKey(kKeyLeft, kShiftMask);
    ui.pressKey(kKeyLeft, kShiftMask);
    EXPECT_EQ(field.selText(), "CD");
    ui.pressKey(kKeyDelete);
    EXPECT_EQ(field.text(), "AB");
    ui.pressKey(kKeyHome);
    ui.pressKey(kKeyDelete);
    EXPECT_EQ(field.text(), "B");
    field.setLocked(true);
    ui.pressKey(kKeyDelete);
    EXPECT_EQ(field.text(), "B");
}

TEST_F(TextBoxTest, SettingTextPutsTheCaretAtTheStart) {
    window.field.setFocus();
    ui.typeText("ABC");
    window.field.setText("XYZ");
    ui.typeText("1");
    EXPECT_EQ(window.field.text(), "1XYZ");
}

TEST_F(TextBoxTest, EnteringByTabSelectsTheWholeTextSoTypingReplacesIt) {
    window.notes.setText("old");
    window.field.setFocus();
    ui.pressKey(kKeyTab);
    ASSERT_EQ(ui.focusedName(), "notes");
    ui.typeText("new");
    EXPECT_EQ(window.notes.text(), "new");
}

TEST_F(TextBoxTest, EnterBreaksTheLineOfAMultiLineField) {
    window.notes.setFocus();
    ui.typeText("a\rb");
    EXPECT_EQ(window.notes.text(), "a\r\nb");
}

TEST_F(TextBoxTest, AHandlerCanChangeOrSwallowTheTypedCharacter) {
    // As the code fields do: upper-case what is typed, swallow "<" and ">".
    window.field.onKeyPress = [](int& c) {
        if (c == '<' || c == '>') c = 0;
        if (c >= 'a' && c <= 'z') c -= 32;
    };
    window.field.setFocus();
    ui.typeText("ab<c>");
    EXPECT_EQ(window.field.text(), "ABC");
}

}  // namespace
}  // namespace ui
