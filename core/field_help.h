#pragma once
// Numbered field help: the help line at the bottom of the window in front ("INFO : " and the
// text) tells what the focused field expects, or what a running operation is doing.
//
// The window in front is known by Till::currentModule: "0" the sale cfmyy, "1" the products
// cftuo, "2" the goods receipt cfost, "3" the reports cfrap, "4" the customer benefits cfase,
// "5" the users cfmja, "6" the settings kassa2, "7" the invoicing cflku and "9" the payment cards
// cfkor, whose help label ohje starts the line with three blanks; any other letter (the menu "M",
// the day close) writes the line without them into the ohje of the Kassa window behind the module
// windows. A module window that is not loaded shows nothing; a till without windows neither.

#include <cstdint>
#include <string>

namespace core {

struct Till;

// The payment hint that help 8 shows. The sale window keeps it; the sale is built above the core,
// so the window offers the hint through this interface.
class PaymentHintView {
  public:
    virtual std::string currentPaymentHint() const = 0;

  protected:
    ~PaymentHintView() = default;
};

// Help 8 shows the payment hint that the sale window keeps at the moment of the call; a number
// without a text shows " 119 puuttuu" ("-3 puuttuu" for a negative one). Also records the number in
// Till::lastFieldHelp.
void showFieldHelp(Till& till, int16_t helpNumber);

class ModuleWindow;
// The same into the help line of a window that is in front under another module's letter (the
// invoice browser opens under the sale's "0", which would send its help to the sale window).
void showFieldHelpIn(Till& till, ModuleWindow& window, int16_t helpNumber);

}  // namespace core
