#pragma once
// The settings pages as the core and the subsystems below the settings reload and read them. The
// settings window kassa2 belongs to the settings subsystem, which is built above them, so its page
// load (kassa2.luesivut) goes through the program frame (core/program_frame.h) and the settings
// that others read through SettingsView.

#include <string>

namespace ui {
class ListBox;
}  // namespace ui

namespace core {

struct Till;

// The boxes of the receipt page that let the coded documents print: Chk(0) "Kassatapahtumat",
// Chk(1) "Ostokirjaukset", Chk(2) "Inventointitapahtumat" and Chk(3) "Käyttäjälokikuitit".
enum class DocumentBox { TillTransactions, PurchasePostings, InventoryTransactions, UserLogSlips };

class SettingsView {
  public:
    // The receipt end text tekstilista: one receipt line per item, centred in 38 columns.
    virtual const ui::ListBox& receiptEndText() const = 0;
    // The document's box is ticked or greyed: the document prints.
    virtual bool printsDocument(DocumentBox box) const = 0;
    // Chk(4) "Asiakastiedot" is ticked: the customer's address goes on the receipt and the
    // statement.
    virtual bool customerDataOnReceipt() const = 0;
    // The settlement bank yrtie(4) ("Tilityspankki ") is a number above 0: the till forms card
    // settlement batches.
    virtual bool settlementBankChosen() const = 0;
    // The settlement file yrtie(10) ("Tilitystiedosto") as it stands in the field.
    virtual std::string settlementFileName() const = 0;

  protected:
    ~SettingsView() = default;
};

// The settings window as its view when the run has created it, loaded or not; null otherwise.
SettingsView* settingsView(const Till& till);

// Runs kassa2.luesivut, loading the settings window when it is not loaded; nothing in a run
// whose settings window has not been created (a till without windows, or before the login).
void reloadSettingsPages(Till& till);

// shopHeader1 to shopHeader3: the company name and the two address lines of the store record
// without surrounding blanks.
void setShopHeaders(Till& till);

}  // namespace core
