#pragma once
// The payment frame's controls under the sale window's names, on a form of their own, for the
// card check's tests and benchmark, which stand below the sale.

#include "cards/card_payment_frame.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace testing_support {

class CardPaymentTestForm : public ui::Form {
  public:
    explicit CardPaymentTestForm(ui::Application& app) : Form(app, "cfmyy") {}
    ui::ControlArray<ui::TextBox> Annettu{*this, "Annettu", {0, 2}};
    ui::TextBox kkvv{*this, "kkvv"};
    ui::ControlArray<ui::Label> malab{*this, "malab", {1, 2, 4}};
    ui::Frame maframe{*this, "maframe"};
    ui::Label maots{*this, "maots"};
    ui::Frame frapklist{*this, "frapklist"};
    ui::ListBox pklist{*this, "pklist"};
    ui::ControlArray<ui::PictureBox> mapic{*this, "mapic", {0, 2}};
    ui::TextBox varmkdi{*this, "varmkdi"};
    ui::Label maline{*this, "maline"};
    ui::ControlArray<ui::Label> vtex{*this, "vtex", {1}};

    // The sale turns its frame into a card payment through its own setter; here the form's
    // frame takes the caption the sale shows. A card given up forgets the payment code: here the
    // form counts how often.
    int paymentCodeForgotten = 0;
    cards::CardPaymentFrame frame() {
        cards::CardPaymentFrame frame{Annettu[0], Annettu[2], kkvv,     malab[1], maots,
                                      frapklist,  pklist,     mapic[0], maline,   vtex[1],
                                      malab[2],   varmkdi,    mapic[2], malab[4]};
        frame.showCardPaymentFrame = [this] { maframe.setCaption("Korttimaksu"); };
        frame.forgetPaymentCode = [this] { ++paymentCodeForgotten; };
        return frame;
    }
};

}  // namespace testing_support
