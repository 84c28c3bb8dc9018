#pragma once

// A dialog that a module window's key opens over the field the user works in (the responsible
// seller, the incoming-goods note, the stock per store, the slip stamp).

#include <optional>

#include "ui/application.h"

namespace core {

struct Till;

// For as long as it lives: dialogOpenFlag is -1, so that the fields' leave checks stand aside,
// and the field with the focus is held over the dialog (ui::Application::HeldFocus), so that
// back from it the field, its content and its first-key mark are as the user left them. The flag
// is 0 again however the dialog ends.
class HotKeyDialog {
  public:
    explicit HotKeyDialog(Till& till);
    ~HotKeyDialog();
    HotKeyDialog(const HotKeyDialog&) = delete;
    HotKeyDialog& operator=(const HotKeyDialog&) = delete;

  private:
    Till& till_;
    std::optional<ui::Application::HeldFocus> held_;
};

}  // namespace core
