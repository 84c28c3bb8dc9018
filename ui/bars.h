#pragma once
// Controls that show a value within a range: the progress bar, and the scroll bar that the
// windows move from code and the user moves with the arrow and page keys. A value set outside
// the range is brought to the nearest end (the range may run downwards: Min above Max).

#include <string>

#include "ui/control.h"

namespace ui {

class ProgressBar : public Control {
  public:
    ProgressBar(Form& form, std::string name, int index = -1);

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    void setMin(int min);
    void setMax(int max);
    void setValue(int value);

  protected:
    void resetOwn() override;

  private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

class ScrollBar : public Control {
  public:
    ScrollBar(Form& form, std::string name, int index = -1);

    bool vertical() const { return vertical_; }
    void setVertical(bool vertical) { vertical_ = vertical; }
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }
    void setMin(int min);
    void setMax(int max);
    // Fires Change when the value changes.
    void setValue(int value);
    void setSmallChange(int change) { smallChange_ = change; }
    void setLargeChange(int change) { largeChange_ = change; }

  protected:
    bool takesFocus() const override { return true; }
    void resetOwn() override;
    bool defaultKeyDown(int keyCode, int shift) override;

  private:
    bool vertical_ = true;
    int min_ = 0;
    int max_ = 32767;
    int value_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
};

}  // namespace ui
