/*
 * The note on what is stored lives in the till, so the message builders need nothing but the till.
 * The scope object moves the previous note aside and puts it back at its end; both builders take
 * an empty `stored` to mean that no stored change stands behind the print.
 */
#include "core/print_after_commit.h"

#include <utility>

#include "core/till.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

PrintAfterCommit::PrintAfterCommit(Till& till, std::string stored, std::string remedy,
                                   std::string drawerRemedy)
    : till_(till), outer_(std::move(till.storedBehindPrint)) {
    till_.storedBehindPrint = {std::move(stored), std::move(remedy), std::move(drawerRemedy)};
}

PrintAfterCommit::~PrintAfterCommit() {
    // Scopes must end in reverse order, or this would put an outer note back over one still in
    // use.
    till_.storedBehindPrint = std::move(outer_);
}

std::string afterPrintFailure(const Till& till) {
    const StoredBehindPrint& behind = till.storedBehindPrint;
    if (behind.stored.empty())
        return "\r\nTulostetta ei tulostettu. Korjaa syy ja tulosta se uudelleen."_w;
    return "\r\n"_w + behind.stored + " Vain tuloste jäi tulostamatta.\r\n"_w + behind.remedy;
}

std::string afterDrawerFailure(const Till& till) {
    const StoredBehindPrint& behind = till.storedBehindPrint;
    // Every drawer has a key of its own; the till's key opens it only once the cause is mended.
    const std::string byHand = "Avaa laatikko sen omalla avaimella."_w;
    if (behind.stored.empty())
        return "\r\n"_w + byHand + " Kun syy on korjattu, laatikon voi avata taas kassalta."_w;
    // The general `remedy` is left out here, as it concerns the document and not the drawer.
    return "\r\n"_w + behind.stored + " Vain kassalaatikko jäi avaamatta.\r\n"_w +
           (behind.drawerRemedy.empty() ? byHand : behind.drawerRemedy);
}

}  // namespace core
