#include "ui/application.h"

#include <algorithm>

#include "ui/access_keys.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/key_codes.h"
#include "ui/keyboard_layout.h"
#include "ui/list_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"

namespace ui {

Application::Application(platform::Clock& clock, MessageBoxes& boxes, Backend& backend)
    : clock_(clock), boxes_(boxes), backend_(backend), screen_(backend) {}

Application::~Application() = default;

Form& Application::adopt(std::type_index type, std::unique_ptr<Form> form) {
    Form& adopted = *form;
    forms_.push_back(std::move(form));
    byType_.emplace(type, &adopted);
    zOrder_.push_back(&adopted);
    return adopted;
}

Form* Application::findForm(std::string_view name) const {
    for (const auto& form : forms_) {
        if (form->name() == name) return form.get();
    }
    return nullptr;
}

std::vector<Form*> Application::loadedForms() const {
    std::vector<Form*> loaded;
    for (const auto& form : forms_) {
        if (form->isLoaded()) loaded.push_back(form.get());
    }
    return loaded;
}

// ---- Focus and activation -------------------------------------------------------------------

bool Application::focusControl(Control& control, bool byTab) {
    if (!control.canFocus()) return false;
    if (activeForm_ != &control.form()) {
        activate(control.form(), &control);
        return focused_ == &control;
    }
    if (focused_ == &control) return true;
    if (heldAway_ && &control == held_) {
        // Back from the dialog to the field it was opened over: the field never left.
        heldAway_ = false;
        focused_ = &control;
        control.form().activeControl_ = &control;
        backend_.focusChanged(nullptr, &control);
        return true;
    }
    if (heldAway_ && &control.form() == &held_->form()) {
        // The focus comes back to another control: the held one leaves now.
        leaveHeldControl();
        previous_ = held_;
        if (focused_ != nullptr || !control.canFocus() || activeForm_ != &control.form()) {
            return focused_ == &control;
        }
    }
    Control* old = focused_;
    if (old != nullptr) {
        focused_ = nullptr;
        old->fireLostFocus();
        // The LostFocus handler may have put the focus somewhere itself.
        if (focused_ != nullptr) return focused_ == &control;
        if (!control.canFocus() || activeForm_ != &control.form()) return false;
    }
    focused_ = &control;
    if (old != nullptr) previous_ = old;
    control.form().activeControl_ = &control;
    backend_.focusChanged(old, &control);
    if (byTab) control.enteredByTab();
    control.fireGotFocus();
    return true;
}

void Application::activate(Form& form, Control* target) {
    // A main window passes the activation on to its front child.
    if (form.isMdiContainer()) {
        for (Form* child : zOrder_) {
            if (child->mdiParent() == &form && child->isLoaded() && child->isShown() &&
                child->enabled()) {
                activate(*child, target != nullptr && &target->form() == child ? target : nullptr);
                return;
            }
        }
    }
    if (activeForm_ != &form) {
        if (activeForm_ != nullptr) deactivateForm(*activeForm_, true);
        if (activeForm_ != nullptr) return;  // a Deactivate handler activated another form
        activeForm_ = &form;
        bringToFront(form);
        backend_.activeFormChanged(&form);
        if (form.onActivate && form.eventsLive()) form.onActivate();
        if (activeForm_ != &form) return;
    }
    Control* wanted = target;
    if (wanted == nullptr || !wanted->canFocus()) {
        Control* last = form.activeControl_;
        wanted = last != nullptr && last->canFocus() ? last : firstFocusable(form);
    }
    if (wanted != nullptr && focused_ != wanted) focusControl(*wanted, false);
}

void Application::deactivateForm(Form& form, bool fireEvents) {
    Control* old = focused_;
    focused_ = nullptr;
    if (old != nullptr) {
        backend_.focusChanged(old, nullptr);
        if (old == held_ && fireEvents) {
            heldAway_ = true;
        } else if (fireEvents) {
            old->fireLostFocus();
        }
    }
    if (activeForm_ == &form) {
        activeForm_ = nullptr;
        backend_.activeFormChanged(nullptr);
        if (fireEvents && form.onDeactivate && form.eventsLive()) form.onDeactivate();
    }
}

void Application::leaveHeldControl() {
    Control* held = held_;
    heldAway_ = false;
    if (held != nullptr && held->form().isLoaded()) held->fireLostFocus();
}

Application::HeldFocus::HeldFocus(Application& app)
    : app_(app), outerHeld_(app.held_), outerAway_(app.heldAway_) {
    app_.held_ = app_.focused_;
    app_.heldAway_ = false;
}

Application::HeldFocus::~HeldFocus() {
    app_.held_ = outerHeld_;
    app_.heldAway_ = outerAway_;
}

void Application::activateNext(const Form* leaving) {
    const std::vector<Form*> order = zOrder_;
    for (Form* form : order) {
        if (form == leaving || !form->isLoaded() || !form->isShown() || !form->enabled() ||
            !form->activates())
            continue;
        if (leaving != nullptr && form->mdiParent() == leaving) continue;
        activate(*form, nullptr);
        return;
    }
}

void Application::formHidden(Form& form, bool unloading) {
    Form* active = activeForm_;
    const bool leavingActive =
        active != nullptr && (active == &form || active->mdiParent() == &form);
    if (!leavingActive) {
        revalidateFocus();
        return;
    }
    // An unloading form gets no LostFocus or Deactivate: it is going away.
    deactivateForm(*active, !unloading);
    if (activeForm_ == nullptr) activateNext(&form);
}

void Application::bringToFront(Form& form) {
    const auto found = std::find(zOrder_.begin(), zOrder_.end(), &form);
    if (found != zOrder_.end()) zOrder_.erase(found);
    zOrder_.insert(zOrder_.begin(), &form);
}

namespace {

// Whether a key may take the focus to the control: it takes the focus now and the user sees it.
bool keyReachable(const Control& control) {
    return control.canFocus() && control.inSight();
}

// Tab stops only where the user sees the focus land. A control placed out of sight on purpose
// (a stop whose focus saves a page or sends the focus on) is reached only by the window's own
// key roads, which make their checks first.
bool tabReachable(const Control& control) {
    return control.tabStop() && keyReachable(control);
}

// Tab visits an option group once: at its chosen option, or at the first one met when none is
// chosen; Tab from an option leaves its group.
bool tabVisitsOption(const OptionButton& option, const Control* from) {
    if (from != nullptr && from->kind() == ControlKind::OptionButton &&
        option.sameGroup(static_cast<const OptionButton&>(*from))) {
        return false;
    }
    if (option.value()) return true;
    for (const Control* control : option.form().controls()) {
        if (control->kind() != ControlKind::OptionButton || control == &option) continue;
        const auto& other = static_cast<const OptionButton&>(*control);
        if (other.value() && option.sameGroup(other)) return false;
    }
    return true;
}

}  // namespace

Control* Application::nextInTabOrder(const Control& from, bool backwards) const {
    const std::vector<Control*>& order = from.form().tabOrder();
    const int count = static_cast<int>(order.size());
    const int start = from.tabIndex();
    for (int step = 1; step < count; ++step) {
        const int position = backwards ? (start - step + count) % count : (start + step) % count;
        Control* candidate = order[static_cast<std::size_t>(position)];
        if (!tabReachable(*candidate)) continue;
        if (candidate->kind() == ControlKind::OptionButton &&
            !tabVisitsOption(static_cast<const OptionButton&>(*candidate), &from)) {
            continue;
        }
        return candidate;
    }
    return nullptr;
}

Control* Application::firstFocusable(const Form& form) const {
    for (Control* control : form.tabOrder()) {
        if (!control->tabStop() || !keyReachable(*control)) continue;
        if (control->kind() == ControlKind::OptionButton &&
            !tabVisitsOption(static_cast<const OptionButton&>(*control), nullptr)) {
            continue;
        }
        return control;
    }
    for (Control* control : form.tabOrder()) {
        if (keyReachable(*control)) return control;
    }
    for (Control* control : form.tabOrder()) {
        if (control->canFocus()) return control;
    }
    return nullptr;
}

void Application::revalidateFocus() {
    if (focused_ == nullptr || focused_->canFocus()) return;
    // The control with the focus was disabled or hidden: the focus moves on by tab order.
    Control* lost = focused_;
    Control* next = nextInTabOrder(*lost, false);
    if (next != nullptr && &next->form() == activeForm_) {
        focusControl(*next, false);
        return;
    }
    focused_ = nullptr;
    backend_.focusChanged(lost, nullptr);
    lost->fireLostFocus();
}

// ---- Input ----------------------------------------------------------------------------------

void Application::keyDown(int keyCode, int shift, std::optional<char> typed) {
    userInput([&] { deliverKeyDown(keyCode, shift, typed); });
}

void Application::deliverKeyDown(int keyCode, int shift, std::optional<char> typed) {
    ++keysInHand_;
    try {
        dispatchKeyDown(keyCode, shift, typed);
    } catch (...) {
        --keysInHand_;
        postedKeys_.clear();
        throw;
    }
    if (--keysInHand_ > 0) return;
    while (!postedKeys_.empty()) {
        const auto [key, state] = postedKeys_.front();
        postedKeys_.pop_front();
        sendKey(key, state);
    }
}

void Application::dispatchKeyDown(int keyCode, int shift, std::optional<char> typed) {
    Form* form = activeForm_;
    if (form == nullptr || !form->eventsLive()) return;
    int key = keyCode;
    int state = shift;
    Control* target = focused_;
    if (target == nullptr) {
        if (form->onKeyDown) form->onKeyDown(key, state);
        if (key == 0) return;
        if (pressAccessKey(*form, nullptr, key, state)) return;
        if (key == kKeyF1 && onHelpKey) onHelpKey();
        if (!typed || !form->isLoaded()) return;
        int ascii = static_cast<unsigned char>(*typed);
        if (form->onKeyPress) form->onKeyPress(ascii);
        return;
    }
    if (form->keyPreview() && form->onKeyDown) {
        form->onKeyDown(key, state);
        if (key == 0) return;
    }
    target->fireKeyDown(key, state);
    if (key == 0 || !target->form().isLoaded()) return;
    // Alt with a letter is the window's before it is the control's own (a list's jump to a row).
    if (pressAccessKey(target->form(), focused_, key, state)) return;
    const bool stillFocused = focused_ == target;
    if (stillFocused && target->defaultKeyDown(key, state)) return;
    if (key == kKeyTab && (state & (kCtrlMask | kAltMask)) == 0) {
        if (stillFocused && target->form().tabWalks()) {
            Control* next = nextInTabOrder(*target, (state & kShiftMask) != 0);
            if (next != nullptr) focusControl(*next, true);
        }
        return;
    }
    if (key == kKeyF1 && onHelpKey) onHelpKey();
    if (!typed) return;

    // The character goes to the control that got the key, even when the KeyDown handler moved
    // the focus on: the classic order that the windows' Enter handling relies on.
    int ascii = static_cast<unsigned char>(*typed);
    Form& targetForm = target->form();
    if (targetForm.keyPreview() && targetForm.onKeyPress) {
        targetForm.onKeyPress(ascii);
        if (ascii == 0) return;
    }
    target->fireKeyPress(ascii);
    if (ascii == 0 || !targetForm.isLoaded()) return;
    target->defaultKeyPress(static_cast<char>(ascii));
}

bool Application::pressAccessKey(Form& form, const Control* from, int keyCode, int shift) {
    if ((shift & kAltMask) == 0 || !form.isLoaded()) return false;
    // The captions are searched in tab order from the focused control on, so that a letter that
    // two captions share reaches each of them in turn.
    const std::vector<Control*> order = form.tabOrder();
    const int count = static_cast<int>(order.size());
    const int start = from != nullptr && &from->form() == &form ? from->tabIndex() : -1;
    for (int step = 1; step <= count; ++step) {
        Control& control = *order[static_cast<std::size_t>((start + step + count) % count)];
        if (!pressesAccessKey(keyCode, shift, accessKeyOf(captionOf(control)))) continue;
        if (control.kind() == ControlKind::Label || control.kind() == ControlKind::Frame) {
            // A label's letter leads to the control after it that the user can reach.
            if (!control.inSight()) continue;
            for (int next = 1; next < count; ++next) {
                Control& field =
                    *order[static_cast<std::size_t>((control.tabIndex() + next) % count)];
                if (field.tabStop() && keyReachable(field)) {
                    focusControl(field, false);
                    return true;
                }
            }
            continue;
        }
        if (!keyReachable(control)) continue;
        deliverClick(control);
        return true;
    }
    return false;
}

void Application::keyUp(int keyCode, int shift) {
    userInput([&] { deliverKeyUp(keyCode, shift); });
}

void Application::deliverKeyUp(int keyCode, int shift) {
    Form* form = activeForm_;
    if (form == nullptr || !form->eventsLive()) return;
    int key = keyCode;
    int state = shift;
    Control* target = focused_;
    if (target == nullptr || form->keyPreview()) {
        if (form->onKeyUp) form->onKeyUp(key, state);
        if (key == 0 || target == nullptr) return;
    }
    target->fireKeyUp(key, state);
}

void Application::sendKey(int keyCode, int shift) {
    keyDown(keyCode, shift, charForKey(keyCode, shift));
    keyUp(keyCode, shift);
}

void Application::postKey(int keyCode, int shift) {
    if (keysInHand_ == 0) {
        sendKey(keyCode, shift);
        return;
    }
    postedKeys_.emplace_back(keyCode, shift);
}

namespace {

// Whether the mouse can reach a control: shown and enabled with its containers, on a shown
// and enabled form.
bool clickable(const Control& control) {
    const Form& form = control.form();
    if (!form.isLoaded() || !form.isShown() || !form.enabled()) return false;
    for (const Control* c = &control; c != nullptr; c = c->container()) {
        if (!c->enabled() || !c->visible()) return false;
    }
    return true;
}

}  // namespace

bool Application::click(Control& control) {
    return userInput([&] { return deliverClick(control); });
}

bool Application::deliverClick(Control& control) {
    if (!clickable(control)) return false;
    if (control.takesFocus()) {
        if (!focusControl(control, false)) return false;
    } else if (activeForm_ != &control.form()) {
        activate(control.form(), nullptr);
    }
    if (control.form().isLoaded()) control.mouseClick();
    return true;
}

bool Application::doubleClick(Control& control) {
    return userInput([&] {
        if (!deliverClick(control)) return false;
        control.fireDblClick();
        return true;
    });
}

bool Application::secondClick(Control& control) {
    return userInput([&] {
        if (!clickable(control)) return false;
        control.fireDblClick();
        return true;
    });
}

bool Application::clickItem(ListBox& list, int row) {
    return userInput([&] { return deliverClickItem(list, row); });
}

bool Application::deliverClickItem(ListBox& list, int row) {
    if (!clickable(list) || !list.items().has(row)) return false;
    if (!focusControl(list, false)) return false;
    list.clickRow(row);
    return true;
}

bool Application::doubleClickItem(ListBox& list, int row) {
    return userInput([&] {
        if (!deliverClickItem(list, row)) return false;
        list.fireDblClick();
        return true;
    });
}

bool Application::clickButton(Toolbar& toolbar, int button) {
    return userInput([&] { return clickable(toolbar) && toolbar.clickButton(button); });
}

bool Application::closeByUser(Form& form) {
    return userInput([&] { return form.unload(kUnloadFromControlMenu); });
}

void Application::runModalLoop(Form& form) {
    modalLoopInputs_.push_back(inputsRunning_);
    try {
        backend_.runModalLoop(form);
    } catch (...) {
        modalLoopInputs_.pop_back();
        throw;
    }
    modalLoopInputs_.pop_back();
}

// ---- Timers ---------------------------------------------------------------------------------

std::vector<Timer*> Application::allTimers() const {
    std::vector<Timer*> timers;
    for (const auto& form : forms_) {
        if (!form->isLoaded()) continue;
        for (Control* control : form->controls()) {
            if (control->kind() == ControlKind::Timer)
                timers.push_back(static_cast<Timer*>(control));
        }
    }
    return timers;
}

std::optional<int64_t> Application::nextTimerDueMs() const {
    std::optional<int64_t> next;
    for (const Timer* timer : allTimers()) {
        const auto due = timer->dueAtMs();
        if (due && (!next || *due < *next)) next = due;
    }
    return next;
}

void Application::fireDueTimers() {
    const int64_t now = clock_.tickMs();
    std::vector<std::pair<int64_t, Timer*>> due;
    for (Timer* timer : allTimers()) {
        const auto at = timer->dueAtMs();
        if (at && *at <= now) due.emplace_back(*at, timer);
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        Timer* timer = entry.second;
        // An earlier timer's handler may have stopped or re-armed this one.
        const auto at = timer->dueAtMs();
        if (at && *at <= now) userInput([timer] { timer->fire(); });
    }
}

void Application::runMends() {
    // Taken out first: a mend that fails is told like the input's error, and what it leaves to
    // mend is not run again, so that a cause still there cannot keep the user in a loop of boxes.
    std::vector<std::function<void()>> mends;
    mends.swap(mends_);
    for (const auto& mend : mends) {
        try {
            mend();
        } catch (...) {
            const std::exception_ptr failed = std::current_exception();
            mends_.clear();
            if (!onEscapedError(failed)) std::rethrow_exception(failed);
        }
    }
    mends_.clear();
}

void Application::doEvents() {
    backend_.doEvents();
    fireDueTimers();
}

void Application::doEventsHoldingInput() {
    backend_.doEventsHoldingInput();
    fireDueTimers();
}

}  // namespace ui
