#pragma once
// The payment cards window cfkor "Maksukorttitiedot", a child of the main window (module "9"), in
// which the shop defines the cards it takes: a card's prefix and name, domestic or not, cash
// withdrawal, its types with one connection code each, and the usages this till accepts with
// their terms. Every change is saved at once into the card tables (cards/card_table_files.h) and
// printed as a change slip, whose printing makes the other tills reload the card lists.
//
// The fields are visited code → name → boxes → exit catcher (card_code_fields.cpp,
// card_option_boxes.cpp):
//
//   Tkoodi9   Enter, Down  loads the card of the prefix, or begins a new one; on a card shown, on
//                          to the name; Up back to the menu; "<", ">" the card list
//   TNIMI9    Enter, Down  to "Maksukortti" (a name is required); Up back to an empty code
//   pkopt     Enter, Down  to the next enabled box in the order 8, 0, 9, 1 to 7; other keys tick
//                          or untick, and the rules of the box follow (toggleCardOption)
//   pkopt(7)  reaching it saves the card line and drops the terms of the usages no longer allowed
//   pkopt(10) reaching it sends the focus to the name
//
// The working card line, the line as loaded and the type column being edited are kept by the
// connection code dialog cdlii; the save steps liittyma (card_save_steps.cpp) are called by the
// two dialogs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "search/list_callers.h"
#include "search/register_frame.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

enum class CardTable : int16_t;

class CardWindow : public ui::Form, public core::ModuleWindow, public core::EntryFields {
  public:
    CardWindow(ui::Application& app, core::Till& till);

    ui::Frame korFra{*this, "korFra"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox Tkoodi9{*this, "Tkoodi9"};
    // Whether the record's fields are open to typing (core/entry_fields.h); forgotten when the
    // window is loaded again.
    core::CodeFieldState codeState = core::CodeFieldState::Unset;
    ui::Label Label2{*this, "Label2"};
    ui::TextBox TNIMI9{*this, "TNIMI9"};
    ui::Frame maaFra{*this, "maaFra"};
    ui::Frame tyyFra{*this, "tyyFra"};
    ui::Frame salFra{*this, "salFra"};
    // 0 "Kotimainen", 1 to 3 the types, 4 to 6 their "Sallitaan", 7 the exit catcher,
    // 8 "Maksukortti", 9 "Käteisnostot", 10 the catcher that leads back to the name.
    ui::ControlArray<ui::CheckBox> pkopt{*this, "pkopt", 0, 10};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {21}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox korpic{*this, "korpic"};
    ui::ListBox korlista{*this, "korlista"};
    ui::ListBox korlistb{*this, "korlistb"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    // The printout (card_printout.cpp). kornayta draws korlista into korpic: the last 22 lines
    // (23 with offset -1), the view cleared first when keep is below 1.
    void kornayta(int offset, int keep);
    // korlista emptied and given the shop's lines (at most two) and a blank line.
    void korots();
    // The card printout of the window as it stands: the card, each usage ticked with its
    // connection, and the table of the terms allowed.
    void korkuitti();
    void addCardSlipHead();
    // The terms line of each usage ticked, by the usage's digit (index 0 unused).
    std::array<std::string, 4> addUsageSlipLines();
    void addTermsSlipTable(const std::array<std::string, 4>& terms);
    // Loads the card range line (one found in the range table, or the row browsed in the card
    // list) into the fields, no box rule running meanwhile (card_option_boxes.cpp).
    void korttilue(const std::string& source);
    // The selected row of the visible card list, "" when the list is not shown.
    std::string browsedCardLine() const;
    // The save steps 1 to 8 (card_save_steps.cpp).
    void liittyma(int step);
    // Reloads the card range table DALMO.009 of the data folder into Till::cardTables.ranges: the
    // lines whose first character is a digit, each cut or padded to 70 characters. Without the
    // file the table stays as it is.
    void lue009(core::Till& till);

    // The working card line and the line as loaded (70 columns each).
    std::string cardLine() const;
    std::string loadedCardLine() const;

    // What the card range list opened from the code field does here: browsing shows each
    // definition, and the closing redraws the printout in place of the marks.
    search::RegisterListCaller registerListCaller();
    char moduleLetter() const override { return core::kCardsModule; }
    ui::Label& helpLine() override { return ohje; }
    // The card definition's fields (card_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;

  protected:
    void design() override;

  private:
    void placeControls();
    void openCardList(std::optional<int> shift);

    // The text fields (card_code_fields.cpp).
    void wireTextFields();
    void codeGotFocus();
    void codeKeyPress(int& keyAscii);
    void codeKeyDown(int& keyCode, int& shift);
    void codeEntered();
    void codeEmptied();
    void nameGotFocus();
    void nameKeyPress(int& keyAscii);
    void nameKeyDown(int& keyCode, int& shift);
    void nameLostFocus();

    // The boxes (card_option_boxes.cpp).
    void wireBoxes();
    void boxGotFocus(int box);
    void boxKeyDown(int box, int& keyCode, int& shift);
    void toggleCardOption(int box);
    void openConnectionDialog(int type);
    void openTermsDialog(int type);
    void exitCatcherReached();

    // The save steps' pieces (card_save_steps.cpp).
    void setCardLine(const std::string& line);
    void setLoadedCardLine(const std::string& line);
    int editedColumn() const;
    void saveConnectionCode();
    void saveCardLine();
    void saveTerms();
    // The terms given to every card of the connection and usage, each named in the copy report.
    void copyTermsToCards(const std::string& code, char usage, const std::string& cardTerms);
    void dropUnallowedTerms();
    // The table rewritten from its list; when that fails, the list is reloaded from the file so
    // that the window shows what is stored. False on failure.
    bool saveOrReload(CardTable table);

    // The slips (card_printout.cpp).
    void printCardChangeSlip();
    void beginCopyReport(const std::string& terms, const std::string& title,
                         const std::string& label);
    void endCopyReport();
    std::string changeLine() const;

    core::Till& till_;
    // What the window shares with the other register windows.
    search::RegisterFrame frame_{till_,
                                 *this,
                                 {*this, korFra, Tkoodi9, TNIMI9, Nuoli[21], piFrame, frohje, ohje},
                                 {66, 68, 67}};
    // While a card is loaded into the boxes, or the boxes are emptied, their rules do not run.
    bool loading_ = false;
};

// Holds the loading guard for its scope.
class CardLoadingGuard {
  public:
    explicit CardLoadingGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    CardLoadingGuard(const CardLoadingGuard&) = delete;
    CardLoadingGuard& operator=(const CardLoadingGuard&) = delete;
    ~CardLoadingGuard() { flag_ = before_; }

  private:
    bool& flag_;
    const bool before_;
};

}  // namespace cards
