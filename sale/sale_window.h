#pragma once
// The till sale window cfmyy, a child of the main window without a frame, loaded hidden at login
// and brought to the front for the till sale. The cashier works it from the keyboard alone.
//
// Its left column stacks the customer frame Asframe ("Asiakas", 1150 high, 6330 when opened over
// the others), the line frame myframe ("Myydään", 5160 high in line entry, 1150 while the payment
// frame is shown) where one sale line is typed, and the payment frame maframe ("Maksu") that takes
// the line frame's place when the payment is asked. The right column is the receipt frame piFrame
// ("Kuitti") with the on-screen receipt myykuitti; the help line ohje runs along the bottom.
//
// The load places the window, colours the arrow labels and builds the payment hint that help
// line 8 shows. The window sees every key before its fields do and handles
// the hot keys there (see keyDown in sale_window.cpp for their order); Print Screen prints the
// customer's contact text as an address label from any field. The line fields follow the
// entry-field conventions of line_field.h. It shows a found product as the line about to be
// entered (showFoundItem).
//
// "<", ">" or the "<>" key in the customer or customer group field, or a click on the arrow label
// beside it, opens the customer or customer group list; the customer list hangs below the
// customer frame, which grows to make room, and the key first empties the customer's fields. A
// click on the product code's arrow label opens the product list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_record_view.h"
#include "cards/card_transaction_record.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/module_window.h"
#include "customers/benefit_line_view.h"
#include "customers/party_fields.h"
#include "devices/devices_state.h"
#include "devices/sale_receipt_view.h"
#include "invoicing/automatic_invoice_sale.h"
#include "invoicing/invoice_sale_view.h"
#include "platform/currency.h"
#include "products/found_item_display.h"
#include "products/product_fields.h"
#include "products/product_record.h"
#include "reports/recent_transactions.h"
#include "search/list_callers.h"
#include "ui/controls.h"

namespace cards {
struct CardPaymentRequest;
}  // namespace cards

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The window offers itself to the folders below the sale through their interfaces: the module
// window, its entry fields and payment hint to the core, its product fields and the found-item
// display to the product register, its customer fields to the customers, and its receipt and
// payment frame to the receipt texts and the print dispatcher (sale_window_views.cpp).
class SaleWindow : public ui::Form,
                   public core::ModuleWindow,
                   public core::EntryFields,
                   public core::PaymentHintView,
                   public products::FoundItemView,
                   public products::ProductFields,
                   public customers::PartyFields,
                   public customers::BenefitLineView,
                   public devices::SaleReceiptView,
                   public reports::CustomerHistoryView,
                   public invoicing::InvoiceSaleView,
                   public invoicing::AutomaticInvoiceSale,
                   public cards::CardRecordView {
  public:
    SaleWindow(ui::Application& app, core::Till& till);

    // The line frame's height in line entry, and while the payment frame is shown below it.
    static constexpr int kLineFrameHeight = 5160;
    static constexpr int kPaymentLineFrameHeight = 1150;
    // The back colour of the receipt picture while lines are entered (a selected line has
    // another).
    static constexpr ui::Color kLineEntryColour = ui::rgb(224, 224, 224);
    // The selected sale line on the receipt picture, which then has the tool-tip background.
    static constexpr ui::Color kSelectedLineColour = ui::rgb(0, 0, 128);

    // What the window keeps for the line in front, the receipt and the customer: the sale's steps
    // in other files read it only through these typed reads (sale_window_facts.cpp), so that the
    // window alone knows where each fact is kept.
    // The receipt line selected for recall, 1 to `lineCount`; 0 when none is.
    int16_t selectedLine(int16_t lineCount) const;
    // The code of the recalled line; empty when no line is recalled.
    std::string recalledLineCode() const;
    // The product's name as the lookup gave it: what is typed into the name field goes after it.
    std::string storedLineName() const;
    // The serial-numbered product shown waits for its serial in the name field.
    bool serialAwaited() const;
    // The characters of the name field before the serial of a serial-numbered line; nullopt for
    // another line.
    std::optional<int64_t> serialStart() const;
    // The key record of the customer benefit that priced the line; 0 when none did.
    int64_t lineBenefitKeyRecord() const;
    // The list price the product or the benefit gave the line, as shown; empty when none.
    std::string givenListPrice() const;
    // The price shown beside the margin: the purchase price with VAT (or the price net of VAT).
    platform::Currency shownComparisonPrice() const;
    // An incoming goods note of the product stands under the notes.
    bool incomingGoodsNoteShown() const;
    // The customer code the lines were priced for while they are priced again for another
    // customer; empty at other times.
    std::string repricedForCustomer() const;

    // The receipt list and the customer code field as they stand, to be put back whole, with the
    // sale's own total in the total field, when a re-pricing of the lines is given up.
    struct ShownSale {
        std::vector<std::string> receipt;
        int selectedLine = 0;
        std::string customerCode;
        bool goodsLines = false;
    };
    ShownSale shownSale() const;
    void showSaleAgain(const ShownSale& shown, const std::string& totalText);
    // The customer frame's caption and notes, kept while another customer is looked for.
    std::string customerCaption() const;
    std::string customerNote() const;

    // The writes that go with the reads above.
    void setSelectedLine(int line);
    void setRecalledLineCode(const std::string& code);
    void setStoredLineName(const std::string& name);
    void setSerialAwaited(bool awaited);
    // The start serialNumberMarker gives; nullopt for a line without a serial.
    void setSerialStart(std::optional<int64_t> start);
    void setLineBenefitKeyRecord(int64_t keyRecord);
    // No benefit priced the line, and none is to be looked for.
    void clearLineBenefit();
    void setRepricedForCustomer(const std::string& code);
    // The comparison price Labvalsum(1) shows, to the cent as shown; an empty one counts 0.
    void showComparisonPrice(platform::Currency price);
    void clearComparisonPrice();
    // The customer frame captioned `caption` with the customer's `note`; "Asiakas" without a note
    // when no customer is taken.
    void showCustomerHeading(const std::string& caption, const std::string& note);
    void showNoCustomerHeading();
    // The voucher has goods lines from its first line until it is closed.
    void markGoodsLines(bool hasLines);
    // What the cashier can do with the payment, as help line 8 shows it (the load builds it from
    // the settings).
    void setPaymentHint(const std::string& hint);
    // The currency word beside the payment frame's amounts, shown by its three currency labels.
    void showCurrencyWord(const std::string& word);
    // One of the customer's text boxes (the contact and the notes) has the focus: the window
    // leaves every key to it.
    bool customerTextFocused() const { return facts_.customerTextFocused; }
    void markCustomerTextFocus(bool focused);
    // The value an in-store bar code carried (products/in_store_code.h) for the line in front:
    // cents, or grams negated, as text; empty for none.
    std::string inStoreValue() const { return facts_.inStoreValue; }
    void keepInStoreValue(const std::string& value) { facts_.inStoreValue = value; }
    void keepBarredCardNote(const cards::BarredCardNote& note) { facts_.barredCard = note; }
    // What the window keeps for the line in front, the receipt and the customer (the reads
    // above), as it stands; emptied with the controls when the window is loaded again.
    struct KeptFacts {
        // The receipt line selected for recall, as myytos steps it: beyond the lines for none.
        int selectedLine = 0;
        std::string recalledLineCode;
        std::string storedLineName;
        bool serialAwaited = false;
        std::optional<int64_t> serialStart;
        int64_t benefitKeyRecord = 0;
        std::string givenListPrice;
        std::string repricedForCustomer;
        platform::Currency comparisonPrice;
        // The customer frame's caption as shown, and the one-off customer's note.
        std::string customerCaption;
        std::string customerNote;
        bool incomingGoodsNote = false;
        bool goodsLines = false;
        bool customerTextFocused = false;
        std::string inStoreValue;
        std::string paymentHint;
        std::string currencyWord = "euro";
        // The archive reference the card texts gave the card payment; empty before them.
        std::string cardArchiveReference;
        // The card the blacklist barred that the cashier noted last.
        cards::BarredCardNote barredCard;
    };
    const KeptFacts& keptFacts() const { return facts_; }

    // The line frame: the line fields in the order Enter walks them.
    ui::Frame myframe{*this, "myframe"};
    ui::TextBox Tkoodi0{*this, "Tkoodi0"};
    ui::TextBox Tnimi{*this, "Tnimi"};
    ui::TextBox mpanot{*this, "mpanot"};
    ui::TextBox ovhtxt{*this, "ovhtxt"};
    ui::TextBox ale{*this, "ale"};
    ui::TextBox Mhinta{*this, "Mhinta"};
    ui::TextBox Mkpl{*this, "Mkpl"};
    // The reference capture field, disabled and below the frame's visible area.
    ui::TextBox pkoodi{*this, "pkoodi"};
    ui::ControlArray<ui::Label> MYtxt{*this, "MYtxt", {0, 1, 3, 4, 5, 7}};
    ui::Label labtnimi{*this, "labtnimi"};
    ui::Label labmui{*this, "labmui"};
    ui::ControlArray<ui::Label> Labvalnyt{*this, "Labvalnyt", 0, 1};
    ui::Label pro{*this, "pro"};
    ui::Label Tuoteyks{*this, "Tuoteyks"};
    ui::ControlArray<ui::Label> Labvalvrt{*this, "Labvalvrt", 0, 1};
    ui::ControlArray<ui::Label> Labvalsum{*this, "Labvalsum", 0, 1};
    ui::Label LabVarasto{*this, "LabVarasto"};
    ui::Label Lvarasto{*this, "Lvarasto"};
    // The incoming-goods line under the notes.
    ui::Label mes{*this, "mes"};
    ui::Label otsklo{*this, "otsklo"};
    ui::Label otspvm{*this, "otspvm"};

    // The customer frame.
    ui::Frame Asframe{*this, "Asframe"};
    ui::TextBox akoodi0{*this, "akoodi0"};
    ui::ControlArray<ui::TextBox> asrek{*this, "asrek", 0, 1};
    ui::ControlArray<ui::TextBox> aryhma{*this, "aryhma", 10, 11};
    // Chkp(0) the passive customer; Chkp(1) and Chkp(2) catch the focus below the visible area.
    ui::ControlArray<ui::CheckBox> Chkp{*this, "Chkp", 0, 2};
    ui::Label labasreki{*this, "labasreki"};
    ui::Label Label1{*this, "Label1"};
    ui::Label Label2{*this, "Label2"};
    ui::Label Label3{*this, "Label3"};
    ui::Label Label15{*this, "Label15"};
    ui::Label Label17{*this, "Label17"};
    ui::Label Label18{*this, "Label18"};

    // The arrow labels beside the customer code (10), the product code (12) and the customer
    // group (22).
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {10, 12, 22}};

    // The payment frame: the total Annettu(2) (or the amount mtili), the paid field Annettu(0),
    // the card expiry kkvv, the result line in mapic(0), the after-sale options mop(0) to mop(4)
    // in mapic(1) (mop(5) below them only passes the focus on), the authorisation code in
    // mapic(2) and the card usage list in frapklist.
    ui::Frame maframe{*this, "maframe"};
    ui::ControlArray<ui::TextBox> Annettu{*this, "Annettu", {0, 2}};
    ui::TextBox mtili{*this, "mtili"};
    ui::TextBox kkvv{*this, "kkvv"};
    ui::ControlArray<ui::Label> malab{*this, "malab", {0, 1, 2, 4}};
    ui::ControlArray<ui::Label> vtex{*this, "vtex", 0, 2};
    // The separating line under the fields.
    ui::Label maline{*this, "maline"};
    ui::ControlArray<ui::PictureBox> mapic{*this, "mapic", 0, 2};
    ui::Label maots{*this, "maots"};
    ui::Label takaisin{*this, "takaisin"};
    ui::ControlArray<ui::OptionButton> mop{*this, "mop", 0, 5};
    ui::TextBox varmkdi{*this, "varmkdi"};
    ui::Frame frapklist{*this, "frapklist"};
    ui::ListBox pklist{*this, "pklist"};
    // Hidden: the box that holds the focus while a payment is processed.
    ui::TextBox APUTXT{*this, "APUTXT"};

    // The receipt frame: the on-screen receipt, the hidden 38-column lists of the sale (receipt,
    // copy and statement, card slip) and the sorted serial numbers.
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox myykuitti{*this, "myykuitti"};
    ui::ListBox myylista{*this, "myylista"};
    ui::ListBox myylistb{*this, "myylistb"};
    ui::ListBox myylistc{*this, "myylistc"};
    ui::ListBox lstIMEI{*this, "lstIMEI"};

    // The help line.
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    // The serial communications control that the receipt, slip and label printers and the
    // customer display share (the devices keep it).
    devices::SerialControl& MSC;

    // -1 after "?" in the customer code field: Ctrl alone does nothing until the product code
    // changes; 0 otherwise.
    int16_t ctrlKeysBlocked = 0;
    // -1 after "=" in the customer code field: the rest of a card's track is not typed until the
    // field is entered or left again, Esc or Up is pressed, or a text box hands the focus back.
    int16_t customerCodeLocked = 0;

    // The customer as it stood when the code field got the focus. A code is taken only by the
    // field's own keys and the customer list; a focus that leaves it any other way (a click, Tab)
    // puts this customer back, so that a code never taken never reaches the voucher.
    struct CustomerInForce {
        std::string code;
        std::string caption;
        std::string note;
        // A key of the field or the customer frame moved the focus on purpose.
        bool settled = false;
        // The customer list has the keys; the field gets them back by its pick or Esc.
        bool searching = false;
    };
    CustomerInForce customerInForce;

    // The product buffer as the next sale line: the customer's price, the quantity (from an
    // in-store code, entering the line at once), the stock left after the lines of the receipt,
    // the purchase price, and the focus on the field that still needs input.
    void showFoundItem(core::Till& till) override;

    // The on-screen receipt (on_screen_receipt.cpp). myyots starts a receipt list with the shop
    // header: mode 0 myylista with the column heading (or the title of a money movement), shown at
    // once; mode 1 myylistb, the statement, not shown; other modes nothing.
    void myyots(core::Till& till, int16_t mode) override;
    // Prints the end of myylista into the picture myykuitti: the last 22 lines moved by offset;
    // keep below 1 clears the picture first, otherwise the lines go from its top, so that the
    // subtotal printed next follows them directly.
    void myynayta(core::Till& till, int16_t offset, int16_t keep) override;
    // The selected sale line back in the line fields (recallSelectedSaleLine).
    void recallSaleLine(core::Till& till) override;
    // The customer's reference of the invoice questions (invoicing::customerReference).
    std::string customerReference(const core::Till& till) const override;
    // The sale's part of the till as the receipt texts print it.
    devices::ReceiptSale receiptSale(const core::Till& till) const override;
    void closeSale(core::Till& till) override;
    // Selects the previous (-1) or next (1) sale line, or the first (0): the sale line's block of
    // receipt lines in bold dark blue within 20 lines of the receipt, and the line recalled into
    // the line fields. Stepping past the last sale line goes back to line entry.
    void myytos(core::Till& till, int16_t step);
    // The last 23 lines of the statement myylistb on a cleared picture.
    void previewAccountStatement();

    // Back from the card steps: the result and option pictures hidden, the separating line shown
    // and the card expiry emptied.
    void hideCardPictures();

    // What the register list opened from a field does here (sale_list_callers.cpp): the customer
    // ("A") and customer group ("C") lists fill their field and start a new line, the product list
    // (any other kind) begins a line with the product.
    search::RegisterListCaller registerListCaller(std::string_view kind);
    // The customer list from the code field, with the frame grown to make room for it, and the
    // customer group list from the group field; the shift state of the opening key, none for a
    // click.
    void openCustomerList(std::optional<int> shift);
    void openCustomerGroupList(std::optional<int> shift);
    char moduleLetter() const override { return core::kSaleModule; }
    ui::Label& helpLine() override { return ohje; }
    // The line fields (sale_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;
    std::string currentPaymentHint() const override { return facts_.paymentHint; }
    ui::TextBox& productCode() override { return Tkoodi0; }
    ui::TextBox& productNotes() override { return mpanot; }
    ui::Label& incomingGoodsLine() override { return mes; }
    void keepIncomingGoodsNote(bool stands) override { facts_.incomingGoodsNote = stands; }
    const ui::TextBox& partyCode() const override { return akoodi0; }
    ui::TextBox& partyCode() override { return akoodi0; }
    ui::TextBox& addressBlock() override { return asrek[0]; }
    ui::Frame& partyFrame() override { return Asframe; }
    void captionPartyFrame(const std::string& caption) override;
    ui::TextBox& partyNotes() override { return asrek[1]; }
    ui::TextBox& partyDiscount() override { return aryhma[10]; }
    ui::TextBox& partyGroup() override { return aryhma[11]; }
    ui::CheckBox& partyPassive() override { return Chkp[0]; }
    std::string benefitCustomerCode() const override { return akoodi0.text(); }
    std::string benefitCustomerDiscount() const override { return aryhma[10].text(); }
    ui::TextBox& benefitListPrice() override { return ovhtxt; }
    void keepBenefitListPrice(const std::string& price) override { facts_.givenListPrice = price; }
    ui::TextBox& benefitDiscount() override { return ale; }
    void keepBenefitKeyRecord(int64_t keyRecord) override { facts_.benefitKeyRecord = keyRecord; }
    ui::TextBox& benefitUnitPrice() override { return Mhinta; }
    ui::ListBox& receiptLines() override { return myylista; }
    ui::ListBox& statementLines() override { return myylistb; }
    ui::ListBox& slipLines() override { return myylistc; }
    ui::PictureBox& receiptPicture() override { return myykuitti; }
    bool hasGoodsLines() const override;
    std::string customerCode() const override { return akoodi0.text(); }
    std::string oneOffCustomer() const override { return facts_.customerNote; }
    std::string paymentCodeText() const override;
    ui::TextBox& paidField() override { return Annettu[0]; }
    platform::Currency paidAmount() const override;
    platform::Currency amountToPay() const override;
    platform::Currency voucherAmount() const override;
    platform::Currency tenderedAmount() const override;
    core::PaymentFrameKind paymentFrameKind() const override;
    devices::PaymentResultLine resultLine() const override;
    void showCreditedToAccount() override;
    // The currency word the payment frame shows beside its amounts.
    std::string currencyWord() const override { return facts_.currencyWord; }
    void keepCardArchiveReference(const std::string& reference) override {
        facts_.cardArchiveReference = reference;
    }
    // The sale as the invoice document build reads it (invoice_document_sale.cpp).
    invoicing::InvoiceDocumentSale invoiceDocumentSale(core::Till& till) const override;
    // The automatic invoices' steps (automatic_invoice_sale.cpp).
    std::string takeAutomaticInvoiceCustomer(core::Till& till, const std::string& code) override;
    bool enterAutomaticInvoiceLine(core::Till& till,
                                   const invoicing::AutomaticInvoiceLine& line) override;
    void prepareAutomaticInvoicePayment(core::Till& till, const std::string& code) override;
    bool commitAutomaticInvoice(core::Till& till, const std::string& settledFile) override;
    bool saleInProgress(const core::Till& till) const override;
    void emptyAutomaticInvoiceSale(core::Till& till) override;
    void startSaleAfterAutomaticInvoices(core::Till& till) override;
    std::string historyCustomerCode() const override { return akoodi0.text(); }
    ui::PictureBox& historyPicture() override { return myykuitti; }
    ui::Frame& historyFrame() override { return piFrame; }
    // The payment frame as the card transaction records read it.
    std::string chosenCardUsage() const override { return pklist.text(); }
    platform::Currency cardAmount() const override { return tenderedAmount(); }
    std::string authorisationCode() const override { return varmkdi.text(); }
    bool authorisedOnline() const override;
    ui::TextBox& authorisationCodeField() override { return varmkdi; }
    std::string cardArchiveReference() const override { return facts_.cardArchiveReference; }
    std::string cardPaymentCode() const override { return paymentCodeText(); }
    // The payment frame as the card tender and its completion read it (card_payment_frame.cpp):
    // the payment step's facts for the card steps; whether the card part of a split payment is
    // being asked ("Osasumma"); what was typed before a "/" ("/" alone when it came first).
    cards::CardPaymentRequest cardPaymentRequest() const;
    bool askingCardPart() const;
    std::string partAmountEntry() const;
    bool moneyMovement(const core::Till& till) const override;
    bool cardPartOfSplitPayment(const core::Till& till) const override;

  protected:
    void design() override;

  private:
    // The steps of design, frame by frame.
    void designCustomerFrame();
    void designLineFrame();
    void designLineFigures();
    void designPaymentFrame();
    void designReceiptFrame();
    void placeAndPrepare();
    // The steps of showFoundItem. The customer's price (the second price of a customer tagged for
    // it, a benefit) is set into the product buffer as the price the line is entered at.
    platform::Currency showCustomerPrice(core::Till& till, products::ProductRecord& product);
    // The quantity an in-store bar code carries (inStoreValue): its value, 0 for none.
    long showInStoreQuantity(platform::Currency price);
    void showProductTexts(core::Till& till, const products::ProductRecord& product);
    void showStockLeft(const core::Till& till, const products::ProductRecord& product);
    void showPurchaseFigures(core::Till& till, const products::ProductRecord& product);
    // The focus onto the field that still needs input, or the line entered at once.
    void moveToLineInput(core::Till& till, const products::ProductRecord& product,
                         long inStoreValue);
    void keyDown(int& keyCode, int& shift);
    void keyUp(int& keyCode, int& shift);
    void openSlipDialog();
    void wireLineFields();
    void returnFromReceiptPicture();
    search::RegisterListCaller customerListCaller();
    search::RegisterListCaller customerGroupListCaller();
    search::RegisterListCaller productListCaller();
    // The code field's marks, which a party or group pick takes off as it starts a new line.
    search::CallingField productCodeField();

    core::Till& till_;
    // True while the lines are priced again for a new customer.
    bool startingSale_ = false;
    KeptFacts facts_;
};

// The run's sale window, loaded on first use. std::logic_error for a till without windows.
SaleWindow& saleWindow(core::Till& till);

}  // namespace sale
