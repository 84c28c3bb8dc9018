/*
 * Lets rows be marked by overwriting their first character, and turns the marks into a list of
 * file names. tlist and List1 run in parallel by index, so a marked row in one picks the name in
 * the other. Keys pressed in tlist drive it: taking fills List2 from the marks, Esc empties it,
 * and both hide the dialog so that the modal call returns to the caller, which reads List2.
 */
#include "sale/stored_document_dialog.h"

#include "core/main_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

namespace {

constexpr char kMarked = 'X';
constexpr int kKeyLess = 60;
constexpr int kKeyGreater = 62;

bool isMarked(const std::string& row) {
    return !row.empty() && row.front() == kMarked;
}

// The mark replaces a character instead of being inserted, so "   00012" becomes "X  00012" and
// the columns stay in line.
std::string withMark(std::string row, char mark) {
    if (row.empty()) return std::string(1, mark);
    row.front() = mark;
    return row;
}

}  // namespace

StoredDocumentDialog::StoredDocumentDialog(ui::Application& app) : Form(app, "cdtil") {
    onLoad = [this] {
        forgetMark();
        tlist.setBackColor(*ui::qbColor(15));
        tlist.setForeColor(*ui::qbColor(0));
        core::centreOnMainWindow(*this);
    };
    tlist.onKeyDown = [this](int& keyCode, int&) { keyDown(keyCode); };
    // Letters would jump to the rows that begin with them: the rows begin with their marks.
    tlist.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
}

void StoredDocumentDialog::design() {
    setCaption("Merkitse toimitettavat tilaukset");
    setBorderStyle(ui::kBorderFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 8400, 4200);
    tlist.move(120, 120, 8040, 3480);
    tlist.setFontName("Courier New");
    for (ui::ListBox* hidden : {&List1, &List2}) {
        hidden->move(120, 120, 1200, 600);
        hidden->setVisible(false);
    }
    // Sorting moves names as they are added, so the rows of tlist have to be built from List1 once
    // it is full.
    List1.setSorted(true);
}

void StoredDocumentDialog::keyDown(int& keyCode) {
    switch (keyCode) {
        case ui::kKeyPageUp:
        case ui::kKeyPageDown:
        case ui::kKeyEnd:
        case ui::kKeyHome:
        case ui::kKeyUp:
        case ui::kKeyDown:
            return;
        case ui::kKeyReturn:
        case kKeyLess:
        case kKeyGreater:
        case ui::kKeyLessGreater:
            if (tlist.listIndex() < 0) return;
            // Sets the mark rather than toggling it, so a row already marked is taken too instead
            // of dropping out.
            tlist.setList(tlist.listIndex(), withMark(tlist.text(), kMarked));
            takeMarkedRows();
            hide();
            return;
        case ui::kKeyEscape:
            List2.clear();
            hide();
            return;
        default: {
            const int row = tlist.listIndex();
            if (row < 0) return;
            tlist.setList(row, withMark(tlist.text(), isMarked(tlist.text()) ? ' ' : kMarked));
        }
    }
}

void StoredDocumentDialog::takeMarkedRows() {
    List2.clear();
    for (int row = 0; row < tlist.listCount(); ++row) {
        if (isMarked(tlist.list(row))) List2.addItem(List1.list(row));
    }
}

}  // namespace sale
