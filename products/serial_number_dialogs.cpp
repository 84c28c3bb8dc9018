/*
 * Lets the user edit a product's serials as lines of text and later turns that text into stock and
 * log changes. Keys typed in torek are handled by the base class until the user leaves the box;
 * leaveBox notes the way out and runs the derived check, which either refuses and keeps the dialog
 * open or accepts a count and hides it. PutData comes afterwards: in its own write bracket it
 * loads the stock afresh, applies the typed lines to the hidden lists and passes the result to
 * writeSerialMovements. Between check and posting the dialog must stay loaded, as the text lives
 * in the box.
 */
#include "products/serial_number_dialogs.h"

#include <cstdio>

#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/main_window.h"
#include "core/number_series.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/serial_files.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The inventory voucher series of the control record.
constexpr int16_t kInventorySeries = 3;

// A window that does not exist or is not loaded holds no typed serials, so there is nothing to
// discard.
void unloadWhenLoaded(ui::Form* dialog) {
    if (dialog != nullptr && dialog->isLoaded()) dialog->unload();
}

// The first row holding exactly this text, or -1.
int rowHolding(const ui::ListBox& list, const std::string& text) {
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.list(row) == text) return row;
    }
    return -1;
}

// Keeps the order of the list. The hidden lists are sorted, which is what makes the stock file
// come out sorted.
std::vector<std::string> rowsOf(const ui::ListBox& list) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(list.listCount()));
    for (int row = 0; row < list.listCount(); ++row) rows.push_back(list.list(row));
    return rows;
}

std::vector<SerialMovement> movementsOf(char sign, const ui::ListBox& list) {
    std::vector<SerialMovement> movements;
    for (std::string& serial : rowsOf(list)) movements.push_back({sign, std::move(serial)});
    return movements;
}

// Where the caret goes one line up (step -1) or down (+1), in the same column as far as that line
// reaches; where it stands when there is no such line.
int caretOnNeighbourLine(const std::string& text, int caret, int step) {
    const auto at = static_cast<std::size_t>(caret);
    // On the first line rfind finds nothing, and npos + 1 wraps to 0, the start wanted. Caret 0 is
    // handled apart, because at - 1 would wrap and search from the end of the text.
    const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    const std::size_t column = at - start;
    const auto lineEnd = [&](std::size_t from) {
        const std::size_t end = text.find(kLineEnd, from);
        return end == std::string::npos ? text.size() : end;
    };
    if (step > 0) {
        const std::size_t end = lineEnd(at);
        // No line end follows the caret, so this is the last line.
        if (end == text.size()) return caret;
        const std::size_t next = end + kLineEnd.size();
        // In "AB", CR LF, "CDE", caret 1 is column 1 of a line ending at 2; the next line starts
        // at 4, so the caret goes to 5.
        return static_cast<int>(std::min(next + column, lineEnd(next)));
    }
    if (start == 0) return caret;
    const std::size_t previousEnd = start - kLineEnd.size();
    // An end at 0 means that the line above is the first one and empty; searching from previousEnd
    // - 1 would wrap.
    const std::size_t previous = previousEnd == 0 ? 0 : text.rfind('\n', previousEnd - 1) + 1;
    // In the same text, caret 7 is column 3, but the line above ends at 2, so the caret stops
    // there.
    return static_cast<int>(std::min(previous + column, previousEnd));
}

}  // namespace

// ---- Both dialogs --------------------------------------------------------------------------

SerialNumberDialog::SerialNumberDialog(ui::Application& app, core::Till& till, std::string name)
    : Form(app, std::move(name)), till_(till) {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    torek.onGotFocus = [this] { enterBox(); };
    torek.onKeyPress = [this](int& keyAscii) { keyPress(keyAscii); };
    torek.onKeyDown = [this](int& keyCode, int&) { keyDown(keyCode); };
    torek.onKeyUp = [this](int& keyCode, int&) { keyUp(keyCode); };
}

void SerialNumberDialog::design() {
    productCode.clear();
    callerValue.clear();
    boxCaret = 0;
    setCaption("Sarjanumerot");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    move(0, 0, 3480, 4155);
    torek.setMultiLine(true);
    torek.move(120, 120, 3120, 3480);
    torek.setFontName("Courier New");
    torek.setFontSize(9.75);
    List1.setVisible(false);
    List1.setSorted(true);
}

// Starts from the file each time, so the rows a check removed from List1 are back when the posting
// runs.
void SerialNumberDialog::GetList() {
    List1.clear();
    for (std::string& serial : readSerialStock(till_, productCode)) {
        List1.addItem(std::move(serial));
    }
}

// No line returned is empty, which is why the callers may take front() without testing.
std::vector<std::string> SerialNumberDialog::typedLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : core::splitTextLines(torek.text())) {
        std::string typed = platform::trim(line);
        if (!typed.empty()) lines.push_back(std::move(typed));
    }
    return lines;
}

// Does not hide the dialog or set a count. With the trailing line ends gone, the caret stands
// right after the last serial typed, ready for correcting.
void SerialNumberDialog::refuse(const std::string& prompt, const std::string& title) {
    till_.boxes.show(prompt, ui::kOkOnly + ui::kIconExclamation, title);
    removeTrailingLineEnds();
    torek.setSelStart(static_cast<int>(torek.text().size()));
}

// The count is set before hiding, because the caller reads it once the modal dialog is gone.
// Clearing boxCaret keeps the first arrow key of the next showing from counting as a second one.
void SerialNumberDialog::accept(int count) {
    removeTrailingLineEnds();
    counted.count = std::to_string(count);
    hide();
    boxCaret = 0;
}

void SerialNumberDialog::removeTrailingLineEnds() {
    std::string text = torek.text();
    while (text.ends_with(kLineEnd)) text.resize(text.size() - kLineEnd.size());
    if (text != torek.text()) torek.setText(text);
}

void SerialNumberDialog::enterBox() {
    torek.setForeColor(ui::kWhite);
    torek.setBackColor(ui::kBlack);
    torek.setSelStart(static_cast<int>(torek.text().size()));
}

// Setting the code to 0 drops the character. Other characters go into the box in upper case, and
// since rowHolding compares exact text, a serial typed in lower case still matches one stored in
// capitals.
void SerialNumberDialog::keyPress(int& keyAscii) {
    switch (keyAscii) {
        case ui::kKeyTab:
        case ui::kKeyEscape:
        case '<':
        case '>':
            keyAscii = 0;
            return;
        case ui::kKeyReturn:
            // At the very start a new line would only push the serials down.
            if (torek.selStart() == 0) keyAscii = 0;
            return;
        default:
            // The cast through unsigned char keeps letters above 127 from becoming negative codes.
            keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
}

void SerialNumberDialog::keyDown(int& keyCode) {
    const std::string& text = torek.text();
    const int caret = torek.selStart();
    // Asked before anything else: a key it answers true for is not handled here, so Escape then
    // does not empty the box.
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyEscape:
            torek.setText("");
            return;
        case ui::kKeyReturn:
            // Enter on an empty last line, or at the start, is done with typing.
            if (!text.ends_with(kLineEnd) && caret != 0) return;
            keyCode = 0;
            leaveBox('D');
            return;
        case ui::kKeyDown:
            keyCode = 0;
            // Down leaves at once from a single line or from the very end of the text. In "A", CR
            // LF, "B", the first Down moves the caret from 1 to 4, the end, and the next one
            // leaves.
            if (text.find(kLineEnd) != std::string::npos &&
                caret != static_cast<int>(text.size())) {
                torek.setSelStart(caretOnNeighbourLine(text, caret, 1));
            } else {
                leaveBox('D');
            }
            return;
        case ui::kKeyUp:
            keyCode = 0;
            if (caret == 0) {
                leaveBox('U');
            } else {
                torek.setSelStart(caretOnNeighbourLine(text, caret, -1));
            }
            return;
        default:
            return;
    }
}

// A second Up or Down that leaves the caret where the first one left it goes out of the box:
// on the first or last line there is nowhere else to go.
void SerialNumberDialog::keyUp(int keyCode) {
    // The key going down may already have closed the dialog, and its release must not run the
    // check again.
    if ((keyCode != ui::kKeyUp && keyCode != ui::kKeyDown) || !visible()) return;
    const int caret = torek.selStart();
    // At 0 an Up has already left the box in keyDown, and 0 in boxCaret stands for no earlier key.
    if (caret == 0) return;
    // With the caret in the middle of the last line, Down cannot move it: the first release stores
    // the position, the second finds it unchanged and leaves.
    if (boxCaret == caret) {
        leaveBox(keyCode == ui::kKeyUp ? 'U' : 'D');
    } else {
        boxCaret = caret;
    }
}

void SerialNumberDialog::leaveBox(char direction) {
    // Leaving upwards keeps the caller's value unless the check passes with a count.
    if (direction == 'U') counted.count = callerValue;
    // Set before the check, because accept hides the dialog and the caller then reads both the
    // count and the way out. A passing check overwrites the caller's value put in above.
    counted.exit = direction == 'U' ? SerialBoxExit::Up : SerialBoxExit::Down;
    checkEntries();
}

// ---- cdser1: goods receipt ----------------------------------------------------------------

GoodsReceiptSerialDialog::GoodsReceiptSerialDialog(ui::Application& app, core::Till& till)
    : SerialNumberDialog(app, till, "cdser1") {}

// Works out the net change in stock without writing anything: removals count -1 and other lines
// +1. With A and B in stock, the lines "-A", "N1", "+N2" give 1, while "-A", "-B" give -2.
bool GoodsReceiptSerialDialog::checkSerialEntries() {
    GetList();
    int count = 0;
    for (const std::string& line : typedLines()) {
        if (line.front() != '-') {
            ++count;
            continue;
        }
        // Each removal takes one serial of the stock, so the same serial cannot go out twice.
        const std::string serial = line.substr(1);
        const int row = rowHolding(List1, serial);
        if (row < 0) {
            refuse(" Sarjanumeroa " + serial + " ei voida poistaa     \r\n" +
                       " koska sitä ei löytynyt varastokirjanpidosta."_w,
                   " Väärä sarjanumero "_w);
            return false;
        }
        // List1 serves as scratch here; PutData loads it again before posting.
        List1.removeItem(row);
        --count;
    }
    accept(count);
    return true;
}

void GoodsReceiptSerialDialog::PutData(const std::string& reference) {
    if (torek.text().empty()) return;
    // Opened before the stock is read, so that no other till can change the list between the
    // reading and the writing.
    core::WriteModeScope bracket(till_);
    GetList();
    std::vector<SerialMovement> movements;
    for (const std::string& line : typedLines()) {
        if (line.front() == '-') {
            const std::string serial = line.substr(1);
            const int row = rowHolding(List1, serial);
            // The check ran earlier and outside this bracket, so another till may have taken the
            // serial since. It is then left out of the log too, which keeps stock and movements in
            // step.
            if (row < 0) continue;
            List1.removeItem(row);
            movements.push_back({'-', serial});
            continue;
        }
        // "+N2" and "N2" mean the same, and the sign must not become part of the stored serial.
        std::string serial = line.front() == '+' ? line.substr(1) : line;
        if (serial.empty()) continue;
        List1.addItem(serial);
        movements.push_back({'+', std::move(serial)});
    }
    writeSerialMovements(till_, productCode, rowsOf(List1), reference, movements);
    // Reached when both files were written without an exception.
    bracket.commit();
}

// ---- cdser2: inventory count ---------------------------------------------------------------

InventorySerialDialog::InventorySerialDialog(ui::Application& app, core::Till& till)
    : SerialNumberDialog(app, till, "cdser2") {}

void InventorySerialDialog::design() {
    SerialNumberDialog::design();
    // Sorting List3 puts the new stock file in order, and sorting List2 does the same for the "+"
    // lines of the log.
    for (ui::ListBox* list : {&List2, &List3}) {
        list->setVisible(false);
        list->setSorted(true);
    }
}

void InventorySerialDialog::GetList() {
    List2.clear();
    List3.clear();
    SerialNumberDialog::GetList();
}

void InventorySerialDialog::GetData() {
    GetList();
    std::string text;
    // The line end after the last serial leaves the caret on an empty line when the box gets the
    // focus, so Enter accepts the list as it stands.
    for (const std::string& serial : rowsOf(List1)) text += serial + std::string(kLineEnd);
    torek.setText(text);
}

// The count is simply the number of lines typed, whatever is in stock. Signs are refused because
// the lines are the whole stock and not movements to apply to it.
bool InventorySerialDialog::checkInventorySerialEntries() {
    GetList();
    int count = 0;
    for (const std::string& line : typedLines()) {
        if (line.front() == '-' || line.front() == '+') {
            refuse(" Sarjanumeroille ei saa antaa etumerkkiä inventoinnin yhteydessä.  "_w,
                   " Sarjanumerovirhe ");
            return false;
        }
        ++count;
    }
    accept(count);
    return true;
}

// Pairs each typed line with one stock row. With A, B, C in stock and C, A, D typed, List1 keeps
// B, List2 gets D and List3 holds A, C, D, so the log gets "-" B and "+" D.
bool InventorySerialDialog::PutData(const std::string& reference) {
    if (torek.text().empty()) return false;
    core::WriteModeScope bracket(till_);
    GetList();
    for (const std::string& serial : typedLines()) {
        const int row = rowHolding(List1, serial);
        if (row >= 0) {
            // Taking the row out makes duplicates count singly: A typed twice against one A in
            // stock logs one new A.
            List1.removeItem(row);
        } else {
            List2.addItem(serial);
        }
        List3.addItem(serial);
    }
    // The stock typed in another order is no change.
    if (List1.listCount() == 0 && List2.listCount() == 0) return false;
    std::vector<SerialMovement> movements = movementsOf('-', List1);
    for (SerialMovement& added : movementsOf('+', List2)) movements.push_back(std::move(added));
    writeSerialMovements(till_, productCode, rowsOf(List3), reference, movements);
    bracket.commit();
    return true;
}

// ---- Callers -------------------------------------------------------------------------------

bool isSerialNumberProduct(const core::Till& till, std::string_view name, std::string_view notes) {
    const std::string mark = till.registry.get("Asiakas", "IMEI", "");
    // Blanks after the name are ignored, so "TEE/  " qualifies. The empty mark needs its own test,
    // because searching for an empty text succeeds in any notes and would let every name ending in
    // "/" through.
    return platform::trimRight(name).ends_with('/') && !mark.empty() &&
           notes.find(mark) != std::string_view::npos;
}

std::string inventorySerialReference(core::Till& till) {
    char number[16];
    // A result of 41 gives "I000042-001". The buffer also holds numbers longer than six digits, as
    // an int takes at most eleven characters.
    std::snprintf(number, sizeof number, "%06d",
                  core::advanceNumberSeries(till, kInventorySeries, 0) + 1);
    return "I" + std::string(number) + "-001\t" + core::formatDateLong(till.transactionTime);
}

void discardGoodsReceiptSerials(const core::Till& till) {
    unloadWhenLoaded(core::existingWindow<GoodsReceiptSerialDialog>(till));
}

void discardInventorySerials(const core::Till& till) {
    unloadWhenLoaded(core::existingWindow<InventorySerialDialog>(till));
}

}  // namespace products
