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
// Its tag is a value of the sale kept here for the other parts: the name of a stored document
// found for the customer, "@" while stored rows are being taken into the sale, and after the
// commit of an offer or order the full path of the document written.

#include "ui/controls.h"

namespace sale {

class StoredDocumentDialog : public ui::Form {
  public:
    explicit StoredDocumentDialog(ui::Application& app);

    ui::ListBox tlist{*this, "tlist"};
    ui::ListBox List1{*this, "List1"};
    ui::ListBox List2{*this, "List2"};

  protected:
    void design() override;

  private:
    void keyDown(int& keyCode);
    void takeMarkedRows();
};

}  // namespace sale
