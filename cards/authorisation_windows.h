#pragma once
// The two wait windows of an online card authorisation.
//
// cdodo2 "Online varmennus": a picture saying that the bank is being asked, on top of every
// window while the verification component works (the call holds the program until it answers,
// so nothing on the screen moves meanwhile).
//
// cdomv "Maksuvarmennusoitto": "Odota hetki ......", shown modally while the authorisation
// program works, centred over the main window when it is loaded, without a close box. When it
// is activated it runs the wait it was given and then hides itself, which ends its modal show;
// under the caption "Ostohinnan jyvitys" (the goods receipt's cost allocation shows the same
// window) it waits for nothing.

#include <functional>

#include "ui/controls.h"

namespace cards {

class OnlineWaitWindow : public ui::Form {
  public:
    explicit OnlineWaitWindow(ui::Application& app);

    ui::PictureBox Image1{*this, "Image1"};
    ui::Label Label1{*this, "Label1"};

    // Shows the window on top of the others, drawn at once.
    void showOnTop();

  protected:
    void design() override;
};

class AuthorisationWaitWindow : public ui::Form {
  public:
    explicit AuthorisationWaitWindow(ui::Application& app);

    ui::Label Label1{*this, "Label1"};
    // Where the verification component sits on the form; never shown.
    ui::PictureBox DkVeriC1{*this, "DkVeriC1"};

    // Shows the window modally until `wait` has returned.
    void showWhile(std::function<void()> wait);

  protected:
    void design() override;

  private:
    std::function<void()> wait_;
};

}  // namespace cards
