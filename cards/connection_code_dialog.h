#pragma once
// The connection code dialog cdlii, in which the payment cards window asks for the connection
// code of a card type (kysytxt(0), at most 2 characters) and the bank or card company behind it
// (kysytxt(1), at most 25). The dialog keeps the payment cards window's working card line (70
// columns), the line as loaded and the window's edited type column (56, 59 or 62); it forgets them
// when it is loaded again.
//
// The dialog answers through the window's save steps: Enter or Down on the name confirms the
// code (step 1), Up on the code cancels (step 3); either hides the dialog. Every change of the
// code shows the name the bank code table has for it. The dialog stays loaded, centred on
// the main window.

#include <functional>
#include <string>
#include <utility>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

class ConnectionCodeDialog : public ui::Form {
  public:
    explicit ConnectionCodeDialog(ui::Application& app);

    ui::ControlArray<ui::Label> kysLab{*this, "kysLab", 0, 1};
    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 0, 1};

    // The card line being edited; empty before any.
    const std::string& cardLine() const { return cardLine_; }
    void setCardLine(std::string line) { cardLine_ = std::move(line); }
    // The card line as loaded, before the window's edits; empty before any.
    const std::string& loadedCardLine() const { return loadedCardLine_; }
    void setLoadedCardLine(std::string line) { loadedCardLine_ = std::move(line); }
    // The connection code column of the card type being edited; 0 before any.
    int editedColumn() const { return editedColumn_; }
    void setEditedColumn(int column) { editedColumn_ = column; }

    // Shows the dialog modally, the focus in the code; its keys hand the answer to the window's
    // save step.
    void ask(core::Till& till, const std::function<void(int step)>& saveStep);

  protected:
    void design() override;

  private:
    void fieldGotFocus(int field);
    void fieldLostFocus(int field);
    void fieldKeyPress(int& keyAscii) const;
    void fieldKeyDown(int field, int& keyCode, int& shift);
    void answer(int step);

    // The till and save step of the asking in progress; null while nobody asks.
    core::Till* till_ = nullptr;
    std::function<void(int step)> saveStep_;
    ui::Control* startFocus_ = nullptr;
    std::string cardLine_;
    std::string loadedCardLine_;
    int editedColumn_ = 0;
};

}  // namespace cards
