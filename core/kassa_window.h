#pragma once
// The till window Kassa: a hidden scratch receipt view, a child of the main window behind the
// module windows. Other parts of the program fill its list List2 and draw it into Picture2 inside
// the frame piFrame ("Kuitti", "Päivän lopetus" during the day close), and write help lines into
// ohje when no module window is in front. It is never shown by itself; should it ever have the
// keyboard, any key ends the program.

#include <cstdint>

#include "ui/controls.h"

namespace core {

struct Till;

class KassaWindow : public ui::Form {
  public:
    KassaWindow(ui::Application& app, Till& till);

    ui::ListBox List2{*this, "List2"};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::Label ohje{*this, "ohje"};

  protected:
    void design() override;

  private:
    Till& till_;
};

// The run's Kassa window, loaded on first use. std::logic_error for a till without windows.
KassaWindow& kassaWindow(Till& till);

// 2 empties the scratch receipt (Kassa.List2) and clears its picture (Kassa.Picture2); -1 empties
// the card range table (Till::cardTables.ranges); any other value does nothing.
void clearKassaReceipt(Till& till, int16_t which);

}  // namespace core
