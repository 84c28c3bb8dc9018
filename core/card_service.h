#pragma once
// The payment cards as the folders built below or beside them call them: the data upgrade at
// login runs the card terms update after copying the shipped card tables, and the report engine
// prints the card tables report (reports 49 to 52). The program start sets it as
// Till::services.cards.

#include <cstdint>
#include <functional>
#include <string_view>

namespace core {

struct Till;

class CardService {
  public:
    virtual ~CardService() = default;
    // The card terms update (cfkor.pklkUpdate), with the data version the upgrade started from.
    virtual void updateCardTerms(Till& till, float dataVersionAtStart) const = 0;
    // The card tables report, written with the engine's writer of its open report text and
    // shown on the report window's progress bar.
    virtual void printCardTables(Till& till, int16_t reportNumber,
                                 const std::function<void(std::string_view line)>& writeLine,
                                 const std::function<void(int percent)>& showProgress) const = 0;

  protected:
    CardService() = default;
    CardService(const CardService&) = default;
    CardService& operator=(const CardService&) = default;
};

// The till's card service; std::logic_error when none is set.
const CardService& cardService(const Till& till);

}  // namespace core
