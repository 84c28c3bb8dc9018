#include "core/print_after_commit.h"

#include <utility>

#include "core/till.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

PrintAfterCommit::PrintAfterCommit(Till& till, std::string stored, std::string remedy)
    : till_(till), outer_(std::move(till.storedBehindPrint)) {
    till_.storedBehindPrint = {std::move(stored), std::move(remedy)};
}

PrintAfterCommit::~PrintAfterCommit() {
    till_.storedBehindPrint = std::move(outer_);
}

std::string afterPrintFailure(const Till& till) {
    const StoredBehindPrint& behind = till.storedBehindPrint;
    if (behind.stored.empty())
        return "\r\nTulostetta ei tulostettu. Korjaa syy ja tulosta se uudelleen."_w;
    return "\r\n"_w + behind.stored + " Vain tuloste jäi tulostamatta.\r\n"_w + behind.remedy;
}

}  // namespace core
