#pragma once
// What a window system back-end is told about the model, so that it can mirror it: the model
// (forms, controls, focus, timers) is the truth, a back-end draws it and feeds the user's input
// back through Application. Notifications come after the change, only for real changes, and not
// while a form is being loaded (formLoaded then announces the whole form at once).

namespace ui {

class Control;
class Form;

// Which property of a control or form changed. Geometry covers Left/Top/Width/Height, Font the
// font name, size and bold, List the items of a list (texts, item data, selection marks),
// Picture the printed contents of a picture box, Range the Min/Max of bars, Buttons the toolbar
// buttons and Images the keys of an image list.
enum class Property {
    Text,
    Caption,
    Tag,
    Enabled,
    Visible,
    ForeColor,
    BackColor,
    Geometry,
    TabIndex,
    TabStop,
    Font,
    Locked,
    MaxLength,
    Selection,
    PasswordChar,
    Alignment,
    Value,
    List,
    ListIndex,
    TopIndex,
    Picture,
    Range,
    Interval,
    Buttons,
    Images,
    Container,
    WindowState,
    Topmost,
    ZOrder,
    MousePointer,
    KeyPreview,
    ToolTipText,
};

class Backend {
  public:
    virtual ~Backend() = default;

    virtual void formLoaded(Form&) {}
    virtual void formUnloaded(Form&) {}
    virtual void formShown(Form&) {}
    virtual void formHidden(Form&) {}
    virtual void formChanged(Form&, Property) {}
    virtual void controlChanged(Control&, Property) {}
    // The control with the keyboard focus; either may be null.
    virtual void focusChanged(Control* /*from*/, Control* /*to*/) {}
    virtual void activeFormChanged(Form* /*form*/) {}
    // The screen's mouse pointer (0 default, 11 hourglass).
    virtual void mousePointerChanged(int /*pointer*/) {}
    // A timer was started, stopped or re-armed: Application::nextTimerDueMs() may have moved.
    virtual void timersChanged() {}
    // A form asks to be drawn again now (the classic Refresh).
    virtual void repaint(Form&) {}
    // Lets the window system handle what it has pending, inside a long run of the program.
    virtual void doEvents() {}
    // The same, leaving the user's input pending.
    virtual void doEventsHoldingInput() {}
    // Runs the nested loop of a modal form: returns once the form is hidden or unloaded.
    virtual void runModalLoop(Form& form) = 0;
};

}  // namespace ui
