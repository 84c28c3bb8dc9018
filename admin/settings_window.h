#pragma once
// The settings window kassa2, a child of the main window, loaded hidden at login and brought to
// the front for the settings.
//
// So far it carries only what other parts use: the purge page's frame mlyfram(2), whose tag keeps
// the earliest purge limit, with the purge limit date pvmix on it (stepPeriodDate writes both);
// the settlement bank field yrtie(4) ("Tilityspankki "); the boxes Chk(0) "Kassatapahtumat",
// Chk(1) "Ostokirjaukset", Chk(2) "Inventointitapahtumat" and Chk(3) "Käyttäjälokikuitit" of
// the receipt page, which let the coded documents print, and Chk(4) "Asiakastiedot", which puts
// the customer's address on the receipt and the statement (none ticked until the pages load
// them); the receipt end text tekstilista that the receipts end with; the settings printout list
// mlylista; the help line ohje; and the page load luesivut. The settings pages themselves come
// with the settings subsystem.

#include "core/module_window.h"
#include "core/period_fields.h"
#include "core/settings_pages.h"
#include "ui/controls.h"

namespace admin {

class SettingsWindow : public ui::Form,
                       public core::ModuleWindow,
                       public core::SettingsPages,
                       public core::SettingsView,
                       public core::PeriodDateFields {
  public:
    explicit SettingsWindow(ui::Application& app);

    ui::ControlArray<ui::Frame> mlyfram{*this, "mlyfram", {2}};
    ui::TextBox pvmix{*this, "pvmix"};
    ui::ControlArray<ui::TextBox> yrtie{*this, "yrtie", {4}};
    ui::ControlArray<ui::CheckBox> Chk{*this, "Chk", 0, 4};
    // The receipt end text, one receipt line per item, centred in 38 columns.
    ui::ListBox tekstilista{*this, "tekstilista"};
    ui::ListBox mlylista{*this, "mlylista"};
    ui::Label ohje{*this, "ohje"};

    // Loads the pages from the memory copies of the system records.
    //
    // STAND-IN until the settings pages are built: records its call ("kassa2.luesivut") in
    // Till::standInCalls, sets the shop header lines from the store record
    // (core::setShopHeaders), which the rest of the program reads, and rebuilds the receipt end
    // text (lopputeksti); it fills no page field yet.
    void luesivut(core::Till& till) override;
    // Rebuilds tekstilista from the receipt text: each line cut to 36 characters and centred, a
    // line that is exactly "@" replaced by the acting seller's name; an empty text gives no lines.
    //
    // STAND-IN until the receipt settings page is built: records its call ("kassa2.lopputeksti",
    // the seller's code as detail) in Till::standInCalls and takes the text from the memory copy
    // of the receipt settings record (receiptTextLines), not from the page's text field.
    void lopputeksti(core::Till& till);

    char moduleLetter() const override { return core::kSettingsModule; }
    ui::Label& helpLine() override { return ohje; }
    ui::TextBox* periodDateField(core::PeriodField field) override;
    ui::Frame* purgeLimitFrame() override { return &mlyfram[2]; }
    const ui::ListBox& receiptEndText() const override { return tekstilista; }
    bool printsDocument(core::DocumentBox box) const override;
    bool customerDataOnReceipt() const override;
    bool settlementBankChosen() const override;

  protected:
    void design() override;
};

}  // namespace admin
