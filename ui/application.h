#pragma once
// The forms of one run of the program and what lies between them and the user: which form is
// active and which control has the focus, the keyboard and mouse input a back-end delivers, and
// the timers, which run from a Clock.
//
// All of it runs on one thread and synchronously: an input call returns after every handler it
// caused has run.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "ui/backend.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace ui {

class Control;
class ListBox;
class Toolbar;
class Timer;

class Application {
  public:
    Application(platform::Clock& clock, MessageBoxes& boxes, Backend& backend);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    platform::Clock& clock() const { return clock_; }
    MessageBoxes& boxes() const { return boxes_; }
    Backend& backend() const { return backend_; }
    Screen& screen() { return screen_; }

    // The form of type T, created on first use as T(*this, args...) (later calls ignore the
    // arguments) and loaded when it is not loaded: the classic "first reference loads it".
    template <class T, class... Args>
    T& form(Args&&... args);
    // The form of type T when it has been created, without creating or loading it.
    template <class T>
    T* existingForm() const;
    // A created form by name, or null.
    Form* findForm(std::string_view name) const;
    // The created forms that implement the interface I, in creation order: how a lower layer
    // reaches a window of a layer built above it, through an interface that the window implements.
    template <class I>
    std::vector<I*> formsWith() const;
    std::vector<Form*> loadedForms() const;

    Form* activeForm() const { return activeForm_; }
    // The control that has the keyboard focus (null when none has).
    Control* activeControl() const { return focused_; }
    // The control that had the focus before the one that has it now (null before any move):
    // where a control that only passes through gives the focus back.
    Control* previousControl() const { return previous_; }

    // Input as a back-end delivers it. A key going down runs, on the focused control's form with
    // keyPreview, the form's KeyDown first; then the control's KeyDown; then the control's own
    // use of the key (Tab moves the focus by tab order, arrows move in lists, Delete deletes in
    // text); then, when the key types a character, KeyPress the same way and the control's own
    // use of the character (a text box inserts it). The character goes to the control that got
    // the key even when its KeyDown moved the focus on; the key's release goes to whichever
    // control has the focus then. A key swallowed (set to 0) in a KeyDown handler goes no further
    // and types nothing; Tab that moves the focus types nothing either. On a form where no
    // control has the focus the form's own handlers get the keys. F1 that nobody swallowed calls
    // onHelpKey. Alt with a letter that no handler swallowed presses the control whose caption
    // underlines that letter ("&Tulosta"): a button is clicked, a tick box or option chosen, a
    // label or frame gives the focus to the next control after it; only controls that the user
    // can see and reach are pressed. Tab walks only to controls that the user can see: inside
    // the visible area of their containers and form.
    void keyDown(int keyCode, int shift, std::optional<char> typed);
    void keyUp(int keyCode, int shift);
    // A key pressed and released, typing what the keyboard layout says (the classic SendKeys of
    // one key).
    void sendKey(int keyCode, int shift = 0);
    // A key put into the input queue by the program (the classic SendKeys without waiting): it
    // is pressed and released once the key being handled now has run all its handlers, so that
    // a character a KeyPress handler lets through is typed first. Outside any key it is pressed
    // at once.
    void postKey(int keyCode, int shift = 0);
    // A mouse click and double click on a control: the focus moves to it when it takes the focus,
    // then it acts as clicked (a button fires Click, a check box toggles, an option is chosen).
    // false when the control cannot be clicked (disabled or not shown).
    bool click(Control& control);
    bool doubleClick(Control& control);
    // Click and double click on a row of a list.
    bool clickItem(ListBox& list, int row);
    bool doubleClickItem(ListBox& list, int row);
    // The second press of a double click, for a window system that reports the two presses
    // apart: the first press came as click() or clickItem(), this one fires DblClick only, so
    // that a double click makes one Click and one DblClick, as on the classic controls. false
    // when the control cannot be clicked.
    bool secondClick(Control& control);
    // A click on a toolbar button (1-based); false when disabled, hidden or a separator.
    bool clickButton(Toolbar& toolbar, int button);
    // The user closes a form by its close box: QueryUnload with kUnloadFromControlMenu.
    bool closeByUser(Form& form);

    // While a dialog that a window's key opened is up (see HeldFocus), the control that had the
    // focus neither leaves nor enters: it gets no LostFocus when the dialog takes the focus and
    // no GotFocus when the focus comes back to it, so what its entry set up (its first-key mark,
    // its colours, the fields it enabled) stays as it was. Should the focus come back to another
    // control of its form, the held control gets its LostFocus then; should it not come back at
    // all, its form's next activation enters it afresh.
    class HeldFocus {
      public:
        explicit HeldFocus(Application& app);
        ~HeldFocus();
        HeldFocus(const HeldFocus&) = delete;
        HeldFocus& operator=(const HeldFocus&) = delete;

      private:
        Application& app_;
        Control* outerHeld_;
        bool outerAway_;
    };

    std::function<void()> onHelpKey;
    // Told of an error that escaped the handlers of an input from the user: a key, a click, a
    // close box or a timer, delivered while no other input runs (inside a modal form's loop, while
    // no other input of that loop runs). True when it has told the user: the input then ends as
    // handled and the program goes on from where the handlers left the windows. False, or none
    // set, passes the error on to whoever delivered the input.
    std::function<bool(std::exception_ptr)> onEscapedError;
    // From a handler that an error is leaving: what puts its window right once the error has been
    // told (its step's helper boxes hidden, the focus back on a field the user can leave), run
    // after the box in the order given. Dropped when the error is not told.
    void mendAfterToldError(std::function<void()> mend) { mends_.push_back(std::move(mend)); }

    // Timers: the tick at which the next enabled timer of a loaded form is due, and firing those
    // that are due at the clock's tick now. A timer fires once per call even when the clock
    // jumped past several of its intervals; headless time advances timer by timer (headless.h).
    std::optional<int64_t> nextTimerDueMs() const;
    void fireDueTimers();
    // Lets pending window-system events and due timers run (the classic DoEvents).
    void doEvents();
    // The same, but the user's keys and clicks wait in the window system until the program is
    // back in its loop: for a wait inside a step that they must not enter again.
    void doEventsHoldingInput();

  private:
    friend class Control;
    friend class Form;
    friend class Timer;

    Form& adopt(std::type_index type, std::unique_ptr<Form> form);
    // Focus and activation.
    bool focusControl(Control& control, bool byTab);
    void activate(Form& form, Control* target);
    void deactivateForm(Form& form, bool fireEvents);
    void activateNext(const Form* leaving);
    Control* firstFocusable(const Form& form) const;
    Control* nextInTabOrder(const Control& from, bool backwards) const;
    void revalidateFocus();
    // The held control's LostFocus that its dialog put off, when it is still owed.
    void leaveHeldControl();
    void formHidden(Form& form, bool unloading);
    void bringToFront(Form& form);
    void forgetForm(Form& form);
    std::vector<Timer*> allTimers() const;
    void timersChanged() { backend_.timersChanged(); }
    void dispatchKeyDown(int keyCode, int shift, std::optional<char> typed);
    bool pressAccessKey(Form& form, const Control* from, int keyCode, int shift);
    void deliverKeyDown(int keyCode, int shift, std::optional<char> typed);
    void deliverKeyUp(int keyCode, int shift);
    bool deliverClick(Control& control);
    bool deliverClickItem(ListBox& list, int row);
    // Runs a form's modal loop; the inputs inside it are the user's again.
    void runModalLoop(Form& form);
    // Runs one input (see onEscapedError); an input that ended by a told error answers as
    // handled (true, for the inputs that answer).
    template <class F>
    auto userInput(F&& handle) -> decltype(handle());

    platform::Clock& clock_;
    MessageBoxes& boxes_;
    Backend& backend_;
    Screen screen_;
    std::unordered_map<std::type_index, Form*> byType_;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<Form*> zOrder_;  // front first
    Form* activeForm_ = nullptr;
    Control* focused_ = nullptr;
    Control* previous_ = nullptr;
    // The control held over a dialog (HeldFocus), and whether the dialog has taken the focus.
    Control* held_ = nullptr;
    bool heldAway_ = false;
    // Keys being handled (one may send another), and the keys posted meanwhile.
    int keysInHand_ = 0;
    std::deque<std::pair<int, int>> postedKeys_;
    // Inputs running, one inside another, and the count at which each modal loop now running
    // began, innermost last.
    int inputsRunning_ = 0;
    std::vector<int> modalLoopInputs_;
    std::vector<std::function<void()>> mends_;
    // Runs the mends left by the handlers of an input whose error has been told; a mend's own
    // error is told in turn.
    void runMends();
};

template <class F>
auto Application::userInput(F&& handle) -> decltype(handle()) {
    const bool fromUser =
        inputsRunning_ == (modalLoopInputs_.empty() ? 0 : modalLoopInputs_.back());
    struct Running {
        int& count;
        explicit Running(int& c) : count(++c) {}
        ~Running() { --count; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };
    std::exception_ptr escaped;
    {
        const Running running(inputsRunning_);
        try {
            return handle();
        } catch (...) {
            // An error passed on to whoever delivered the input takes its mends with it.
            if (fromUser && !onEscapedError) mends_.clear();
            if (!fromUser || !onEscapedError) throw;
            escaped = std::current_exception();
        }
    }
    if (!onEscapedError(escaped)) {
        mends_.clear();
        std::rethrow_exception(escaped);
    }
    runMends();
    if constexpr (std::is_same_v<decltype(handle()), bool>) return true;
}

template <class T, class... Args>
T& Application::form(Args&&... args) {
    static_assert(std::is_base_of_v<Form, T>, "a form derives from ui::Form");
    T* existing = existingForm<T>();
    if (existing == nullptr) {
        existing = static_cast<T*>(
            &adopt(typeid(T), std::make_unique<T>(*this, std::forward<Args>(args)...)));
    }
    existing->load();
    return *existing;
}

template <class I>
std::vector<I*> Application::formsWith() const {
    std::vector<I*> found;
    for (const auto& form : forms_) {
        if (auto* view = dynamic_cast<I*>(form.get())) found.push_back(view);
    }
    return found;
}

template <class T>
T* Application::existingForm() const {
    const auto found = byType_.find(typeid(T));
    return found == byType_.end() ? nullptr : static_cast<T*>(found->second);
}

}  // namespace ui
