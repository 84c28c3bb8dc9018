#pragma once
// The till window Kassa: a hidden scratch receipt view behind the module windows. Other parts of
// the program fill its list List2 and draw it into Picture2 inside the frame piFrame, and write
// help lines into ohje when no module window is in front. It is never shown by itself.
//
// So far it carries only its controls; its key handling comes with the program frame.

#include "ui/controls.h"

namespace core {

class KassaWindow : public ui::Form {
  public:
    explicit KassaWindow(ui::Application& app);

    ui::ListBox List2{*this, "List2"};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::Label ohje{*this, "ohje"};

  protected:
    void design() override;
};

}  // namespace core
