#include "customers/campaign_print.h"

#include "core/print_service.h"
#include "core/print_told_by_caller.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace customers {

using namespace platform::literals;

CampaignPrintOutcome printCampaign(core::Till& till, ui::ListBox* list) {
    const core::PrintToldByCaller told(till);
    core::printService(till).dispatchPrintList(till, core::DocumentKind::campaign, list);
    return {told.notWritten(), told.waitingIn(), told.notHandedOver()};
}

void tellCampaignPrint(core::Till& till, const std::string& name,
                       const CampaignPrintOutcome& outcome) {
    const std::string stored = "Kampanja "_w + platform::trim(name) + " on tallennettu, mutta ";
    if (!outcome.notWritten.empty()) {
        // Saving the campaign again as it stands prints it again, and changes nothing else.
        till.boxes.show(stored + "sen tulostetta ei voitu kirjoittaa: " + outcome.notWritten +
                            ".\r\nKorjaa syy. Kampanjan saa tulostettua "
                            "uudelleen tallentamalla sen uudelleen: kirjoita sen nimi, paina "
                            "Enter kentästä toiseen viimeiseen rajausruutuun asti ja Enter "
                            "siinä."_w,
                        ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
        return;
    }
    if (outcome.waitingIn.empty()) return;
    // In the spool, the print goes out ahead of the next document printed there: printed again
    // now, it would come out twice.
    till.boxes.show(stored + "sen tuloste jäi odottamaan tiedostoon "_w + outcome.waitingIn + ": " +
                        outcome.notHandedOver +
                        ".\r\nSe tulostuu seuraavan tulosteen edellä, kun kirjoitin ja levy "
                        "toimivat. Älä tulosta sitä uudelleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

}  // namespace customers
