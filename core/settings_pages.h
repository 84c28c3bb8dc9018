#pragma once
// The settings pages as the core reloads them. The settings window kassa2 belongs to the settings
// subsystem, which builds on the core, so the core reaches its page load (kassa2.luesivut) through
// this interface of the window, found by the window's name among the run's windows.

namespace core {

struct Till;

class SettingsPages {
  public:
    // Loads every field of the settings pages from the memory copies of the system records, sets
    // the shop header lines (setShopHeaders) and rebuilds the receipt end text.
    virtual void luesivut(Till& till) = 0;

  protected:
    ~SettingsPages() = default;
};

// Runs kassa2.luesivut, loading the settings window when it is not loaded; nothing in a run
// whose settings window has not been created (a till without windows, or before the login).
void reloadSettingsPages(Till& till);

// shopHeader1 to shopHeader3: the company name and the two address lines of the store record
// without surrounding blanks.
void setShopHeaders(Till& till);

}  // namespace core
