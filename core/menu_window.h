#pragma once
// The menu window vbmenu: a borderless child of the main window that lists the modules. It is
// loaded with its first use and never unloaded, because its hidden lists are tables of the whole
// run: L(0) scratch text, L(1) the card ranges, L(2) the card terms, L(3) the bank codes, L(4)
// the connection terms, L(5) the receipt printer's print buffer. L(1) to L(4) keep their rows
// sorted; L(0) and L(5) keep the order of insertion.
//
// So far it carries its size, these lists, the module options Opt(0) to Opt(10) (whose rights the
// login applies), and the labels the login writes: the version versio beside Label1 "Versio", the
// shop's name lmyymala and the person logged in lhlokuka. The options' layout and events and the
// idle return to the login screen come with the menu itself.

#include "ui/controls.h"

namespace core {

struct Till;
class MainWindow;

class MenuWindow : public ui::Form {
  public:
    MenuWindow(ui::Application& app, MainWindow& mainWindow);

    ui::ControlArray<ui::ListBox> L{*this, "L", 0, 5};
    ui::Label versio{*this, "versio"};
    ui::Label Label1{*this, "Label1"};
    ui::Label lmyymala{*this, "lmyymala"};
    ui::Label lhlokuka{*this, "lhlokuka"};
    // By option index: 0 "Kassamyynti", 1 "Tuotetiedot", 2 "Tavarantulo", 3 "Raportointi",
    // 4 "Asiakasedut", 5 "Maksukortit" (not visible), 6 "Käyttöluvat", 7 "Määrittelyt",
    // 8 "Salasana", 9 "Sulje kassa", 10 "Laskutus".
    ui::ControlArray<ui::OptionButton> Opt{*this, "Opt", 0, 10};

  protected:
    void design() override;

  private:
    MainWindow& mainWindow_;
};

// The run's menu window, loaded on first use (with the main window when that is not loaded yet).
// std::logic_error for a till without windows.
MenuWindow& menuWindow(Till& till);

}  // namespace core
