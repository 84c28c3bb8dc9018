#pragma once
// The headless back-end and the means to drive it, for tests of every window and for runs
// without a screen. Everything is synchronous: a typed key has run all its handlers when
// typeText returns, and time moves only when the test moves it.
//
//     HeadlessUi ui;
//     auto& login = ui.app.form<LoginWindow>();      // loads it (Load runs)
//     login.show();
//     ui.typeText("1234");                            // KeyDown, KeyPress, KeyUp per character
//     ui.pressKey(kKeyReturn);
//     ui.boxes.queueAnswer(kAnswerYes);               // for the next message box
//     ui.advanceMs(5000);                             // fires the timers that fall due
//     EXPECT_EQ(login.Text1.text(), "");
//
// A modal form does not wait for a user: the test says beforehand what happens while it is
// shown, and showModal() runs that and returns once the form is hidden or unloaded:
//
//     ui.whenModal("cfsala", [&] { ui.typeText("1234\r"); });
//     startProgram(till);   // shows cfsala modally; the script types the code and Enter

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "ui/application.h"
#include "ui/backend.h"
#include "ui/message_box.h"

namespace ui {

class Control;
class ListBox;
class Toolbar;

// The back-end without a screen: modal forms run scripts, and what a back-end would be told can
// be recorded.
class HeadlessBackend : public Backend {
  public:
    // Queues what happens during the next modal showing of the form with this name. A modal
    // form that is still shown after its script, or is shown modally with no script queued, is
    // a fault of the test: std::logic_error.
    void whenModal(std::string formName, std::function<void()> script);
    // Scripts queued and not yet run.
    int pendingModalScripts() const;
    // What a modal form without a queued script runs instead of failing the test: for tests
    // that press keys everywhere and meet whatever dialog a key opens.
    std::function<void(Form& form)> anyModal;

    // Records notifications as text ("shown cfsala", "focus Text1 -> tryh(2)", "changed
    // Text1.Text") while on.
    void recordNotifications(bool on) { recording_ = on; }
    const std::vector<std::string>& notifications() const { return notifications_; }
    void clearNotifications() { notifications_.clear(); }

    void formLoaded(Form& form) override;
    void formUnloaded(Form& form) override;
    void formShown(Form& form) override;
    void formHidden(Form& form) override;
    void formChanged(Form& form, Property property) override;
    void controlChanged(Control& control, Property property) override;
    void focusChanged(Control* from, Control* to) override;
    void activeFormChanged(Form* form) override;
    void runModalLoop(Form& form) override;

  private:
    void note(std::string text);

    std::map<std::string, std::deque<std::function<void()>>> modalScripts_;
    bool recording_ = false;
    std::vector<std::string> notifications_;
};

// "Text1", or "tryh(2)" for an element of a control array; "" for none.
std::string controlLabel(const Control* control);

// A user at the keyboard and mouse, and the passing of time.
class HeadlessDriver {
  public:
    HeadlessDriver(Application& app, platform::FakeClock& clock, HeadlessBackend& backend);

    // Types Windows-1252 text into whatever has the focus: per character KeyDown with the key
    // code and shift state of the Finnish keyboard, KeyPress with the character, KeyUp. "\r" is
    // Enter, "\t" Tab, "\b" Backspace, "\x1b" Esc. No separate key events for Shift itself.
    void typeText(std::string_view text);
    // A key pressed and released with a shift state (kShiftMask, kCtrlMask, kAltMask summed).
    void pressKey(int keyCode, int shift = 0);

    // The mouse; false when the target cannot be clicked (disabled, hidden, a separator).
    bool click(Control& control);
    bool doubleClick(Control& control);
    bool clickItem(ListBox& list, int row);
    bool doubleClickItem(ListBox& list, int row);
    bool clickButton(Toolbar& toolbar, int button);
    // The close box of a form; false when QueryUnload or Unload refused.
    bool close(Form& form);

    // Moves the clock on, firing each timer as it falls due, in order of time.
    void advanceMs(int64_t milliseconds);

    void whenModal(std::string formName, std::function<void()> script);

    // The control that has the focus, and its label ("tryh(2)"; "" when none).
    Control* focused() const;
    std::string focusedName() const;

  private:
    Application& app_;
    platform::FakeClock& clock_;
    HeadlessBackend& backend_;
};

// The parts of a headless user interface, owned together.
struct HeadlessParts {
    platform::FakeClock clock;
    HeadlessMessageBoxes boxes;
    HeadlessBackend backend;
    Application app{clock, boxes, backend};
};

// Everything a window test needs in one object: ui.app, ui.clock, ui.boxes, ui.backend and the
// driving calls of HeadlessDriver.
class HeadlessUi : public HeadlessParts, public HeadlessDriver {
  public:
    HeadlessUi() : HeadlessDriver(app, clock, backend) {}
};

}  // namespace ui
