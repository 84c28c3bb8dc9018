#pragma once
// The settings pages as far as the receipt printer asks them: every document prints.

#include <string>

#include "core/settings_pages.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace testing_support {

class EveryDocumentPrints : public ui::Form, public core::SettingsView {
  public:
    explicit EveryDocumentPrints(ui::Application& app) : Form(app, "kassa2") {}
    const ui::ListBox& receiptEndText() const override { return tekstilista; }
    bool printsDocument(core::DocumentBox) const override { return true; }
    bool customerDataOnReceipt() const override { return false; }
    bool settlementBankChosen() const override { return false; }
    std::string settlementFileName() const override { return ""; }

    ui::ListBox tekstilista{*this, "tekstilista"};
};

}  // namespace testing_support
