/*
 * Plays both the screen and the user for an Application. The driver turns text, clicks and elapsed
 * time into calls on the application, while the back-end receives its callbacks and, when
 * recording is on, keeps them as lines of text. A modal showing runs a script on the caller's
 * stack instead of waiting, so the script has to be queued before the form is shown. Driver and
 * back-end meet in that queue: the driver's whenModal only passes the script on.
 */
#include "ui/headless.h"

#include <stdexcept>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/keyboard_layout.h"
#include "ui/list_box.h"
#include "ui/toolbar.h"

namespace ui {
namespace {

const char* propertyName(Property property) {
    switch (property) {
        case Property::Text:
            return "Text";
        case Property::Caption:
            return "Caption";
        case Property::Tag:
            return "Tag";
        case Property::Enabled:
            return "Enabled";
        case Property::Visible:
            return "Visible";
        case Property::ForeColor:
            return "ForeColor";
        case Property::BackColor:
            return "BackColor";
        case Property::Geometry:
            return "Geometry";
        case Property::TabIndex:
            return "TabIndex";
        case Property::TabStop:
            return "TabStop";
        case Property::Font:
            return "Font";
        case Property::Locked:
            return "Locked";
        case Property::MaxLength:
            return "MaxLength";
        case Property::Selection:
            return "Selection";
        case Property::PasswordChar:
            return "PasswordChar";
        case Property::Alignment:
            return "Alignment";
        case Property::Value:
            return "Value";
        case Property::List:
            return "List";
        case Property::ListIndex:
            return "ListIndex";
        case Property::TopIndex:
            return "TopIndex";
        case Property::Picture:
            return "Picture";
        case Property::Range:
            return "Range";
        case Property::Interval:
            return "Interval";
        case Property::Buttons:
            return "Buttons";
        case Property::Images:
            return "Images";
        case Property::Container:
            return "Container";
        case Property::WindowState:
            return "WindowState";
        case Property::Topmost:
            return "Topmost";
        case Property::ZOrder:
            return "ZOrder";
        case Property::MousePointer:
            return "MousePointer";
        case Property::KeyPreview:
            return "KeyPreview";
        case Property::ToolTipText:
            return "ToolTipText";
    }
    // Reached only by a value without a case above. The switch has no default, so a compiler that
    // checks enum switches can report a missing property.
    return "?";
}

}  // namespace

std::string controlLabel(const Control* control) {
    if (control == nullptr) return {};
    // A negative index marks a control outside any array; 0 is a real element and gives "tryh(0)".
    if (control->index() < 0) return control->name();
    return control->name() + "(" + std::to_string(control->index()) + ")";
}

void HeadlessBackend::whenModal(std::string formName, std::function<void()> script) {
    // Scripts for one name line up, so two queued for the same form serve its first and second
    // showing.
    modalScripts_[std::move(formName)].push_back(std::move(script));
}

int HeadlessBackend::pendingModalScripts() const {
    int count = 0;
    for (const auto& [name, scripts] : modalScripts_) count += static_cast<int>(scripts.size());
    return count;
}

void HeadlessBackend::runModalLoop(Form& form) {
    const auto shown = [&form] { return form.isLoaded() && form.visible(); };
    // A form that is already hidden or unloaded leaves its script in the queue for a later
    // showing.
    if (!shown()) return;
    // Indexing creates an empty queue for an unknown name, so empty() covers both never queued and
    // used up. The reference stays valid even if a script adds other names, since map insertion
    // does not move elements.
    auto& scripts = modalScripts_[form.name()];
    // A queued script takes precedence; anyModal is the fallback.
    if (scripts.empty() && anyModal) {
        note("modal " + form.name());
        anyModal(form);
        if (shown()) {
            throw std::logic_error("headless: modal " + form.name() +
                                   " is still shown after its script");
        }
        return;
    }
    if (scripts.empty()) {
        throw std::logic_error("headless: " + form.name() +
                               " was shown modally but no script was queued for it");
    }
    // Taken out of the queue before it runs, because the script may show the same form modally
    // again or queue more. The nested call then finds the next script, and the function being run
    // is not destroyed under itself.
    const std::function<void()> script = std::move(scripts.front());
    scripts.pop_front();
    note("modal " + form.name());
    script();
    if (shown()) {
        throw std::logic_error("headless: modal " + form.name() +
                               " is still shown after its script");
    }
}

void HeadlessBackend::note(std::string text) {
    if (recording_) notifications_.push_back(std::move(text));
}

void HeadlessBackend::formLoaded(Form& form) {
    note("loaded " + form.name());
}
void HeadlessBackend::formUnloaded(Form& form) {
    note("unloaded " + form.name());
}
void HeadlessBackend::formShown(Form& form) {
    note("shown " + form.name());
}
void HeadlessBackend::formHidden(Form& form) {
    note("hidden " + form.name());
}

void HeadlessBackend::formChanged(Form& form, Property property) {
    note("changed " + form.name() + "." + propertyName(property));
}

void HeadlessBackend::controlChanged(Control& control, Property property) {
    note("changed " + controlLabel(&control) + "." + propertyName(property));
}

void HeadlessBackend::focusChanged(Control* from, Control* to) {
    note("focus " + controlLabel(from) + " -> " + controlLabel(to));
}

void HeadlessBackend::activeFormChanged(Form* form) {
    note("active " + (form != nullptr ? form->name() : std::string()));
}

// Only references are kept, so all three objects must outlive the driver. HeadlessUi ensures this
// by naming HeadlessParts before HeadlessDriver among its bases.
HeadlessDriver::HeadlessDriver(Application& app, platform::FakeClock& clock,
                               HeadlessBackend& backend)
    : app_(app), clock_(clock), backend_(backend) {}

void HeadlessDriver::typeText(std::string_view text) {
    for (const char character : text) {
        const KeyStroke stroke = keyForChar(character);
        app_.keyDown(stroke.keyCode, stroke.shift, character);
        app_.keyUp(stroke.keyCode, stroke.shift);
    }
}

void HeadlessDriver::pressKey(int keyCode, int shift) {
    app_.sendKey(keyCode, shift);
}

bool HeadlessDriver::click(Control& control) {
    return app_.click(control);
}
bool HeadlessDriver::doubleClick(Control& control) {
    return app_.doubleClick(control);
}
bool HeadlessDriver::clickItem(ListBox& list, int row) {
    return app_.clickItem(list, row);
}
bool HeadlessDriver::doubleClickItem(ListBox& list, int row) {
    return app_.doubleClickItem(list, row);
}
bool HeadlessDriver::clickButton(Toolbar& toolbar, int button) {
    return app_.clickButton(toolbar, button);
}
bool HeadlessDriver::close(Form& form) {
    return app_.closeByUser(form);
}

void HeadlessDriver::advanceMs(int64_t milliseconds) {
    // The end point is fixed here, so handlers that move the clock themselves do not lengthen the
    // step.
    const int64_t target = clock_.tickMs() + milliseconds;
    // The next due time is asked for again after each firing, since a handler may start or stop
    // timers. From tick 0 with 250 to pass, timers due at 100 and 200 fire with the clock at those
    // times, and the clock then ends at 250. The loop relies on fireDueTimers() moving the due
    // time on.
    for (auto due = app_.nextTimerDueMs(); due && *due <= target; due = app_.nextTimerDueMs()) {
        // A timer that is already overdue fires at the current time; the clock is not turned back
        // to meet it.
        if (*due > clock_.tickMs()) clock_.advanceMs(*due - clock_.tickMs());
        app_.fireDueTimers();
    }
    // Covers the rest after the last timer, and is skipped if a handler has already taken the
    // clock to the target or past it.
    if (target > clock_.tickMs()) clock_.advanceMs(target - clock_.tickMs());
}

void HeadlessDriver::whenModal(std::string formName, std::function<void()> script) {
    backend_.whenModal(std::move(formName), std::move(script));
}

Control* HeadlessDriver::focused() const {
    return app_.activeControl();
}

std::string HeadlessDriver::focusedName() const {
    return controlLabel(app_.activeControl());
}

}  // namespace ui
