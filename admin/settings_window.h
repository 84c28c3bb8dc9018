#pragma once
// The settings window kassa2. So far it carries only the purge page's frame mlyfram(2), whose tag
// keeps the earliest purge limit, and on it the purge limit date pvmix; stepPeriodDate writes
// both. The settings pages themselves come with the settings subsystem.

#include "ui/controls.h"

namespace admin {

class SettingsWindow : public ui::Form {
  public:
    explicit SettingsWindow(ui::Application& app);

    ui::ControlArray<ui::Frame> mlyfram{*this, "mlyfram"};
    ui::TextBox pvmix{*this, "pvmix"};

  protected:
    void design() override;
};

}  // namespace admin
