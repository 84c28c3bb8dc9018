#pragma once
// The login window cfsala, the first window a user meets: it offers the data sets and takes the
// user's code, which is the user's password.
//
// So far it is the shell that the program start shows modally: the data-set list plku (hidden,
// until the data-set choice fills it), the code field Text1, whose Enter runs checkLoginCode when
// the field holds more than blanks, and the close box, which ends the program. The data-set
// choice, the code field's timer and the logging out come with the login window itself.

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace users {

class LoginWindow : public ui::Form {
  public:
    LoginWindow(ui::Application& app, core::Till& till);

    ui::ListBox plku{*this, "plku"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Label Label1{*this, "Label1"};

  protected:
    void design() override;

  private:
    core::Till& till_;
};

// The run's login window, loaded on first use. std::logic_error for a till without windows.
LoginWindow& loginWindow(core::Till& till);

}  // namespace users
