#pragma once
// The progress window cdsal: a small window with the progress bar bar that the long runs at login
// (the card blacklist and the register imports) show while they work, not modally; the login
// hides it after the card blacklist. Nothing shows it yet: the runs that do come with the card
// blacklist and the imports.

#include "ui/controls.h"

namespace core {

class ProgressWindow : public ui::Form {
  public:
    explicit ProgressWindow(ui::Application& app) : Form(app, "cdsal") {}

    ui::ProgressBar bar{*this, "bar"};
};

}  // namespace core
