#pragma once
// The program frame as the folders below it call it: the module switch (core/module_switch.h),
// the login initialisation that loads the module windows of every subsystem, the login window
// and the responsible-seller dialog of the users, which the settings, product, report and goods
// receipt windows open, the reload of the settings pages, and the opening of a search window's
// register list, which the report and campaign windows ask for once they have named themselves
// the list's caller. The frame is built
// above every subsystem (app/program_frame.h); the program start sets it as Till::services.frame.

#include <string_view>

#include "core/module_switch.h"

namespace core {

struct Till;

class ProgramFrame {
  public:
    virtual ~ProgramFrame() = default;
    // Loads what the login needs; false: the data set cannot be used.
    virtual bool initialiseAtLogin(Till& till) const = 0;
    virtual void switchModule(Till& till, ModuleJob job) const = 0;
    virtual void showResponsibleSellerDialog(Till& till) const = 0;
    // The login window cfsala brought up modally over the main window at a change of user;
    // returns once it has been hidden.
    virtual void askForLogin(Till& till) const = 0;
    // kassa2.luesivut (core/settings_pages.h), the settings window loaded first; nothing in a run
    // whose settings window has not been created.
    virtual void reloadSettingsPages(Till& till) const = 0;
    // search::openSearchList.
    virtual void openSearchList(Till& till, std::string_view kind) const = 0;
    // The card part of a split payment is still to be paid (the sale's amount above 0): it holds
    // the till's close.
    virtual bool cardPartPaymentOpen(const Till& till) const = 0;

  protected:
    ProgramFrame() = default;
    ProgramFrame(const ProgramFrame&) = default;
    ProgramFrame& operator=(const ProgramFrame&) = default;
};

// The till's frame; std::logic_error when none is set.
const ProgramFrame& programFrame(const Till& till);

}  // namespace core
