#pragma once
// The settings window kassa2, a child of the main window, loaded hidden at login and brought to
// the front for the settings.
//
// So far it carries only what other parts use: the purge page's frame mlyfram(2), whose tag keeps
// the earliest purge limit, with the purge limit date pvmix on it (stepPeriodDate writes both);
// the settlement bank field yrtie(4) ("Tilityspankki "); the boxes Chk(0) "Kassatapahtumat",
// Chk(1) "Ostokirjaukset", Chk(2) "Inventointitapahtumat" and Chk(3) "Käyttäjälokikuitit" of
// the receipt page, which let the coded documents print (not ticked until the pages load them);
// the settings printout list mlylista; the help line ohje; and the page load luesivut. The settings
// pages themselves come with the settings subsystem.

#include "core/settings_pages.h"
#include "ui/controls.h"

namespace admin {

class SettingsWindow : public ui::Form, public core::SettingsPages {
  public:
    explicit SettingsWindow(ui::Application& app);

    ui::ControlArray<ui::Frame> mlyfram{*this, "mlyfram", {2}};
    ui::TextBox pvmix{*this, "pvmix"};
    ui::ControlArray<ui::TextBox> yrtie{*this, "yrtie", {4}};
    ui::ControlArray<ui::CheckBox> Chk{*this, "Chk", 0, 3};
    ui::ListBox mlylista{*this, "mlylista"};
    ui::Label ohje{*this, "ohje"};

    // Loads the pages from the memory copies of the system records.
    //
    // STAND-IN until the settings pages are built: records its call ("kassa2.luesivut") in
    // Till::standInCalls and sets the shop header lines from the store record
    // (core::setShopHeaders), which the rest of the program reads; it fills no page field yet
    // and rebuilds no receipt end text.
    void luesivut(core::Till& till) override;
    // Rebuilds the receipt end text from the receipt settings, a line "@" standing for the
    // seller's name, so that the seller line of the next receipts follows the session.
    //
    // STAND-IN until the receipt end text is built: records its call ("kassa2.lopputeksti", the
    // seller's code as detail) in Till::standInCalls and builds no text.
    void lopputeksti(core::Till& till);

  protected:
    void design() override;
};

// Runs kassa2.lopputeksti; nothing in a run whose settings window has not been created (a till
// without windows, or before the login).
void rebuildReceiptEndText(core::Till& till);

}  // namespace admin
