/*
 * Forwards the calls of core::CardService unchanged to the cards' own functions. The service has
 * no state, so one static object, built at the first call, serves every caller.
 */
#include "cards/card_service_of_cards.h"

#include "cards/card_tables_report.h"
#include "cards/card_terms_update.h"

namespace cards {
namespace {

class CardsForOtherFolders final : public core::CardService {
  public:
    void updateCardTerms(core::Till& till, float dataVersionAtStart) const override {
        pklkUpdate(till, dataVersionAtStart);
    }
    void printCardTables(core::Till& till, int16_t reportNumber,
                         const std::function<void(std::string_view line)>& writeLine,
                         const std::function<void(int percent)>& showProgress) const override {
        // The cards:: is needed: without it the name finds this member first.
        cards::printCardTables(till, reportNumber, writeLine, showProgress);
    }
};

}  // namespace

const core::CardService& cardServiceOfCards() {
    static const CardsForOtherFolders service;
    return service;
}

}  // namespace cards
