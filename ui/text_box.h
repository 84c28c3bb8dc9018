#pragma once
// The text field. Typing reaches it as KeyPress characters that no handler swallowed: they
// replace the selection (MaxLength refusing what would not fit), Backspace deletes; a Locked
// field does not change. Enter and Esc do nothing by themselves in a single-line field: the
// windows handle them in their key handlers. Setting Text from code fires Change only when the
// text really changes, and puts the caret at the start. Entering the field by Tab selects its
// whole text; SetFocus and a click leave the selection as it was.

#include <string>

#include "ui/control.h"
#include "ui/edit_buffer.h"

namespace ui {

inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCenter = 2;

class TextBox : public Control {
  public:
    TextBox(Form& form, std::string name, int index = -1);

    const std::string& text() const { return edit_.text(); }
    void setText(std::string text);
    // 0: no limit. Limits typing only; Text set from code may be longer.
    int maxLength() const { return props_.maxLength; }
    void setMaxLength(int maxLength);
    bool locked() const { return props_.locked; }
    void setLocked(bool locked);
    bool multiLine() const { return props_.multiLine; }
    void setMultiLine(bool multiLine);
    // The character shown for each typed one (0: the text itself is shown).
    char passwordChar() const { return props_.passwordChar; }
    void setPasswordChar(char character);
    int alignment() const { return props_.alignment; }
    void setAlignment(int alignment);

    int selStart() const { return edit_.selStart(); }
    int selLength() const { return edit_.selLength(); }
    std::string selText() const { return edit_.selText(); }
    void setSelStart(int start);
    void setSelLength(int length);
    // Replaces the selection (fires Change when the text changes).
    void setSelText(const std::string& text);

  protected:
    bool takesFocus() const override { return true; }
    void resetOwn() override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char character) override;
    void enteredByTab() override;

  private:
    struct Properties {
        int maxLength = 0;
        bool locked = false;
        bool multiLine = false;
        char passwordChar = 0;
        int alignment = kAlignLeft;
    };
    void textChanged();

    Properties props_;
    EditBuffer edit_;
};

}  // namespace ui
