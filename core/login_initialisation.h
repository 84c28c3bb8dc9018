#pragma once
// The data-set side of the login initialisation: what a till does to the data set chosen in the
// login window before anyone works on it. The initialisation as a whole (which first reloads the
// module windows of every subsystem) belongs to the program frame, which calls this.

#include <string>

namespace core {

struct Till;

// The program version, shown on the menu window.
inline constexpr double kProgramVersion = 6.105;

// In this order: closes every file; blanks the till id and works on the work folder; inside the
// write-mode bracket imports dalmo.cnf and nwtili.txt, creates a new data set when the data set is
// empty or its creation was cut short (DALMO.000 short of the five system records), reads the five
// system records and upgrades older data; shows the version on the menu window; welcomes the next
// customer on the customer display and closes its port; decides the data folder (the work folder
// for till "01" and for a blank data path, else the stored data path with a separator appended);
// checks the first record of each data file there and the folder's mount
// (dataFolderMountAccepted of core/startup_check.h); saves the folder as "Datat" of section
// "Asiakas"; writes the day marker; reloads the shared settings; and checks the data files.
//
// Returns false, after a message, when the data set cannot be used and nobody may log in:
// DALMO.000 is short of the five system records while the other files hold more than a creation
// cut short leaves (the system records are lost; nothing is written then, the data set must be
// restored from a backup), the data folder named by the data path does not exist or holds no
// DALMO.000 with data, a first record of a data file there is damaged (core/first_records.h;
// nothing is written to the data folder then), or another till uses the folder on a mount that
// keeps locks or flushes to each machine.
bool prepareDataSetAtLogin(Till& till);

// The version as the menu shows it: three decimals with the decimal separator of the user's
// locale.
std::string versionText(double version);

}  // namespace core
