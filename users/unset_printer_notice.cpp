#include "users/unset_printer_notice.h"

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/print_list_copy.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "ui/message_box.h"
#include "users/users_state.h"

namespace users {

using namespace platform::literals;

void tellUnsetReceiptPrinterOnce(core::Till& till) {
    if (till.users.unsetPrinterTold) return;
    // "A4" prints the receipts on sheets of the desktop's printer: that is a printer set.
    if (devices::receiptPrinterSet(till) || devices::receiptPortIsA4(till, "")) return;
    till.users.unsetPrinterTold = true;
    // A value that reads as "A4" only in capitals ("a4") prints nothing anywhere: named as found.
    const std::string found = platform::trim(devices::deviceSetting(till, "Portti"));
    const std::string lead =
        found.empty() ? std::string(" Kuittikirjoitinta ei ole asetettu: kuitteja ei tulosteta.")
                      : " Asetus Portti="_w + found +
                            " ei tulosta kuitteja mihinkään. A4-arkeille tulostava asetus "
                            "kirjoitetaan isoin kirjaimin: Portti=A4."_w;
    till.boxes.show(
        lead +
            "\r\n\r\n"
            " Kirjoitin asetetaan asetustiedoston "_w +
            platform::w(till.registry.file().string()) +
            " osan [Kuitit] arvolla Portti, esimerkiksi Portti=LPT1, Portti=COM1: tai Portti=RAW."_w,
        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace users
