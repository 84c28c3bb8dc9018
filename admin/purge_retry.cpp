#include "admin/purge_retry.h"

#include <vector>

#include "core/print_service.h"
#include "core/print_told_by_caller.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace admin {

using namespace platform::literals;

namespace {

bool retryAsked(core::Till& till, const std::string& missing, const std::string& reason) {
    return till.boxes.show("Vanhat tiedot on poistettu, mutta "_w + missing + ": " + reason +
                               ".\r\nVapauta levytilaa tai korjaa levy ja valitse Uudelleen."_w,
                           ui::kRetryCancel + ui::kIconExclamation,
                           " HUOMAUTUS") == ui::kAnswerRetry;
}

std::vector<std::string> linesOf(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list.listCount(); ++row) lines.push_back(list.list(row));
    return lines;
}

}  // namespace

bool retryAfterPurge(core::Till& till, const std::string& missing, std::string reason,
                     const std::function<void()>& step) {
    while (retryAsked(till, missing, reason)) {
        try {
            step();
            return true;
        } catch (const platform::FileError& error) {
            reason = error.what();
        }
    }
    return false;
}

void printPurgeTable(core::Till& till, ui::ListBox& table) {
    const std::vector<std::string> lines = linesOf(table);
    bool spooled = false;
    // The spool the table waits in when its hand-over could not begin, and why.
    std::string waitingIn;
    std::string notHandedOver;
    // Why the print did not go whole; empty when it did.
    const auto print = [&]() -> std::string {
        if (!spooled) {
            table.clear();
            for (const std::string& line : lines) table.addItem(line);
        }
        const core::PrintToldByCaller told(till);
        std::string failure;
        try {
            core::printService(till).dispatchPrintList(till, core::DocumentKind::settings, &table);
            failure = told.notWritten();
        } catch (const platform::FileError& error) {
            failure = error.what();
        }
        spooled = spooled || told.written();
        if (!told.waitingIn().empty()) {
            waitingIn = told.waitingIn();
            notHandedOver = told.notHandedOver();
        }
        return failure;
    };
    for (std::string failure = print(); !failure.empty(); failure = print()) {
        const std::string missing =
            spooled ? "sen taulukon tulostusta ei saatu merkittyä muille kassoille (taulukkoa ei "
                      "tulosteta uudelleen)"_w
                    : "poiston taulukkoa ei tulostettu (Peruuta jättää sen tulostamatta)"_w;
        if (!retryAsked(till, missing, failure)) {
            table.clear();
            break;
        }
    }
    if (waitingIn.empty()) return;
    // In the spool, the table goes out ahead of the next document printed there: printed again
    // now, it would come out twice.
    till.boxes.show(
        "Vanhat tiedot on poistettu, mutta poiston taulukko jäi odottamaan tiedostoon "_w +
            waitingIn + ": " + notHandedOver +
            ".\r\nSe tulostuu seuraavan tulosteen edellä, kun kirjoitin ja levy "
            "toimivat. Älä tulosta sitä uudelleen."_w,
        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace admin
