#pragma once
// The text of an edit field with its caret and selection, edited as the classic edit control
// edits it: typing replaces the selection, Backspace and Delete remove the selection or one
// character, MaxLength refuses what would make the text longer than allowed. Text boxes and
// combo boxes keep their text in one.

#include <string>
#include <string_view>

namespace ui {

class EditBuffer {
  public:
    const std::string& text() const { return text_; }
    // Replaces the whole text; the caret goes to the start, as after the classic assignment.
    void setText(std::string text);

    int selStart() const;
    int selLength() const;
    std::string selText() const;
    // Puts the caret at start (clamped to the text), selecting nothing.
    void setSelStart(int start);
    // Selects length characters from selStart (clamped to the text).
    void setSelLength(int length);
    void selectAll();
    // Replaces the selection with text; the caret goes after it. Returns true when the text
    // changed.
    bool replaceSelection(std::string_view text);

    // A typed character (KeyPress that reached the field): printable characters replace the
    // selection, 8 deletes backwards, Enter (13) and Ctrl+Enter (10) break the line of a
    // multi-line field; other control characters do nothing. maxLength 0 means no limit.
    // Returns true when the text changed.
    bool type(char character, int maxLength, bool multiLine);
    // Caret keys (Left, Right, Home, End, with Shift extending the selection) and Delete.
    // Returns true when the key was used; `changed` tells whether the text changed.
    bool key(int keyCode, int shift, bool allowEdit, bool& changed);

  private:
    std::string text_;
    int anchor_ = 0;  // the fixed end of the selection
    int caret_ = 0;   // the moving end
};

}  // namespace ui
