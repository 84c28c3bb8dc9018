#pragma once
// Buttons: the command button, the check box (0 unticked, 1 ticked, 2 greyed) and the option
// button, which is one of a group: the option buttons of one container (a frame, a picture box
// or the form itself). Choosing one clears the others of its group.
//
// Setting a check box's Value, or an option button's Value to true, from code fires Click when
// the value changes, as the classic controls do. From the keyboard: Enter or Space presses the
// focused command button, Space toggles a check box, the arrow keys move to the previous or next
// option of the group and choose it. Tab enters an option group at its chosen option.

#include <string>

#include "ui/control.h"

namespace ui {

class CommandButton : public Control {
  public:
    CommandButton(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    // Presses the button from code (the classic Value = True): fires Click.
    void press() { fireClick(); }

  protected:
    bool takesFocus() const override { return true; }
    Color defaultBackColor() const override { return kColorButtonFace; }
    Color defaultForeColor() const override { return kColorButtonText; }
    void resetOwn() override { caption_.clear(); }
    bool defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char character) override;

  private:
    std::string caption_;
};

inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;
inline constexpr int kGrayed = 2;

class CheckBox : public Control {
  public:
    CheckBox(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    int value() const { return value_; }
    void setValue(int value);

  protected:
    bool takesFocus() const override { return true; }
    Color defaultBackColor() const override { return kColorButtonFace; }
    Color defaultForeColor() const override { return kColorButtonText; }
    void resetOwn() override;
    void defaultKeyPress(char character) override;
    void mouseClick() override;

  private:
    std::string caption_;
    int value_ = kUnchecked;
};

class OptionButton : public Control {
  public:
    OptionButton(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool value() const { return value_; }
    void setValue(bool value);
    // Another option button of the same group (same form and container).
    bool sameGroup(const OptionButton& other) const;

  protected:
    bool takesFocus() const override { return true; }
    Color defaultBackColor() const override { return kColorButtonFace; }
    Color defaultForeColor() const override { return kColorButtonText; }
    void resetOwn() override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char character) override;
    void mouseClick() override;

  private:
    std::string caption_;
    bool value_ = false;
};

}  // namespace ui
