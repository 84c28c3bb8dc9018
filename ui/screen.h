#pragma once
// The screen the windows are placed on: its size in twips (settable, for tests of placement) and
// the mouse pointer shape that long runs switch to the hourglass.

namespace ui {

class Backend;

inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerHourglass = 11;

class Screen {
  public:
    explicit Screen(Backend& backend) : backend_(backend) {}

    // 1024 x 768 pixels until told otherwise.
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

  private:
    Backend& backend_;
    int width_ = 15360;
    int height_ = 11520;
    int mousePointer_ = kPointerDefault;
};

}  // namespace ui
