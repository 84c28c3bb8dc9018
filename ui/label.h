#pragma once
// Controls that show a caption and never take the focus: the label, and the frame, which also
// holds other controls (hiding or disabling a frame hides or disables what is in it).

#include <string>

#include "ui/control.h"

namespace ui {

class Label : public Control {
  public:
    Label(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    // kAlignLeft, kAlignRight or kAlignCenter (text_box.h).
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);

  protected:
    Color defaultBackColor() const override { return kColorButtonFace; }
    Color defaultForeColor() const override { return kColorButtonText; }
    void resetOwn() override;

  private:
    std::string caption_;
    int alignment_ = 0;
};

class Frame : public Control {
  public:
    Frame(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

  protected:
    bool isContainer() const override { return true; }
    Color defaultBackColor() const override { return kColorButtonFace; }
    Color defaultForeColor() const override { return kColorButtonText; }
    void resetOwn() override { caption_.clear(); }

  private:
    std::string caption_;
};

}  // namespace ui
