#pragma once
// The campaign's print at its save, the last step of the save's bracket: a print that the disk
// stops does not take the save back, so the window, not the printer layer, tells it once the
// campaign is stored, and names the window's own road that prints the campaign again.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace customers {

// What became of the print: why it could not be written into its spool, or the spool it waits in
// because its hand-over could not begin, and why; all empty when it went.
struct CampaignPrintOutcome {
    std::string notWritten;
    std::string waitingIn;
    std::string notHandedOver;
};

// Prints the campaign preview `list` (print list 5), its failures kept for the window.
CampaignPrintOutcome printCampaign(core::Till& till, ui::ListBox* list);

// Tells, once the campaign `name` is stored, a print that did not go; nothing when it went.
void tellCampaignPrint(core::Till& till, const std::string& name,
                       const CampaignPrintOutcome& outcome);

}  // namespace customers
