#pragma once
// The module switch, the navigation of the till: every toolbar button, menu option and navigation
// key that changes the window in front ends in switchModule with a job number. It refuses to
// switch while a report is being produced, reopens the data files, applies the user's rights,
// notices settings changed by other tills and then brings a module window to the front with the
// module's entry work, or goes back to the menu, to the login screen, or closes the till.
//
// The switch reaches the windows of every subsystem, so it is built by the program frame above
// them (app/module_switch.h), which the program frame (core/program_frame.h) carries; the core
// and the subsystems call it through here.

#include <cstdint>

namespace core {

struct Till;

// The job of a switch, and the window it brings to the front (currentModule as it sets it).
using ModuleJob = int16_t;
inline constexpr ModuleJob kMenuJob = 0;          // vbmenu ('M')
inline constexpr ModuleJob kSaleJob = 1;          // cfmyy ('0')
inline constexpr ModuleJob kProductsJob = 2;      // cftuo ('1')
inline constexpr ModuleJob kGoodsReceiptJob = 3;  // cfost ('2')
inline constexpr ModuleJob kReportsJob = 4;       // cfrap ('3')
inline constexpr ModuleJob kBenefitsJob = 5;      // cfase ('4')
inline constexpr ModuleJob kCardsJob = 6;         // cfkor ('9')
inline constexpr ModuleJob kUsersJob = 7;         // cfmja ('5')
inline constexpr ModuleJob kSettingsJob = 8;      // kassa2 ('6')
inline constexpr ModuleJob kLoginScreenJob = 9;   // cfsala, main window hidden (unchanged)
inline constexpr ModuleJob kCloseTillJob = 10;    // the till close ('A' or 'B')
inline constexpr ModuleJob kInvoicingJob = 11;    // cflku ('0')

// Runs the program frame's switch. std::logic_error in a till that has no frame.
void switchModule(Till& till, ModuleJob job);

}  // namespace core
