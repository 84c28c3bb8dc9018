/*
 * Takes a window through load, show, hide and unload, and keeps its properties and tab order.
 * load() starts from default properties and runs design(); show() loads when needed, fires the
 * first Resize and asks the Application to activate the form. unload() collects consent, and
 * finishUnload() then hides and unloads. Changes reach the back-end through changed(), which is
 * silent while the form is unloaded or in design(). Event handlers may hide or unload the form
 * themselves, so loaded_ is tested again after them.
 */
#include "ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "ui/application.h"
#include "ui/control.h"
#include "ui/metrics.h"

namespace ui {
namespace {

// Non-client measures of the headless model (a back-end may report the real client area).
constexpr int kBorderTwips = 60;    // each side
constexpr int kCaptionTwips = 345;  // title bar

// Restores a flag when leaving the scope, also by an exception.
class FlagGuard {
  public:
    // old_ is read before the body overwrites the flag, so nested guards on one flag each put back
    // the value they found.
    FlagGuard(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    ~FlagGuard() { flag_ = old_; }

  private:
    bool& flag_;
    bool old_;
};

}  // namespace

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

void Form::load() {
    if (loaded_) return;
    // Set before design() and onLoad run, so that a load() of this form from inside them returns
    // at once instead of starting over.
    loaded_ = true;
    {
        // Keeps changed() and fireResize() silent while the design values are set. The guard ends
        // with this block, so the back-end and onLoad already meet a live form.
        FlagGuard designing(designing_, true);
        props_ = Properties{};
        props_.caption = name_;
        for (Control* control : controls_) control->resetProperties();
        // Back to creation order, which undoes any tab index set since the last load; design() may
        // then change it again.
        tabOrder_ = controls_;
        activeControl_ = nullptr;
        shownSinceLoad_ = false;
        modal_ = false;
        try {
            design();
        } catch (...) {
            // A design() that throws leaves the form unloaded, so the next load() starts from the
            // beginning.
            loaded_ = false;
            throw;
        }
    }
    app_.backend().formLoaded(*this);
    app_.timersChanged();
    if (onLoad) onLoad();
}

bool Form::unload(int unloadMode) {
    if (!loaded_) return true;
    int cancel = 0;
    if (onQueryUnload) onQueryUnload(cancel, unloadMode);
    if (cancel != 0) return false;

    // The children of an MDI main window are asked and unloaded before the main window itself.
    std::vector<Form*> children;
    if (props_.mdiContainer) {
        for (Form* form : app_.loadedForms()) {
            if (form->props_.mdiParent == this) children.push_back(form);
        }
    }
    // Every child is asked before any is unloaded, so a refusal here leaves them all loaded.
    // loaded_ is tested because an earlier handler may already have unloaded a child.
    for (Form* child : children) {
        int childCancel = 0;
        if (child->loaded_ && child->onQueryUnload) {
            child->onQueryUnload(childCancel, kUnloadMdiParent);
        }
        if (childCancel != 0) return false;
    }
    // onUnload can still cancel in this round; children already unloaded then stay so, and the
    // main window stays loaded.
    for (Form* child : children) {
        if (!child->finishUnload()) return false;
    }
    return finishUnload();
}

bool Form::finishUnload() {
    if (!loaded_) return true;
    int cancel = 0;
    if (onUnload) onUnload(cancel);
    if (cancel != 0) return false;
    if (!loaded_) return true;  // the handler unloaded the form itself
    const bool wasVisible = props_.visible;
    props_.visible = false;
    // Cleared before the Application is told, so eventsLive() is already false for this form while
    // another one is activated.
    loaded_ = false;
    modal_ = false;
    if (wasVisible) app_.backend().formHidden(*this);
    // true says that the form is being unloaded; hide() passes false.
    app_.formHidden(*this, true);
    activeControl_ = nullptr;
    app_.backend().formUnloaded(*this);
    app_.timersChanged();
    return true;
}

void Form::show() {
    load();
    if (!props_.visible) {
        props_.visible = true;
        app_.backend().formShown(*this);
    }
    // Resize fires on the first show after a load only. The flag is set first, so a handler that
    // calls show() does not fire it again.
    if (!shownSinceLoad_) {
        shownSinceLoad_ = true;
        fireResize();
    }
    // Handlers run above may have unloaded the form. isShown() also holds back an MDI child whose
    // main window is hidden.
    if (props_.activates && loaded_ && isShown() && props_.enabled) app_.activate(*this, nullptr);
}

void Form::showModal() {
    // Must come before the guard: load() clears modal_, so loading from within show() would wipe
    // the flag.
    load();
    FlagGuard modal(modal_, true);
    show();
    // A handler run by show() may already have hidden or unloaded the form, and then there is
    // nothing to wait for.
    if (loaded_ && props_.visible) app_.runModalLoop(*this);
}

void Form::hide() {
    if (!loaded_ || !props_.visible) return;
    props_.visible = false;
    app_.backend().formHidden(*this);
    app_.formHidden(*this, false);
}

bool Form::setFocus() {
    if (!props_.activates || !loaded_ || !isShown() || !props_.enabled) return false;
    app_.activate(*this, nullptr);
    const Form* active = app_.activeForm();
    // An MDI main window hands activation to a child, which counts as success too.
    return active == this || (active != nullptr && active->props_.mdiParent == this);
}

void Form::zOrder() {
    app_.bringToFront(*this);
    changed(Property::ZOrder);
}

void Form::refresh() {
    if (loaded_) app_.backend().repaint(*this);
}

void Form::setCaption(std::string caption) {
    if (caption == props_.caption) return;
    props_.caption = std::move(caption);
    changed(Property::Caption);
}

void Form::setVisible(bool visible) {
    // Loading never shows a form: whoever loads it shows it.
    if (designing_) return;
    if (visible) {
        show();
    } else {
        hide();
    }
}

bool Form::isShown() const {
    if (!props_.visible) return false;
    return props_.mdiParent == nullptr || props_.mdiParent->isShown();
}

void Form::setEnabled(bool enabled) {
    if (enabled == props_.enabled) return;
    props_.enabled = enabled;
    changed(Property::Enabled);
    if (eventsLive()) app_.revalidateFocus();
}

void Form::setTag(std::string tag) {
    if (tag == props_.tag) return;
    props_.tag = std::move(tag);
    changed(Property::Tag);
}

void Form::setBackColor(Color color) {
    if (color == props_.backColor) return;
    props_.backColor = color;
    changed(Property::BackColor);
}

void Form::move(int left, int top, int width, int height) {
    // A change of position alone reaches the back-end but fires no Resize.
    const bool resized = width != props_.width || height != props_.height;
    if (!resized && left == props_.left && top == props_.top) return;
    props_.left = left;
    props_.top = top;
    props_.width = width;
    props_.height = height;
    changed(Property::Geometry);
    if (resized) fireResize();
}

void Form::setWindowState(int state) {
    if (state == props_.windowState) return;
    props_.windowState = state;
    changed(Property::WindowState);
    fireResize();
}

int Form::scaleWidth() const {
    if (props_.measuredClient) return props_.measuredClient->first;
    const int frame = props_.borderStyle == kBorderNone ? 0 : 2 * kBorderTwips;
    return std::max(0, props_.width - frame);
}

int Form::scaleHeight() const {
    if (props_.measuredClient) return props_.measuredClient->second;
    int height = props_.height;
    // A default form 3600 high gives 3600 - (2 * 60 + 345) = 3135, before a menu bar and visible
    // toolbars are taken off.
    if (props_.borderStyle != kBorderNone) height -= 2 * kBorderTwips + kCaptionTwips;
    if (props_.menuBar) height -= kMenuBarTwips;
    for (const Control* control : controls_) {
        if (control->kind() == ControlKind::Toolbar && control->visible()) {
            height -= control->height();
        }
    }
    return std::max(0, height);
}

void Form::setMeasuredClientSize(int width, int height) {
    props_.measuredClient = std::make_pair(width, height);
}

void Form::setKeyPreview(bool preview) {
    if (preview == props_.keyPreview) return;
    props_.keyPreview = preview;
    changed(Property::KeyPreview);
}

void Form::setBorderStyle(int style) {
    props_.borderStyle = style;
}
void Form::setControlBox(bool present) {
    props_.controlBox = present;
}
void Form::setMinButton(bool present) {
    props_.minButton = present;
}
void Form::setMaxButton(bool present) {
    props_.maxButton = present;
}
void Form::setShowInTaskbar(bool shown) {
    props_.showInTaskbar = shown;
}
void Form::setMenuBar(bool present) {
    props_.menuBar = present;
}

void Form::setTopmost(bool topmost) {
    if (topmost == props_.topmost) return;
    props_.topmost = topmost;
    changed(Property::Topmost);
}

void Form::setMdiContainer(bool container) {
    props_.mdiContainer = container;
}

void Form::setMdiParent(Form& parent) {
    // The parent must have been marked as a container first, so its design() has to run before the
    // child's.
    if (!parent.props_.mdiContainer) {
        throw std::invalid_argument(name_ + ": " + parent.name_ + " is not an MDI main window");
    }
    props_.mdiParent = &parent;
}

Control* Form::findControl(std::string_view name, int index) const {
    for (Control* control : controls_) {
        if (control->name() == name && control->index() == index) return control;
    }
    return nullptr;
}

void Form::registerControl(Control& control) {
    controls_.push_back(&control);
    tabOrder_.push_back(&control);
}

int Form::tabIndexOf(const Control& control) const {
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    // A control that is not in the list gets the size of the list, one past the last index.
    return static_cast<int>(found - tabOrder_.begin());
}

void Form::moveInTabOrder(Control& control, int tabIndex) {
    if (tabIndex < 0) {
        throw std::out_of_range(control.name() + ": tab index " + std::to_string(tabIndex));
    }
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    if (found == tabOrder_.end()) return;
    // Taken out before the position is limited. With seven controls six remain, so an index of 99
    // becomes 6, the last place.
    tabOrder_.erase(found);
    const auto position =
        std::min<std::size_t>(static_cast<std::size_t>(tabIndex), tabOrder_.size());
    tabOrder_.insert(tabOrder_.begin() + static_cast<std::ptrdiff_t>(position), &control);
    control.changed(Property::TabIndex);
}

void Form::changed(Property property) {
    if (eventsLive()) app_.backend().formChanged(*this, property);
}

void Form::fireResize() {
    if (eventsLive() && onResize) onResize();
}

}  // namespace ui
