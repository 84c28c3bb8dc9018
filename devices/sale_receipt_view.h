#pragma once
// The sale window as the receipt texts and the print dispatcher reach it. The till sale is a
// subsystem built above the receipts, so the window offers its receipt lists, its on-screen
// receipt and what its payment frame holds through this interface; the window service
// (core/window_service.h) gives the window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/payment_frame_kind.h"
#include "platform/currency.h"
#include "sale/sale_line_record.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
class PictureBox;
class TextBox;
}  // namespace ui

namespace devices {

// The sale in memory as the receipt texts print it, read from the sale's own part of the till: its
// lines with the running total in the lineTotal of element 0 (lines 1 to lineCount the current
// sale, 1 to previousLineCount the voucher committed last), the line totals per VAT percent 0 to
// 100, and, while the payment frame handles a money movement without goods lines, the movement
// with its posting text.
// The result line of the payment frame as the steps set it: its label (" Takaisin", " Jäljellä",
// " Hyvitetään", a stored document's number line ...) and its value as shown, the amount of that
// value (the change, the rest of a part payment, the charge; 0 for none), and whether it is the
// rest of a cash part payment that a card is to settle (" Jäljellä").
struct PaymentResultLine {
    std::string label;
    std::string value;
    platform::Currency amount;
    bool partPaymentRest = false;
};

struct ReceiptSale {
    const std::vector<sale::SaleLineRecord>& lines;
    int16_t lineCount = 0;
    int16_t previousLineCount = 0;
    const std::array<platform::Currency, 101>& vatTotals;
    bool moneyMovement = false;
    const std::string& postingText;
};

class SaleReceiptView {
  public:
    // Prints the end of the receipt list myylista into the picture myykuitti (-1, 0: the last
    // 23 lines on a cleared picture).
    virtual void myynayta(core::Till& till, int16_t offset, int16_t keep) = 0;
    // Starts a receipt list with the shop header (cfmyy.myyots): mode 1 empties the statement
    // myylistb and puts the header into it.
    virtual void myyots(core::Till& till, int16_t mode) = 0;
    // The sale line selected on the receipt (the number in the tag of myylista) back in the line
    // fields, to be changed or replaced.
    virtual void recallSaleLine(core::Till& till) = 0;
    // The customer's reference that the sale's invoice questions took, as typed; empty when none
    // were asked.
    virtual std::string customerReference(const core::Till& till) const = 0;
    // The sale in memory, valid until the sale changes.
    virtual ReceiptSale receiptSale(const core::Till& till) const = 0;
    // Closes the sale in memory uncommitted: no lines left open.
    virtual void closeSale(core::Till& till) = 0;

    // The hidden 38-column lists of the sale: the receipt myylista, the account statement
    // myylistb, and myylistc, the slip printed ahead of the receipt (the card part, the copy that
    // the customer signs).
    virtual ui::ListBox& receiptLines() = 0;
    virtual ui::ListBox& statementLines() = 0;
    virtual ui::ListBox& slipLines() = 0;
    // The on-screen receipt myykuitti.
    virtual ui::PictureBox& receiptPicture() = 0;

    // The voucher has goods lines.
    virtual bool hasGoodsLines() const = 0;
    // The customer's code as typed (akoodi0), and the marking of a one-off customer, "*" typed
    // with a free text (the tag of the customer frame Asframe).
    virtual std::string customerCode() const = 0;
    virtual std::string oneOffCustomer() const = 0;

    // The voucher's payment code as the tender step keeps it in the tag of the paid field
    // Annettu(0): its number as text, "" before the step.
    virtual std::string paymentCodeText() const = 0;
    // The paid field Annettu(0): the amount given, or the name of another payment method.
    virtual ui::TextBox& paidField() = 0;
    virtual platform::Currency paidAmount() const = 0;
    // The total to pay, rounded to five cents, and the amount tendered or paid by card (negative
    // for a refund), as the payment step settled them.
    virtual platform::Currency amountToPay() const = 0;
    // The amount of a voucher without goods as typed into the amount field: the payment to the
    // sales account.
    virtual platform::Currency voucherAmount() const = 0;
    virtual platform::Currency tenderedAmount() const = 0;
    // What the payment frame takes, which names a money movement (a cash deposit or withdrawal),
    // and its result line.
    virtual core::PaymentFrameKind paymentFrameKind() const = 0;
    virtual PaymentResultLine resultLine() const = 0;
    // A refund to the sales account: the result line's label says so (" Hyvitetään").
    virtual void showCreditedToAccount() = 0;
    // The currency word the payment frame shows beside its amounts ("euro").
    virtual std::string currencyWord() const = 0;
    // The authorisation code of a card payment, "" when none was obtained, and whether it came
    // from online authorisation.
    virtual std::string authorisationCode() const = 0;
    virtual bool authorisedOnline() const = 0;
    // The archive reference the card texts gave the card payment, which its transaction record
    // keeps.
    virtual void keepCardArchiveReference(const std::string& reference) = 0;

  protected:
    ~SaleReceiptView() = default;
};

// The run's sale window as its view: `load` loads the window first when it has been unloaded,
// as the classic reference to cfmyy does. Null in a run without the sale window.
SaleReceiptView* saleReceiptView(const core::Till& till, bool load);

// cfmyy.myynayta and the recall of the selected line; nothing in a run without the sale window.
void showSaleReceipt(core::Till& till, int16_t offset, int16_t keep);
void recallSaleLine(core::Till& till);
// The sale's customer reference for the receipt; empty in a run without the sale window.
std::string saleCustomerReference(core::Till& till);

}  // namespace devices
