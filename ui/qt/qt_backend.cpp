/*
 * Builds a Qt window for a form when it loads and a widget for each of its controls that has one,
 * then brings them up to date as the model reports changes. The maps forms_ and controls_ lead
 * from model objects to widgets; formLoaded fills them and forgetForm empties them, so a
 * notification about something not loaded finds nothing and returns. Code that writes to the
 * widgets holds an Applying scope meanwhile. New list rows are not shown at once: they wait in
 * staleRows_ for flush(). Running event loops are kept in loops_ and modalLoops_, so that hiding a
 * form or an exception from a handler can end the right one.
 */
#include "ui/qt/qt_backend.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <limits>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/metrics.h"
#include "ui/qt/child_widget.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_style.h"
#include "ui/screen.h"

namespace ui::qt {
namespace {

// Counts a scope in which the widgets are being brought to the model.
class Applying {
  public:
    // A count and not a flag, because scopes nest: formLoaded holds one while applyFormGeometry
    // opens another, and the depth is 0 again only when the outermost ends. The destructor counts
    // down, so an exception leaving the scope cannot leave the depth raised.
    explicit Applying(int& depth) : depth_(depth) { ++depth_; }
    // A copy would count down a second time without having counted up.
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;
    ~Applying() { --depth_; }

  private:
    int& depth_;
};

// Neither minimised nor maximised: only then does the window take the model's geometry.
bool restored(const QWidget& window) {
    return (window.windowState() &
            (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

bool sizable(const Form& form) {
    return form.borderStyle() == kBorderSizable;
}

}  // namespace

QtBackend::QtBackend() {
    // With interval 0 the timer fires once the event loop is free again, after the code that
    // changed the rows has returned.
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, [this] { flush(); });
    modelTimer_.setSingleShot(true);
    modelTimer_.setTimerType(Qt::PreciseTimer);
    connect(&modelTimer_, &QTimer::timeout, this, [this] {
        // Model handlers run here inside a Qt callback, so guarded() keeps what they throw.
        // scheduleTimers() then runs even after an exception; the timer is single-shot and would
        // otherwise stay silent.
        guarded([this] { app_->fireDueTimers(); });
        scheduleTimers();
    });
}

QtBackend::~QtBackend() {
    // Detaching first stops both timers, and with app_ null guarded() runs no more model code
    // while the windows are being destroyed.
    detach();
    // The lookup maps are emptied before the windows go, so that nothing finds a control or form
    // by way of a widget that is being destroyed.
    controlOf_.clear();
    formOf_.clear();
    controls_.clear();
    // MDI children go with their main windows; the rest are deleted with their views.
    forms_.clear();
    // A window that Qt has deleted in the meantime reads as null here, and deleting null does
    // nothing; the others are deleted now instead of waiting for an event loop.
    for (const QPointer<QWidget>& window : discarded_) {
        const std::unique_ptr<QWidget> deletedNow(window.data());
    }
    // Override cursors belong to the whole application, not to this object: one left set would
    // outlive the back-end.
    if (waitCursor_) QGuiApplication::restoreOverrideCursor();
}

void QtBackend::attach(Application& app) {
    app_ = &app;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // This is the whole screen, not the part left free by task bars. At 15 twips to a pixel, a
        // width of 1920 pixels is given to the model as 28800.
        const QRect area = screen->geometry();
        app.screen().setSize(twips(area.width()), twips(area.height()));
    }
    scheduleTimers();
}

void QtBackend::detach() {
    // From here on guarded(), scheduleTimers() and checkFocus() return at once. The widgets and
    // maps stay until the destructor.
    app_ = nullptr;
    modelTimer_.stop();
    flushTimer_.stop();
}

// ---- Views ----------------------------------------------------------------------------------

QtBackend::FormView* QtBackend::findView(const Form& form) {
    // An unordered_map leaves its entries in place when others are added, so the pointer returned
    // stays good until forgetForm erases this form's entry.
    const auto found = forms_.find(&form);
    return found == forms_.end() ? nullptr : &found->second;
}

const QtBackend::FormView* QtBackend::findView(const Form& form) const {
    const auto found = forms_.find(&form);
    return found == forms_.end() ? nullptr : &found->second;
}

QWidget* QtBackend::topWidget(const FormView& view) const {
    // The order matters. An MDI child is shown by its sub-window; one still waiting has a widget
    // in `owned`, but that must not be treated as a window, so the parent is checked before
    // `owned` is returned.
    if (view.subWindow) return view.subWindow;
    if (view.form->mdiParent() != nullptr) return nullptr;  // its main window is not there yet
    return view.owned.get();
}

QWidget* QtBackend::window(const Form& form) const {
    const FormView* view = findView(form);
    return view == nullptr ? nullptr : topWidget(*view);
}

QWidget* QtBackend::surface(const Form& form) const {
    const FormView* view = findView(form);
    return view == nullptr ? nullptr : view->surface.data();
}

QMdiArea* QtBackend::mdiArea(const Form& form) const {
    const FormView* view = findView(form);
    return view == nullptr ? nullptr : view->mdiArea.data();
}

QWidget* QtBackend::widget(const Control& control) const {
    const auto found = controls_.find(&control);
    // The stored QPointer turns null when Qt destroys the widget, so callers get null and not a
    // dangling pointer, even while the entry is still in the map.
    return found == controls_.end() ? nullptr : found->second.data();
}

// ---- Forms ----------------------------------------------------------------------------------

void QtBackend::formLoaded(Form& form) {
    // Loading a form that still has a view discards the old window first; otherwise forms_[&form]
    // would hand back the old view with its old widgets.
    forgetForm(form);
    FormView& view = forms_[&form];
    view.form = &form;
    const Applying applying(applying_);
    // The surface has to exist before the controls that sit on it. The window is not shown here;
    // that waits for formShown.
    buildFormWindow(view);
    buildControls(view);
    applyWindowFlags(view);
    applyFormGeometry(view);
    applyFormColors(view);
    // These go through formChanged, which looks the form up in forms_, so the entry must already
    // be there.
    formChanged(form, Property::Caption);
    formChanged(form, Property::Enabled);
    if (form.isMdiContainer()) adoptWaitingChildren(view);
}

void QtBackend::buildFormWindow(FormView& view) {
    Form& form = *view.form;
    if (form.isMdiContainer()) {
        auto window = std::make_unique<QMainWindow>();
        auto* area = makeChild<QMdiArea>(window.get());
        window->setCentralWidget(area);
        if (form.hasMenuBar()) {
            // The model knows only that the window has a menu bar; a blank title shows it. The
            // bar is as tall as the model counts it: a window placed over a child's controls
            // (a search list over a receipt) is placed by that count.
            window->menuBar()->addMenu(QString(9, QLatin1Char(' ')));
            window->menuBar()->setFixedHeight(pixels(kMenuBarTwips));
        }
        // NoFocus keeps clicks and the Tab key from giving the window the focus. Calls to
        // setFocus() still work, and focusChanged relies on that.
        window->setFocusPolicy(Qt::NoFocus);
        area->setFocusPolicy(Qt::NoFocus);
        view.mainWindow = window.get();
        view.mdiArea = area;
        view.surface = window.get();
        watch(*window, form);
        watch(*area, form);
        // An MDI area is a scroll area, whose mouse events arrive at its viewport, so the viewport
        // has to be watched as well.
        watch(*area->viewport(), form);
        view.owned = std::move(window);
        return;
    }
    auto surface = std::make_unique<QWidget>();
    // A plain widget inside another one paints no background of its own. With this set it is
    // filled with the palette's Window colour, which applyFormColors chooses.
    surface->setAutoFillBackground(true);
    surface->setFocusPolicy(Qt::NoFocus);
    view.surface = surface.get();
    watch(*surface, form);
    view.owned = std::move(surface);
    // If the main window is not loaded yet, the surface stays in view.owned until
    // adoptWaitingChildren takes it.
    if (const Form* parent = form.mdiParent()) {
        FormView* parentView = findView(*parent);
        if (parentView != nullptr && parentView->mdiArea) placeInMdiArea(view, *parentView);
    }
}

void QtBackend::placeInMdiArea(FormView& child, FormView& parent) {
    // Ownership passes to the sub-window and through it to the MDI area. `owned` is empty from
    // here on, so the surface cannot be deleted twice.
    QWidget* surface = child.owned.release();
    QMdiSubWindow* sub = parent.mdiArea->addSubWindow(surface);
    // Qt sets this attribute on sub-windows it creates itself. It is cleared because forgetForm
    // decides when the sub-window goes, not the closing.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setFocusPolicy(Qt::NoFocus);
    // No toolkit's logo in the child's corner.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(blank));
    // The surface is marked as shown so that it appears along with its sub-window, while the
    // sub-window itself stays hidden until showWindow.
    surface->show();
    sub->hide();
    child.subWindow = sub;
    watch(*sub, *child.form);
}

void QtBackend::adoptWaitingChildren(FormView& parent) {
    for (auto& [form, view] : forms_) {
        // Passes over forms that belong elsewhere, those already placed and those with no surface
        // left to place.
        if (form->mdiParent() != parent.form || view.subWindow || !view.owned) continue;
        placeInMdiArea(view, parent);
        // While the child was waiting it had no top widget, so flags and geometry were skipped and
        // the caption reached only the surface; they are applied now to the new sub-window.
        applyWindowFlags(view);
        applyFormGeometry(view);
        formChanged(*view.form, Property::Caption);
        // formShown found no window to show for a child made visible early, so the showing is made
        // up for here.
        if (form->visible()) showWindow(view);
    }
}

void QtBackend::buildControls(FormView& view) {
    Form& form = *view.form;
    // Three passes are needed: a container may come later in the list than a control inside it, so
    // all widgets are made before any is placed, and the properties are shown once each has its
    // final parent.
    for (Control* control : form.controls()) {
        QWidget* created = createControlWidget(*control, view.surface);
        if (created == nullptr) continue;
        controls_[control] = created;
        wireControl(*control, *created);
    }
    for (Control* control : form.controls()) {
        QWidget* shown = widget(*control);
        if (shown == nullptr) continue;
        // The cast on the line below relies on createControlWidget making a QToolBar for this kind
        // of control.
        if (control->kind() == ControlKind::Toolbar && view.mainWindow &&
            control->container() == nullptr) {
            view.mainWindow->addToolBar(Qt::TopToolBarArea, static_cast<QToolBar*>(shown));
        } else {
            placeControl(*control, *shown);
        }
    }
    for (Control* control : form.controls()) {
        if (QWidget* shown = widget(*control)) showAllProperties(*control, *shown);
    }
}

void QtBackend::placeControl(Control& control, QWidget& shown) {
    // A container that has no widget counts as none, and the control then sits directly on the
    // form's surface.
    QWidget* parent = control.container() != nullptr ? widget(*control.container()) : nullptr;
    if (parent == nullptr) parent = surface(control.form());
    if (parent == nullptr || shown.parentWidget() == parent) return;
    shown.setParent(parent);
    // setParent moves a widget to the corner of its new parent and hides it, so place and
    // visibility have to be shown again.
    showProperty(control, shown, Property::Geometry);
    showProperty(control, shown, Property::Visible);
}

void QtBackend::applyWindowFlags(FormView& view) {
    const Form& form = *view.form;
    Qt::WindowFlags flags;
    if (untitled(form)) {
        flags = Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off Qt's default title bar buttons, leaving those named here.
        // The minimise and maximise buttons depend on the control box: without it neither appears,
        // whatever minButton() and maxButton() say.
        flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (form.controlBox()) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (form.minButton()) flags |= Qt::WindowMinimizeButtonHint;
            if (form.maxButton()) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (form.topmost()) flags |= Qt::WindowStaysOnTopHint;
    if (!form.activates()) flags |= Qt::WindowDoesNotAcceptFocus;
    // A tool window gets no button of its own in the task bar.
    const Qt::WindowFlags kind = form.showInTaskbar() ? Qt::Window : Qt::Tool;
    QWidget* top = topWidget(view);
    if (top == nullptr) return;
    // Changing the flags of a shown window hides it.
    const bool wasVisible = top->isVisible();
    if (view.subWindow) {
        view.subWindow->setWindowFlags(flags);
    } else {
        top->setWindowFlags(kind | flags);
    }
    top->setAttribute(Qt::WA_ShowWithoutActivating, !form.activates());
    // showWindow brings the window back in the state the model holds: minimised, maximised or
    // normal.
    if (wasVisible) showWindow(view);
}

void QtBackend::applyFormGeometry(FormView& view) {
    const Form& form = *view.form;
    // The model's rectangle includes the frame. A form at 1500, 1500 sized 6000 by 4500 twips
    // gives a rectangle at 100, 100 of 400 by 300 pixels.
    const QRect outer = pixelRect(form.left(), form.top(), form.width(), form.height());
    const Applying applying(applying_);
    if (view.subWindow) {
        // A sub-window draws its frame inside its own widget, so it takes the outer rectangle as
        // it is. A top-level window's size in Qt leaves the frame out, hence the allowance taken
        // off below.
        if (restored(*view.subWindow)) view.subWindow->setGeometry(outer);
    } else if (QWidget* top = topWidget(view)) {
        const QSize allowance = frameAllowance(form);
        // A form smaller than its own frame gives an inside of 0, never a negative size.
        const QSize inside(std::max(0, outer.width() - allowance.width()),
                           std::max(0, outer.height() - allowance.height()));
        if (restored(*top)) {
            if (sizable(form)) {
                // Lifts any limits an earlier setFixedSize left. The limits must be right before
                // setGeometry, which keeps the size within them.
                top->setMinimumSize(0, 0);
                top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                top->setFixedSize(inside);
            }
            // The inside's place, not the frame's: the frame is the window manager's, if any.
            top->setGeometry(QRect(outer.topLeft() + clientOffset(form), inside));
        }
    }
    reportClientSize(view);
}

void QtBackend::applyFormColors(FormView& view) {
    const QColor back = toQColor(view.form->backColor());
    // The MDI area paints its own background and would cover a colour set on the main window.
    if (view.mdiArea) {
        view.mdiArea->setBackground(back);
        return;
    }
    if (!view.surface) return;
    QPalette palette = view.surface->palette();
    palette.setColor(QPalette::Window, back);
    view.surface->setPalette(palette);
}

void QtBackend::showWindow(FormView& view) {
    const Form& form = *view.form;
    if (view.subWindow) {
        switch (form.windowState()) {
            case kWindowMinimized:
                view.subWindow->showMinimized();
                break;
            case kWindowMaximized:
                view.subWindow->showMaximized();
                break;
            default:
                view.subWindow->showNormal();
                break;
        }
        // Sub-windows overlap inside the one area, so the one just shown is put on top.
        view.subWindow->raise();
        return;
    }
    QWidget* top = topWidget(view);
    if (top == nullptr) return;
    // Qt heeds a change of modality only while the window is hidden, so a visible window keeps
    // what it has; runModalLoop hides one first for that reason.
    if (!top->isVisible()) {
        top->setWindowModality(form.isModal() ? Qt::ApplicationModal : Qt::NonModal);
    }
    switch (form.windowState()) {
        case kWindowMinimized:
            top->showMinimized();
            break;
        case kWindowMaximized:
            top->showMaximized();
            break;
        default:
            top->showNormal();
            break;
    }
}

void QtBackend::reportClientSize(FormView& view) {
    Form& form = *view.form;
    if (view.mdiArea) {
        // A hidden window's layout waits for its showing: lay it out now, so that the model
        // knows its client area before the window is first shown.
        if (QLayout* layout = view.mainWindow ? view.mainWindow->layout() : nullptr) {
            layout->invalidate();
            layout->activate();
        }
        // The viewport follows the area only once the area is shown; the area's inside is
        // what it will be.
        const QSize inside = view.mdiArea->contentsRect().size();
        form.setMeasuredClientSize(twips(inside.width()), twips(inside.height()));
        return;
    }
    // A child still waiting for its main window has no real size yet, so nothing is reported for
    // it.
    if (!view.surface || topWidget(view) == nullptr) return;
    if (view.subWindow && view.subWindow->layout()) {
        view.subWindow->layout()->invalidate();
        view.subWindow->layout()->activate();
    }
    const QSize inside = view.surface->size();
    // Toolbars on an ordinary form stand in its client area; the model leaves them out.
    int height = twips(inside.height());
    // The heights are in twips: an inside of 280 pixels is 4200, and a visible toolbar of 420
    // leaves 3780. Toolbars taller than the inside leave 0, not less.
    for (const Control* control : form.controls()) {
        if (control->kind() == ControlKind::Toolbar && control->visible()) {
            height -= control->height();
        }
    }
    form.setMeasuredClientSize(twips(inside.width()), std::max(0, height));
}

void QtBackend::forgetForm(const Form& form) {
    const auto found = forms_.find(&form);
    if (found == forms_.end()) return;
    // The view is moved out before its entry is erased, since the widgets in it are still needed
    // below. References to the old entry are dead from here on.
    FormView view = std::move(found->second);
    forms_.erase(found);
    for (Control* control : form.controls()) {
        controls_.erase(control);
        // A rebuild still waiting for this control is dropped, so flush() never meets a control of
        // an unloaded form.
        staleRows_.erase(control);
    }
    // Several Qt objects can lead to the same control, so entries are found by their value. This
    // asks each control for its form, so the controls must still be alive when forgetForm is
    // called.
    std::erase_if(controlOf_,
                  [&form](const auto& entry) { return &entry.second->form() == &form; });
    std::erase_if(formOf_, [&form](const auto& entry) { return entry.second == &form; });
    // Drops windows Qt has already deleted, so the list does not grow with each form unloaded.
    std::erase_if(discarded_, [](const QPointer<QWidget>& window) { return window.isNull(); });
    // The widgets may be in the middle of delivering the event that unloaded the form: they
    // go once the event loop is back.
    QWidget* discarded = view.subWindow ? view.subWindow.data() : view.owned.release();
    // Null for a child whose main window has already been destroyed and has taken the sub-window
    // with it.
    if (discarded != nullptr) {
        discarded->hide();
        discarded->deleteLater();
        discarded_.emplace_back(discarded);
    }
}

void QtBackend::formUnloaded(Form& form) {
    // The form may belong to an outer modal loop while another runs inside it. exit() only marks
    // the loop; it returns once the loops nested in it have ended.
    for (const ModalLoop& modal : modalLoops_) {
        if (modal.form == &form) modal.loop->exit(0);
    }
    const Applying applying(applying_);
    forgetForm(form);
}

void QtBackend::formShown(Form& form) {
    FormView* view = findView(form);
    if (view == nullptr) return;
    const Applying applying(applying_);
    // The window is shown before its client area is measured, since showing it may change its
    // size, as when it is maximised.
    showWindow(*view);
    reportClientSize(*view);
}

void QtBackend::formHidden(Form& form) {
    // Hiding is what ends showModal, so the loops are ended before looking for a view: a form
    // without one must still let its caller go on.
    for (const ModalLoop& modal : modalLoops_) {
        if (modal.form == &form) modal.loop->exit(0);
    }
    FormView* view = findView(form);
    if (view == nullptr) return;
    const Applying applying(applying_);
    if (QWidget* top = topWidget(*view)) top->hide();
}

void QtBackend::formChanged(Form& form, Property property) {
    FormView* view = findView(form);
    if (view == nullptr) return;
    QWidget* top = topWidget(*view);
    const Applying applying(applying_);
    switch (property) {
        case Property::Caption: {
            const QString caption = toQString(form.caption());
            // For an ordinary form both names are the same widget. A placed MDI child has two, the
            // sub-window and the surface inside it, and a waiting one has only the surface.
            if (top != nullptr) top->setWindowTitle(caption);
            if (view->surface) view->surface->setWindowTitle(caption);
            // A caption given to or taken from a window without a control box adds or removes
            // its title bar.
            if (!form.controlBox() && form.borderStyle() != kBorderNone) {
                applyWindowFlags(*view);
                applyFormGeometry(*view);
            }
            break;
        }
        case Property::Enabled:
            // Disabling the surface disables the controls on it too.
            if (view->surface) view->surface->setEnabled(form.enabled());
            break;
        case Property::BackColor:
            applyFormColors(*view);
            break;
        case Property::Geometry:
            // While reflecting_ is raised the new geometry has just come from the window, and
            // writing it back would disturb a move or resize still going on.
            if (reflecting_ == 0) applyFormGeometry(*view);
            break;
        case Property::WindowState:
            // A hidden window needs nothing now: showWindow reads the state from the model when
            // the form is shown.
            if (reflecting_ == 0 && top != nullptr && top->isVisible()) showWindow(*view);
            break;
        case Property::Topmost:
            applyWindowFlags(*view);
            break;
        case Property::ZOrder:
            if (top != nullptr) top->raise();
            break;
        default:
            break;
    }
}

// ---- Controls -------------------------------------------------------------------------------

void QtBackend::controlChanged(Control& control, Property property) {
    QWidget* shown = widget(control);
    if (shown == nullptr) return;
    const Applying applying(applying_);
    switch (property) {
        case Property::Container:
            // placeControl shows the geometry and visibility again itself, so nothing is left to
            // do here.
            placeControl(control, *shown);
            return;
        case Property::List:
            markRowsStale(control);
            return;
        case Property::ZOrder:
            shown->raise();
            return;
        // Until the rebuild the widget holds the old rows, so an index could name a row that is
        // not there: with three rows shown and a fourth just added, index 3 finds nothing.
        case Property::ListIndex:
        case Property::TopIndex:
        case Property::Text:
        case Property::Selection:
            // The rebuild of the rows shows the current row too.
            if (staleRows_.count(&control) != 0) return;
            break;
        default:
            break;
    }
    showProperty(control, *shown, property);
    // A toolbar takes its height from the client area, so the model has to be told the new size.
    if (control.kind() == ControlKind::Toolbar &&
        (property == Property::Visible || property == Property::Geometry)) {
        if (FormView* view = findView(control.form())) reportClientSize(*view);
    }
}

void QtBackend::reshow(Control& control, Property property) {
    QWidget* shown = widget(control);
    if (shown == nullptr) return;
    const Applying applying(applying_);
    showProperty(control, *shown, property);
}

void QtBackend::markRowsStale(Control& control) {
    // The set holds each control once, so forty addItem calls in a row leave one entry, one timer
    // start and one rebuild.
    staleRows_.insert(&control);
    if (!flushTimer_.isActive()) flushTimer_.start();
}

void QtBackend::flush() {
    // The set is emptied before the rebuilding, so a control marked stale during it is kept for
    // the next flush. A moved-from container has no promised contents, hence the clear().
    const std::unordered_set<Control*> stale = std::move(staleRows_);
    staleRows_.clear();
    const Applying applying(applying_);
    for (Control* control : stale) {
        if (QWidget* shown = widget(*control)) showProperty(*control, *shown, Property::List);
    }
}

// ---- Focus and activation -------------------------------------------------------------------

void QtBackend::focusChanged(Control* /*from*/, Control* to) {
    const Applying applying(applying_);
    if (to != nullptr) {
        if (QWidget* target = widget(*to)) target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing has the focus: the active form's window takes the keys, for the form's handlers.
    if (app_ != nullptr && app_->activeForm() != nullptr) {
        if (QWidget* target = surface(*app_->activeForm())) target->setFocus(Qt::OtherFocusReason);
    }
}

void QtBackend::activeFormChanged(Form* form) {
    if (form == nullptr) return;
    FormView* view = findView(*form);
    if (view == nullptr) return;
    const Applying applying(applying_);
    if (view->subWindow) {
        // A hidden sub-window is not made active in the area, but its main window is still brought
        // forward below.
        if (QMdiArea* area = view->subWindow->mdiArea(); area && !view->subWindow->isHidden()) {
            area->setActiveSubWindow(view->subWindow);
        }
        QWidget* main = view->subWindow->window();
        if (main != nullptr && main->isVisible()) main->activateWindow();
        return;
    }
    QWidget* top = topWidget(*view);
    if (top != nullptr && top->isVisible()) {
        top->raise();
        top->activateWindow();
    }
}

void QtBackend::scheduleFocusCheck() {
    // Many focus events may arrive together, and one check after them is enough. The flag is
    // lowered before checkFocus(), so that events the check itself causes can ask for another.
    if (focusCheckPending_) return;
    focusCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
        focusCheckPending_ = false;
        checkFocus();
    });
}

void QtBackend::checkFocus() {
    if (app_ == nullptr) return;
    QWidget* target = nullptr;
    // A control without a widget leaves the target null and ends the check; the form's surface is
    // tried only when no control is active.
    if (const Control* control = app_->activeControl()) {
        target = widget(*control);
    } else if (const Form* form = app_->activeForm()) {
        target = surface(*form);
    }
    QWidget* current = QApplication::focusWidget();
    // Focus on a widget inside the target, such as the edit field of a combo box, already counts
    // as right.
    if (target == nullptr || current == nullptr || current == target ||
        target->isAncestorOf(current)) {
        return;
    }
    // Only where Qt moved the focus among this back-end's own widgets: a message box or an
    // open drop-down list keeps it.
    if (controlOf_.count(current) == 0 && formOf_.count(current) == 0) return;
    if (current->window() != target->window()) return;
    const Applying applying(applying_);
    target->setFocus(Qt::OtherFocusReason);
}

// ---- Pointer, timers, loops -----------------------------------------------------------------

void QtBackend::mousePointerChanged(int pointer) {
    const bool wait = pointer == kPointerHourglass;
    // Override cursors form a stack, so each one set needs exactly one restore. Asking for the
    // hourglass twice sets it once, and changes between other pointers do nothing.
    if (wait == waitCursor_) return;
    waitCursor_ = wait;
    if (wait) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtBackend::timersChanged() {
    scheduleTimers();
}

void QtBackend::scheduleTimers() {
    if (app_ == nullptr) return;
    // One single-shot timer serves all model timers by waiting for the earliest, so this must run
    // again after each firing and each change.
    const std::optional<int64_t> due = app_->nextTimerDueMs();
    if (!due) {
        modelTimer_.stop();
        return;
    }
    // An overdue timer gives 0 and not a negative wait: due at 1250 with the clock at 1230 waits
    // 20 ms, due at 1200 waits 0. The upper bound keeps the value within the int that QTimer
    // takes.
    const int64_t wait =
        std::clamp<int64_t>(*due - app_->clock().tickMs(), 0, std::numeric_limits<int>::max());
    modelTimer_.start(static_cast<int>(wait));
}

void QtBackend::repaint(Form& form) {
    // Rows still waiting are rebuilt first; the event loop may not run before the caller goes on,
    // and the picture would show the old list.
    flush();
    if (QWidget* top = window(form); top != nullptr && top->isVisible()) top->repaint();
}

void QtBackend::doEvents() {
    // The null entry keeps guarded() from ending the loop outside: an exception is only stored,
    // and rethrowPending() throws it to the caller of doEvents once the entry is gone.
    loops_.push_back(nullptr);
    QCoreApplication::processEvents();
    loops_.pop_back();
    rethrowPending();
}

void QtBackend::doEventsHoldingInput() {
    loops_.push_back(nullptr);
    // Keys and clicks are not lost: Qt keeps them queued until events are next processed without
    // this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    loops_.pop_back();
    rethrowPending();
}

void QtBackend::runModalLoop(Form& form) {
    // A form hidden or unloaded before this point would have nothing left to end the loop, and the
    // caller would wait for ever.
    if (!form.isLoaded() || !form.visible()) return;
    if (FormView* view = findView(form)) {
        // A form that made itself visible in its Load is on the screen without Qt's modality:
        // Qt sets that only while a window is hidden.
        QWidget* top = topWidget(*view);
        if (top != nullptr && !view->subWindow && top->windowModality() != Qt::ApplicationModal) {
            const Applying applying(applying_);
            top->hide();
            showWindow(*view);
            // Hiding the window took away its activation and focus, so both are set again from
            // what the model says.
            activeFormChanged(app_ != nullptr ? app_->activeForm() : nullptr);
            focusChanged(nullptr, app_ != nullptr ? app_->activeControl() : nullptr);
        }
    }
    QEventLoop loop;
    // The loop is entered twice: under its form, so that formHidden and formUnloaded can end it,
    // and in loops_, so that guarded() can. Both point into this stack frame and must be removed
    // before it is left.
    modalLoops_.push_back(ModalLoop{&form, &loop});
    loops_.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    loops_.pop_back();
    modalLoops_.pop_back();
    // This comes after the removals, so the lists are already right when an exception leaves from
    // here.
    rethrowPending();
}

int QtBackend::runMainLoop() {
    QEventLoop loop;
    loops_.push_back(&loop);
    const int code = loop.exec();
    loops_.pop_back();
    // guarded() ends the loop with code 1, but that code is not returned: the stored exception is
    // thrown first.
    rethrowPending();
    return code;
}

void QtBackend::rethrowPending() {
    if (!pending_) return;
    // The member is cleared before the throw, so the same exception comes out only once.
    const std::exception_ptr pending = std::exchange(pending_, nullptr);
    std::rethrow_exception(pending);
}

}  // namespace ui::qt
