#pragma once
// The terms dialog cdkor "Maksukortin käyttöehdot", in which the payment cards window asks for the
// usage terms of a card type: kysytxt(2) to kysytxt(5) the minimum purchase, identification
// limit, authorisation limit and maximum purchase (at most 8 digits each, as the terms lines
// hold them), kysytxt(6) the authorisation phone, kysytxt(7) the merchant number and kysytxt(8)
// the industry code. Below them the copy question, hidden until the terms are complete: the box
// kysChk "Saa kopioida" (copy to every card of the connection), between its two focus catchers
// Check2 (back to the fields) and Check1 (save).
//
// The dialog answers through the window's save steps: Up on the minimum cancels (step 4), Enter
// past the last field asks the copy question (step 5), Enter on the box saves (step 6). It stays
// loaded, centred on the main window, and a field the opening does not set keeps the value of the
// last use; the first use gives "1", "50", "30000" and the installation's authorisation phone
// (section "Asiakas", value "VarmennusPuh").

#include <functional>
#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class CardTermsDialog : public ui::Form {
  public:
    explicit CardTermsDialog(ui::Application& app);

    ui::ControlArray<ui::Label> kysLab{*this, "kysLab", 2, 8};
    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 2, 8};
    ui::ControlArray<ui::Label> yksLab{*this, "yksLab", 2, 5};
    ui::Frame kopFra{*this, "kopFra"};
    ui::Label kopLab{*this, "kopLab"};
    ui::Label mklab{*this, "mklab"};
    ui::Label pklab{*this, "pklab"};
    ui::Label lupaLab{*this, "lupaLab"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::CheckBox kysChk{*this, "kysChk"};
    ui::CheckBox Check1{*this, "Check1"};
    // The connection code of the terms asked, two characters: blanks for a domestic bank card.
    std::string termsCode;

    // Opens the terms of usage `type` (1 to 3) of a card whose type's connection code is `code`
    // and shows the dialog modally, the focus in the minimum purchase; its keys hand the answer to
    // the window's save step.
    void ask(core::Till& till, int type, const std::string& code,
             const std::function<void(int step)>& saveStep);
    // The question whether the terms go to every card of the connection (the window's step 5).
    void showCopyQuestion();

  protected:
    void design() override;

  private:
    void open(core::Till& till, int type, const std::string& code);
    void fieldGotFocus(int field);
    void fieldLostFocus(int field);
    void fieldKeyPress(int field, int& keyAscii) const;
    void fieldKeyDown(int field, int& keyCode, int& shift);
    void fieldEntered(int field);
    void copyBoxKeyDown(int& keyCode, int& shift);
    void fitHeight();
    void answer(int step);

    // The till and save step of the asking in progress; null while nobody asks.
    core::Till* till_ = nullptr;
    std::function<void(int step)> saveStep_;
    ui::Control* startFocus_ = nullptr;
    int type_ = 1;
    bool used_ = false;
};

}  // namespace cards
