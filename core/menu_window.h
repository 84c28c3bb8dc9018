#pragma once
// The menu window vbmenu: a borderless child of the main window that lists the modules as option
// buttons and returns the till to the login screen when nobody touches it for a while. It is
// loaded with its first use and never unloaded, because its hidden lists are lists of the whole
// run: L(0) scratch text, L(5) the receipt printer's print buffer, both in the order of insertion.
// L(1) to L(4) held the card tables, which the till now keeps itself (core/card_tables.h); they
// stay empty.
//
// The panel picmenu shows the program, the version (versio beside Label1 "Versio"), the shop
// (lmyymala) and the person logged in (lhlokuka), and the frame of the options, top to bottom:
// 0 "Kassamyynti", 1 "Tuotetiedot", 2 "Tavarantulo", 10 "Laskutus", 3 "Raportointi",
// 4 "Asiakasedut", 6 "Käyttöluvat", 7 "Määrittelyt", 8 "Salasana", 9 "Sulje kassa"; option 5
// "Maksukortit" exists but is not shown. Option i leads to job i + 1 of the module switch: by a
// double click, or by any key on the focused option (Enter and the arrows too) but a key with Alt,
// which is swallowed, F1, which opens the help, and Tab, which moves to the next option.
//
// While an option has the focus the idle timer runs: after the seconds of "AutoSala" of section
// "Asiakas" (1 to 60; 60 for "On", the default, and for values outside that range; none for "Ei",
// "0" or another text without a number) the till goes to the login screen, unless the main window
// is minimised or maximised or a module switch is running (its user answering its question). An
// "Asiakasedut" of section "Asiakas" other than "On" disables the option and the toolbar button of
// the customer benefits when the menu loads; the rights applied at each login and switch decide
// them from then on.

#include "ui/controls.h"

namespace core {

struct Till;

class MenuWindow : public ui::Form {
  public:
    MenuWindow(ui::Application& app, Till& till);

    ui::PictureBox picmenu{*this, "picmenu"};
    ui::Label Label2{*this, "Label2"};
    ui::Label Label3{*this, "Label3"};
    ui::Label lmyymala{*this, "lmyymala"};
    ui::Label lhlokuka{*this, "lhlokuka"};
    ui::Label Label1{*this, "Label1"};
    ui::Label versio{*this, "versio"};
    ui::Frame Frame1{*this, "Frame1"};
    // By option index: 0 "Kassamyynti", 1 "Tuotetiedot", 2 "Tavarantulo", 3 "Raportointi",
    // 4 "Asiakasedut", 5 "Maksukortit" (not visible), 6 "Käyttöluvat", 7 "Määrittelyt",
    // 8 "Salasana", 9 "Sulje kassa", 10 "Laskutus". The captions are padded on the right with
    // non-breaking spaces, "Salasana" with blanks.
    ui::ControlArray<ui::OptionButton> Opt{*this, "Opt", 0, 10};
    // Tiny fields at the bottom right that only pass the focus on to the options.
    ui::TextBox Text1{*this, "Text1"};
    ui::TextBox Text2{*this, "Text2"};
    // The idle return to the login screen.
    ui::Timer xTime{*this, "xTime"};
    ui::ControlArray<ui::ListBox> L{*this, "L", 0, 5};

  protected:
    void design() override;

  private:
    void layOutTitles();
    void layOutOptions();
    void optionFocused(int index);
    void optionLeft(int index);
    void optionKey(int index, int& key, int& shift);
    void idleTimeOut();

    Till& till_;
};

// The run's menu window, loaded on first use (with the main window when that is not loaded yet).
// std::logic_error for a till without windows.
MenuWindow& menuWindow(Till& till);

// Its two lists of the run, loading it as above: the receipt printer's print buffer L(5) and the
// scratch list L(0).
ui::ListBox& printBufferList(Till& till);
ui::ListBox& scratchList(Till& till);

}  // namespace core
