#pragma once
// The product fields of the windows that take a product by its code: the sale cfmyy, the product
// register cftuo and the goods receipt cfost. The product register writes the note of incoming
// goods into them, saves their notes and lets the new-product dialog lock their code field; the
// sale and the goods receipt are built above the product register, so each window offers its
// fields through ProductFields.

namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace products {

class ProductFields {
  public:
    // The product code field: Tkoodi0, Tkoodi1 or Tkoodi2.
    virtual ui::TextBox& productCode() = 0;
    // The notes box mpanot.
    virtual ui::TextBox& productNotes() = 0;
    // The note line mes under the notes box, which shows the incoming goods.
    virtual ui::Label& incomingGoodsLine() = 0;
    // A note stands on that line: the window keeps it as the note is shown or taken away, and the
    // notes box makes room for the line again as it gives the focus back.
    virtual void keepIncomingGoodsNote(bool stands) = 0;

  protected:
    ~ProductFields() = default;
};

}  // namespace products
