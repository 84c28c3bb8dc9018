#pragma once
// The dialog cdtil "Merkitse toimitettavat tilaukset" ("Merkitse käsiteltävät tarjoukset" for
// offers): the cashier marks which of the customer's stored orders or offers the sale takes.
//
// The caller empties tlist and List2, fills tlist with one row per document (its first character
// is the mark column: "X" marked, a blank unmarked) and the sorted List1 with the documents' file
// names at the same indexes, selects the first row and shows the dialog modally; afterwards List2
// holds the file names of the marked rows in row order. Enter (or "<", ">", the "<>" key) marks
// the selected row and takes it with every row marked before; any other key toggles the selected
// row's mark; Esc takes nothing. Typed characters never move the selection.
//
// The dialog also keeps the sale's mark of its stored documents for the other steps (see
// StoredDocumentMark); a load of the dialog forgets it.

#include <cstdint>
#include <string>
#include <utility>

#include "ui/controls.h"

namespace sale {

// Where the sale stands with stored documents: what the customer's offers and orders were found
// or taken as, whether stored rows are being entered, which document the commit wrote last.
struct StoredDocumentMark {
    enum class Kind : uint8_t {
        None,
        // text: the name of the customer's first stored document of the kind looked for last.
        Found,
        // Stored rows are being entered into the sale one by one.
        RowsComing,
        // text: the customer references of the documents taken, blank-separated (may be empty).
        Taken,
        // text: the full path of the offer, order or recipe the commit wrote.
        Written,
    };
    Kind kind = Kind::None;
    std::string text;

    // The customer's documents are not offered again while a mark with a text or the rows stand.
    bool settlesOffer() const { return kind == Kind::RowsComing || !text.empty(); }
    // The document the commit wrote, deleted when an offer or order is cancelled; empty unless
    // one was written.
    std::string writtenPath() const { return kind == Kind::Written ? text : std::string(); }
};

class StoredDocumentDialog : public ui::Form {
  public:
    explicit StoredDocumentDialog(ui::Application& app);

    ui::ListBox tlist{*this, "tlist"};
    ui::ListBox List1{*this, "List1"};
    ui::ListBox List2{*this, "List2"};

    const StoredDocumentMark& mark() const { return mark_; }
    void setMark(StoredDocumentMark mark) { mark_ = std::move(mark); }
    void forgetMark() { mark_ = {}; }

  protected:
    void design() override;

  private:
    void keyDown(int& keyCode);
    void takeMarkedRows();

    StoredDocumentMark mark_;
};

}  // namespace sale
