/*
 * Turns the result of a print attempt into a change to the spool and a Finnish message box for the
 * cashier. The helpers build the sentence from printer and fault, and the functions below them add
 * where the document waits and show it. They work on the spool named by currentSpoolFile, so that
 * must be set before a call. Two sets in the devices state keep a message from repeating:
 * toldSpools, keyed by spool file, and pausedQueuesTold, keyed by queue.
 */
#include "devices/spool_outcome.h"

#include <optional>

#include "core/print_after_commit.h"
#include "core/print_told_by_caller.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/spool_file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

// Gives just the words that follow the printer's name, hence the leading blank or colon.
std::string cause(PrintFault fault) {
    switch (fault) {
        case PrintFault::Unreachable:
            return " ei ole käytettävissä"_w;
        case PrintFault::NoAnswer:
        case PrintFault::AnswerLate:
            return " ei vastannut ajoissa"_w;
        case PrintFault::Refused:
            return " ei ottanut tulostetta vastaan"_w;
        case PrintFault::NoProgram:
            return ": tulostusohjelma ei käynnistynyt"_w;
        // These three yield an empty text here: the overload below returns a whole sentence for
        // them before it would call this one.
        case PrintFault::NoPrintSystem:
        case PrintFault::NoQueue:
        case PrintFault::NoDefaultQueue:
            break;
    }
    return {};
}

// The printer and what befell it, as the cashier is told.
std::string cause(const std::string& printer, PrintFault fault) {
    if (fault == PrintFault::NoPrintSystem) {
        return "tulostusjärjestelmä (CUPS) ei ole käynnissä. Käynnistä se, esimerkiksi komennolla "
               "systemctl start cups"_w;
    }
    if (fault == PrintFault::NoQueue) {
        const std::string named = platform::trim(printer);
        // A blank name gives "kuittikirjoittimelle ei ole tulostusjonoa", the name "kuitti" gives
        // "kirjoittimelle kuitti ei ole tulostusjonoa".
        return (named.empty() ? std::string("kuittikirjoittimelle") : "kirjoittimelle " + named) +
               " ei ole tulostusjonoa: tulostusjärjestelmässä ei ole yhtään jonoa. Tee jono "
               "(lpadmin, katso README) ja nimeä se asetustiedoston osan [Kuitit] arvolla "
               "Kirjoitin, esimerkiksi Kirjoitin=kuitti"_w;
    }
    if (fault == PrintFault::NoDefaultQueue) {
        return "kirjoitinta ei ole nimetty, eikä tulostusjärjestelmässä ole oletuskirjoitinta. "
               "Aseta oletuskirjoitin, esimerkiksi komennolla lpoptions -d JONO (lpstat -e "
               "luettelee jonot)"_w;
    }
    // Printer "COM1" with Refused becomes "kirjoitin COM1 ei ottanut tulostetta vastaan". No full
    // stop is added, because the callers continue the sentence.
    return "kirjoitin "_w + platform::trim(printer) + cause(fault);
}

// What the cashier is told of a document that stays in its spool.
std::string keptText(const std::string& printer, PrintFault fault) {
    if (fault != PrintFault::AnswerLate)
        return "Tuloste jäi tulostamatta: "_w + cause(printer, fault);
    // Ends without a full stop, like the other branch: spoolKept appends it together with the file
    // name.
    return "Ei tiedetä, tulostuiko tuloste: "_w + cause(printer, fault) +
           ". Jos tulostusjärjestelmä ehti ottaa sen, se tulostuu vielä kerran; tulostusjono "
           "katsotaan ennen seuraavaa tulostetta, ja ellei tuloste ole siellä, se tulostuu "
           "seuraavan mukana. Älä tulosta sitä uudelleen"_w;
}

// What the cashier is told of a drawer kick that stays in its spool: the drawer is shut, and the
// kick goes out with the spool's next print (the drawer opens then).
std::string kickKeptText(const std::string& printer, PrintFault fault, const std::string& spool) {
    const std::string waits = "Avauskoodi odottaa tiedostossa "_w + spool +
                              " ja lähtee kirjoittimelle sen seuraavan tulosteen mukana."_w;
    // Unlike keptText, both returns here end in a full stop, since tellDrawerNotOpened puts its
    // own ending straight after the reason.
    if (fault != PrintFault::AnswerLate) return cause(printer, fault) + ".\r\n" + waits;
    return cause(printer, fault) +
           ". Jos tulostusjärjestelmä ehti ottaa avauskoodin, laatikko aukeaa vielä; ellei, "
           "avauskoodi odottaa tiedostossa "_w +
           spool + " ja lähtee kirjoittimelle sen seuraavan tulosteen mukana."_w;
}

}  // namespace

void spoolSent(core::Till& till) {
    deleteSpool(till);
    till.devices.toldSpools.erase(till.devices.currentSpoolFile);
}

// The spool is cut before the check for an earlier message, so a repeated failure still removes
// what the printer took even though no box appears.
void spoolKept(core::Till& till, const std::string& printer, std::size_t taken, PrintFault fault) {
    DevicesState& devices = till.devices;
    keepSpoolRest(till, taken);
    // The insert fails when this spool is already in the set: the first failure is told, a second
    // one stays silent until spoolSent or newDocumentInSpool erases the entry.
    if (!devices.toldSpools.insert(devices.currentSpoolFile).second) return;
    // A kick passes the same once-only check as a document, so it too is told once per waiting
    // spool.
    if (devices.kickInHand) {
        tellKickKept(till, printer, fault);
        return;
    }
    till.boxes.show(
        keptText(printer, fault) + ".\r\nSe odottaa tiedostossa " + devices.currentSpoolFile + ".",
        ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

void tellIfQueuePaused(core::Till& till, const std::string& queue) {
    if (till.devices.printQueues == nullptr) return;
    const std::optional<bool> paused = till.devices.printQueues->paused(queue);
    // A queue seen running is forgotten, so that its next stop is told again. An unknown state
    // (nullopt) changes nothing: it neither forgets the queue nor shows a box.
    if (paused && !*paused) till.devices.pausedQueuesTold.erase(queue);
    // The insert stands last so that it runs for a paused queue alone; placed earlier it would
    // mark running queues as told.
    if (!paused || !*paused || !till.devices.pausedQueuesTold.insert(queue).second) return;
    till.boxes.show("Tuloste on kirjoittimen "_w + queue +
                        " tulostusjonossa, mutta jono on pysäytetty, eikä se tulosta.\r\n\r\n"
                        "Tuloste tulostuu, kun jono otetaan käyttöön, esimerkiksi komennolla "
                        "cupsenable "_w +
                        queue + ". Älä tulosta sitä uudelleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

void newDocumentInSpool(core::Till& till) {
    till.devices.toldSpools.erase(till.devices.currentSpoolFile);
    core::writtenToSpool(till);
}

void tellSpoolNotWritten(core::Till& till, const std::string& cause) {
    // True means that the caller of the print takes over the telling, so no box is shown here.
    if (core::notWrittenToCaller(till, cause)) return;
    till.boxes.show("Tulostetta ei voitu kirjoittaa tiedostoon "_w + spoolPath(till) + ".\r\n" +
                        cause + "." + core::afterPrintFailure(till),
                    ui::kOkOnly + ui::kIconStop, " Tulostusvirhe ");
}

// Leaves the spool and toldSpools untouched, so a printer failure that follows is still told by
// spoolKept.
void tellSpoolNotLasting(core::Till& till, const std::string& cause) {
    till.boxes.show("Levy ei vahvistanut tulostetta tiedostossa "_w + spoolPath(till) + ".\r\n" +
                        cause +
                        ".\r\nTuloste lähtee silti kirjoittimelle. Jos kassa kysyy seuraavalla "
                        "käynnistyksellä kuitin kopiota, tulosta se vain, jos asiakkaan kuitti "
                        "puuttuu."_w,
                    ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

// Doesn't look at toldSpools itself: spoolKept checks it first, while a direct call shows the box
// each time.
void tellKickKept(core::Till& till, const std::string& printer, PrintFault fault) {
    tellDrawerNotOpened(till, kickKeptText(printer, fault, till.devices.currentSpoolFile));
}

void tellDrawerNotOpened(core::Till& till, const std::string& reason) {
    till.boxes.show("Kassalaatikko ei auennut: "_w + reason + core::afterDrawerFailure(till),
                    ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

}  // namespace devices
