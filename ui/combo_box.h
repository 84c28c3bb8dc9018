#pragma once
// The combo box: a list with a text. A drop-down combo (style 0) has an edit field whose text is
// typed as in a text box (firing Change); a drop-down list (style 2) shows only its rows, its Text
// is the current row's and cannot be set. Up and Down move the current row (firing Click) and
// put its text into the field; choosing a row does not fire Change.

#include <string>

#include "ui/edit_buffer.h"
#include "ui/list_control.h"

namespace ui {

inline constexpr int kComboDropDown = 0;
inline constexpr int kComboDropDownList = 2;

class ComboBox : public ListControl {
  public:
    ComboBox(Form& form, std::string name, int index = -1);

    int style() const { return style_; }
    void setStyle(int style) { style_ = style; }
    bool locked() const { return locked_; }
    void setLocked(bool locked);

    std::string text() const;
    // Style 0 only (std::logic_error for a drop-down list): fires Change when the text changes;
    // the current row becomes the row with exactly this text, or none.
    void setText(std::string text);
    int selStart() const { return edit_.selStart(); }
    int selLength() const { return edit_.selLength(); }
    void setSelStart(int start);
    void setSelLength(int length);

  protected:
    void resetOwn() override;
    void currentRowMoved() override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char character) override;
    void enteredByTab() override { edit_.selectAll(); }

  private:
    int style_ = kComboDropDown;
    bool locked_ = false;
    EditBuffer edit_;
};

}  // namespace ui
