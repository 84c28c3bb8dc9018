#pragma once
// The wait window cdodo: a small borderless child of the main window, shown by its callers while
// a companion program runs. It stands 2800 twips from the left and 5100 from the top of the main
// window's client area, and while it is the active window the mouse pointer is the hourglass.

#include "ui/controls.h"

namespace core {

struct Till;

class WaitWindow : public ui::Form {
  public:
    explicit WaitWindow(ui::Application& app);

    ui::PictureBox Image1{*this, "Image1"};

  protected:
    void design() override;
};

// The run's wait window, loaded (not shown) on first use. std::logic_error for a till without
// windows.
WaitWindow& waitWindow(Till& till);

}  // namespace core
