#pragma once
// The serial-number dialogs "Sarjanumerot": the serials of one product typed into the box torek,
// one a line. cdser1 takes the movements of a goods-receipt line ("-" takes a serial out of
// stock, "+" or a bare serial brings one in); cdser2 the serials counted for a product in the
// product window, which replace the list in stock. The caller gives the product code and its own
// value (the quantity typed, the current count), shows the dialog modally, reads `counted` (the
// count the check worked out and the way the user left the box), and posts the serials later with
// PutData. Unloading the dialog discards them, which the entry-field clearing does when the work
// on a record ends.

#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

// The way the user left the serial box: upwards, downwards, or not yet.
enum class SerialBoxExit { None, Up, Down };

// What the dialog ended with: the count the check worked out, or the caller's value when the box
// was left upwards without one passing, and the way out.
struct SerialCount {
    std::string count;
    SerialBoxExit exit = SerialBoxExit::None;
};

class SerialNumberDialog : public ui::Form {
  public:
    ui::TextBox torek{*this, "torek"};
    // Hidden and sorted: the serials in stock of the product `productCode`.
    ui::ListBox List1{*this, "List1"};
    // The caller's: the product whose serials these are, and its own value, which a way out
    // upwards without a count gives back. The caller keeps its value there while the dialog is
    // its step (empty: not in it). Both are forgotten when the dialog is loaded again.
    std::string productCode;
    std::string callerValue;
    SerialCount counted;
    // Where the last Up or Down left the caret in torek (0 when the dialog closes with a count or
    // is loaded again): a second key that finds it there leaves the box.
    int boxCaret = 0;

    // Loads the product's serials in stock into List1 (empty when it has none).
    virtual void GetList();
    // The lists are discarded only by unloading the dialog; kept for the callers' calling order.
    void DelList() {}

  protected:
    SerialNumberDialog(ui::Application& app, core::Till& till, std::string name);
    void design() override;

    // The check made when the user leaves the box; true when the dialog closed.
    virtual bool checkEntries() = 0;
    // The non-blank lines typed, each trimmed, in order.
    std::vector<std::string> typedLines() const;
    // A line the check refuses: told in a warning, and the user is back at the end of the text.
    void refuse(const std::string& prompt, const std::string& title);
    // All lines passed: the count goes to `counted` and the dialog closes.
    void accept(int count);

    core::Till& till_;

  private:
    void enterBox();
    void keyPress(int& keyAscii);
    void keyDown(int& keyCode);
    void keyUp(int keyCode);
    void leaveBox(char direction);
    void removeTrailingLineEnds();
};

class GoodsReceiptSerialDialog : public SerialNumberDialog {
  public:
    GoodsReceiptSerialDialog(ui::Application& app, core::Till& till);

    // Applies the typed movements to the product's serial files, each logged with the reference
    // (record type, voucher, "-", line, TAB, date) in the order typed; a removal of a serial not
    // in stock does nothing. Nothing for an empty box. Runs in a write bracket of its own.
    void PutData(const std::string& reference);

  protected:
    bool checkEntries() override { return checkSerialEntries(); }

  private:
    bool checkSerialEntries();
};

class InventorySerialDialog : public SerialNumberDialog {
  public:
    InventorySerialDialog(ui::Application& app, core::Till& till);

    // Hidden and sorted: the serials typed that are not in stock, and every serial typed.
    ui::ListBox List2{*this, "List2"};
    ui::ListBox List3{*this, "List3"};

    // Clears the three lists and loads the serials in stock into List1.
    void GetList() override;
    // GetList, then the box shows every serial in stock, each followed by CR LF.
    void GetData();
    // Makes the stock the serials typed and logs the difference: "-" for each serial no longer
    // typed, then "+" for each new one; true when it did so. An empty box, or the stock typed in
    // whatever order, writes nothing. Runs in a write bracket of its own.
    bool PutData(const std::string& reference);

  protected:
    void design() override;
    bool checkEntries() override { return checkInventorySerialEntries(); }

  private:
    bool checkInventorySerialEntries();
};

// A product keeps serial numbers when its name ends with "/" and its notes carry the mark "IMEI"
// of section "Asiakas" (empty: no product keeps them).
bool isSerialNumberProduct(const core::Till& till, std::string_view name, std::string_view notes);

// The reference the product save logs a counted serial list with: "I", the next inventory
// voucher number in six digits, "-001", TAB and the date of the save.
std::string inventorySerialReference(core::Till& till);

// Unload the dialog when it is loaded, discarding the serials typed for the record.
void discardGoodsReceiptSerials(const core::Till& till);
void discardInventorySerials(const core::Till& till);

}  // namespace products
