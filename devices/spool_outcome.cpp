#include "devices/spool_outcome.h"

#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/spool_file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

std::string cause(PrintFault fault) {
    switch (fault) {
        case PrintFault::Unreachable:
            return " ei ole käytettävissä"_w;
        case PrintFault::NoAnswer:
            return " ei vastannut ajoissa"_w;
        case PrintFault::Refused:
            return " ei ottanut tulostetta vastaan"_w;
        case PrintFault::NoProgram:
            return ": tulostusohjelma ei käynnistynyt"_w;
    }
    return {};
}

}  // namespace

void spoolSent(core::Till& till) {
    deleteSpool(till);
    till.devices.toldSpools.erase(till.devices.currentSpoolFile);
}

void spoolKept(core::Till& till, const std::string& printer, std::size_t taken, PrintFault fault) {
    DevicesState& devices = till.devices;
    keepSpoolRest(till, taken);
    if (!devices.toldSpools.insert(devices.currentSpoolFile).second) return;
    till.boxes.show("Tuloste jäi tulostamatta: kirjoitin "_w + platform::trim(printer) +
                        cause(fault) + ".\r\nSe odottaa tiedostossa " + devices.currentSpoolFile +
                        ".",
                    ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

void settlePagePrint(core::Till& till, const std::string& printer, platform::PagePrint answer) {
    switch (answer) {
        case platform::PagePrint::Printed:
            spoolSent(till);
            return;
        case platform::PagePrint::Failed:
            spoolKept(till, printer, 0, PrintFault::Unreachable);
            return;
        case platform::PagePrint::NoAnswer:
            spoolKept(till, printer, 0, PrintFault::NoAnswer);
            return;
    }
}

void newDocumentInSpool(core::Till& till) {
    till.devices.toldSpools.erase(till.devices.currentSpoolFile);
}

void tellSpoolNotWritten(core::Till& till) {
    till.boxes.show("Tulostetta ei voitu kirjoittaa tiedostoon "_w + spoolPath(till) + ".",
                    ui::kOkOnly + ui::kIconStop, " Tulostusvirhe ");
}

}  // namespace devices
