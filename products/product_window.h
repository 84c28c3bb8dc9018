#pragma once
// The product window cftuo, a child of the main window, loaded hidden at login and brought to the
// front for the product register (module "1"). It finds, creates and browses products and shows
// a product's latest events.
//
// Left, the frame tuFrame "Tuoterekisteri" holds the code Tkoodi1, the name TNIMI1, the notes
// mpanot, the fields tryh(0) to tryh(10) (group, class, sales price, unit, VAT percent, average
// price, stock, alert limit, next inventory month, second sales price, the passive marker) with
// the labels "(1)" and "(2)" of the two prices (tupla), the inventory label invel, the message line
// mes, Label5, the hidden check box Check2 and the off-screen save box Check3; right, the frame
// piFrame "Kuitti" with the picture tuokuitti, which shows either the product's event log or the
// pending inventory list tuolista; along the bottom the help line ohje in frohje. The hidden
// sorted lists tuoinv and tuonul and the progress bar PrB serve the inventory count import.
//
// The window's state is codeState: unlocked while a code is accepted (the fields enabled),
// locked or unset while no product is taken. The keys of the fields (product_code_keys.cpp,
// product_text_keys.cpp) and of the window (product_window_keys.cpp):
//
//   code    Enter, Down  the product by its code (in-store codes by their product part); not
//                        found, a new one is typed in; on an accepted code its event log, and on
//                        to the name; on a blank code the inventory list is printed
//           Up           prints the inventory list and returns to the menu
//           PgUp, PgDn   the previous or next listed product
//           Insert       the next free code (Shift: from the typed number on)
//           Esc          empties the window
//           "<", ">"     the product list
//   name    Enter, Down  to the notes (a blank name becomes "/"); Up back to an empty code
//   notes   Enter, Down  a new line, or on to the group tryh(0); Up back to the name
//   window  Ctrl+Shift+"Avain" the drawer, Ctrl the responsible seller, Alt the incoming-goods
//           note, Shift+"+" the stock per store, Print Screen one label of the product
//
//   tryh    Enter, Down  on through group, class, prices, unit, VAT, average price, stock, alert
//                        limit and inventory month to the save (product_field_keys.cpp); each
//                        field checks and reformats its value when it is left
//                        (product_field_checks.cpp)
//           Up           back one field; into a locked field, back to an empty code

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "devices/product_event_log.h"
#include "platform/currency.h"
#include "products/found_item_display.h"
#include "products/product_fields.h"
#include "search/list_callers.h"
#include "search/register_frame.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace products {

// The character that Ctrl+Backspace types in the window's text fields.
inline constexpr int kCharDeleteWord = 127;

// The fields of the array tryh, by index.
inline constexpr int kGroupField = 0;
inline constexpr int kClassField = 1;
inline constexpr int kSalesPriceField = 2;
inline constexpr int kUnitField = 3;
inline constexpr int kVatField = 4;
inline constexpr int kAveragePriceField = 5;
inline constexpr int kStockField = 6;
inline constexpr int kAlertLimitField = 7;
inline constexpr int kInventoryMonthField = 8;
inline constexpr int kSecondPriceField = 9;
// The stock field of a product kept outside stock accounting.
inline constexpr const char* kNotCountedText = "EI LASKETA";
inline constexpr double kDaysInAYear = 365;

class ProductWindow : public ui::Form,
                      public core::ModuleWindow,
                      public core::EntryFields,
                      public FoundItemView,
                      public ProductFields,
                      public devices::ProductEventLogView {
  public:
    ProductWindow(ui::Application& app, core::Till& till);

    ui::Frame tuFrame{*this, "tuFrame"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox Tkoodi1{*this, "Tkoodi1"};
    // Whether the record's fields are open to typing (core/entry_fields.h); forgotten when the
    // window is loaded again.
    core::CodeFieldState codeState = core::CodeFieldState::Unset;
    ui::Label Label2{*this, "Label2"};
    ui::TextBox TNIMI1{*this, "TNIMI1"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox mpanot{*this, "mpanot"};
    // Where Enter, Up or Down last left the notes' caret (0 as they take the focus): an Up or
    // Down that finds it there leaves the notes.
    int notesCaret = 0;
    ui::Label mes{*this, "mes"};
    // The captions of tryh(0) to tryh(7), by the field's index.
    ui::ControlArray<ui::Label> tuoLab{*this, "tuoLab", 0, 7};
    ui::ControlArray<ui::TextBox> tryh{*this, "tryh", 0, 10};
    ui::ControlArray<ui::Label> tupla{*this, "tupla", 0, 1};
    ui::Label invel{*this, "invel"};
    // The interval in days from the last inventory to the next the form gives the product (0:
    // none), as found or as the inventory month typed sets it.
    int16_t inventoryIntervalDays = 0;
    // The inventory month as found, or as the emptied field proposed it: what Esc and the field
    // left empty give back.
    std::string inventoryMonthGiven;
    // The supplier the form gives the product, by the code of its key (none: a new product takes
    // "*", a stored one keeps its own); tuFrame shows it.
    std::optional<std::string> supplierCode;
    // Shows a supplier line in tuFrame: the code before its no-break blank becomes the form's
    // supplier; a line without one names none.
    void showSupplierLine(const std::string& line);
    ui::Label Label5{*this, "Label5"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::CheckBox Check3{*this, "Check3"};
    ui::ProgressBar PrB{*this, "PrB"};
    ui::Frame piFrame{*this, "piFrame"};
    ui::ListBox tuolista{*this, "tuolista"};
    ui::PictureBox tuokuitti{*this, "tuokuitti"};
    ui::ListBox tuoinv{*this, "tuoinv"};
    ui::ListBox tuonul{*this, "tuonul"};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 2, 4}};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    // Redraws the pane from tuolista: its lines from max(0, count - 25 + x) to the last; `y` below
    // 1 clears the picture first, otherwise printing starts over at its top.
    void tnayta(int x, int y);

    // Every field of the product buffer, the supplier in the frame caption and the incoming-goods
    // note; then the fields are unlocked.
    void showFoundItem(core::Till& till) override;

    // What the register list opened from a field does here: the group ("R") and class ("S")
    // lists fill their field, the product list (any other kind) browses the products; PrintScreen
    // in it prints a label of the product as the fields show it.
    search::RegisterListCaller registerListCaller(std::string_view kind);
    char moduleLetter() const override { return core::kProductsModule; }
    ui::Label& helpLine() override { return ohje; }
    // The product's fields (product_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;
    ui::TextBox& productCode() override { return Tkoodi1; }
    ui::TextBox& productNotes() override { return mpanot; }
    ui::Label& incomingGoodsLine() override { return mes; }
    void keepIncomingGoodsNote(bool stands) override { incomingGoodsNote_ = stands; }
    ui::PictureBox& eventLogPicture() override { return tuokuitti; }
    ui::Frame& eventLogFrame() override { return piFrame; }

  protected:
    void design() override;

  private:
    void placeControls();
    void placeAndColour();
    // Opens the list of a register field: the code field (-1), the group tryh(0) or the class
    // tryh(1).
    void openList(int field, std::optional<int> shift);
    search::RegisterListCaller productListCaller();
    search::RegisterListCaller nameListCaller(int field);
    // One label of the product shown, when the label printer has a port.
    void printBrowsedLabel();

    // The code field (product_code_keys.cpp).
    void wireCodeField();
    void codeGotFocus();
    void codeLostFocus();
    void codeChanged();
    void codeKeyPress(int& keyAscii);
    void codeKeyDown(int& keyCode, int& shift);
    void offerNextFreeCode(int shift);
    void takeCode();
    void lookUpCode();
    void emptyWindow();
    void printAndReset();

    // The name and the notes (product_text_keys.cpp).
    void wireNameAndNotes();
    void nameKeyPress(int& keyAscii);
    void nameKeyDown(int& keyCode, int& shift);
    void notesGotFocus();
    void notesLostFocus();
    void notesKeyPress(int& keyAscii);
    void notesKeyDown(int& keyCode, int& shift);
    void notesKeyUp(int& keyCode, int& shift);
    void moveNotesCaret(int step);

    // The field array tryh and the save trigger Check3 (product_field_keys.cpp,
    // product_field_checks.cpp).
    void wireFieldRules();
    std::string monthAYearAhead() const;
    void fieldGotFocus(int index);
    void proposeOnEntry(int index);
    void countSerials();
    void fieldKeyPress(int index, int& keyAscii);
    void fieldKeyDown(int index, int& keyCode, int& shift);
    void fieldForward(int index);
    bool takeGroupOrClass(int index);
    void fieldBack(int index);
    void fieldLostFocus(int index);
    void reenterField(int index);
    // False when the value was refused and the field has the focus again.
    bool fieldLeftValid(int index);
    bool stockLeftValid(const std::optional<platform::Currency>& stock);
    void showStockMode(bool counted, platform::Currency stock);
    void stockStep();
    // The product saved in a bracket of its own (product_window_save.cpp); one not stored leaves
    // the window as before the save, on `from`, where the user's Enter saves it again.
    void saveInBracket(ui::TextBox& from);
    void saveTrigger();

    // The window's own keys (product_window_keys.cpp).
    void windowKeyDown(int& keyCode, int& shift);
    void windowKeyUp(int& keyCode, int& shift);

    core::Till& till_;
    // What the window shares with the other register windows.
    search::RegisterFrame frame_{till_,
                                 *this,
                                 {*this, tuFrame, Tkoodi1, TNIMI1, Nuoli[0], piFrame, frohje, ohje},
                                 {10, 12, 11}};
    bool incomingGoodsNote_ = false;
};

}  // namespace products
