#pragma once
// The stored-documents dialog cdtil, through which stored offers and orders are taken back into a
// sale: List1 the candidate files, List2 the ones the user marks, tlist the list shown. Its tag is
// the sale's shared marker: "@" while documents are being taken, or the path of the document the
// voucher commit stored last, which the after-sale choices print or delete.
//
// So far it carries only those controls; the dialog itself comes with the stored documents taken
// into the sale.

#include "ui/controls.h"

namespace sale {

class StoredDocumentsDialog : public ui::Form {
  public:
    explicit StoredDocumentsDialog(ui::Application& app) : Form(app, "cdtil") {}

    ui::ListBox List1{*this, "List1"};
    ui::ListBox List2{*this, "List2"};
    ui::ListBox tlist{*this, "tlist"};
};

}  // namespace sale
