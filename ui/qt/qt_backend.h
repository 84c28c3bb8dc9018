#pragma once
// The Qt Widgets back-end: every loaded form is a Qt window and every control a widget in it,
// mirroring the model, which stays the truth.
//
//   - A form that is an MDI container is a QMainWindow with a QMdiArea in the middle and its
//     toolbars at the top; its children are QMdiSubWindows in that area (frameless for forms
//     without a border); other forms are top-level windows. Positions and sizes come from the
//     model's twips, 15 to a pixel.
//   - The model's changes reach the widgets at once through the Backend notifications; the rows
//     of lists are rebuilt once the event loop is free again (or by flush()), so that a window
//     filling a list row by row costs one rebuild.
//   - What the user does goes into the model through Application's input calls: every key of
//     every widget goes to Application::keyDown/keyUp with its classic key code, mouse presses
//     go to click/clickItem/secondClick (which move the focus), the close box to closeByUser.
//     No widget edits its own text, moves its own focus or checks its own box: the model does,
//     and its changes come back as notifications.
//   - Timers: one Qt timer waits for Application::nextTimerDueMs() and fires the due ones.
//   - showModal runs a nested event loop until the form is hidden or unloaded.
//   - Qt must not see an exception: what a handler throws while Qt delivers an event is kept,
//     the innermost event loop that this back-end runs is ended, and the exception is thrown on
//     from where the loop was started (showModal, exec(), doEvents).

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/application.h"
#include "ui/backend.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QKeyEvent;
class QMouseEvent;
class QComboBox;
class QListWidget;
class QScrollBar;

namespace ui {
class TextBox;
}  // namespace ui

namespace ui::qt {

class QtBackend : public QObject, public Backend {
  public:
    QtBackend();
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;
    ~QtBackend() override;

    // The application whose forms this back-end shows and to which it delivers input and
    // timer ticks; attached before any form loads, detached before the application goes.
    void attach(Application& app);
    void detach();

    // The window of a loaded form: its top-level widget, or its QMdiSubWindow (null while its
    // main window is not loaded, and for forms not loaded).
    QWidget* window(const Form& form) const;
    // The widget the form's controls sit on (an MDI main window's QMainWindow itself).
    QWidget* surface(const Form& form) const;
    // The client area of an MDI main window.
    QMdiArea* mdiArea(const Form& form) const;
    // The widget showing a control; null for timers and image lists and on unloaded forms.
    QWidget* widget(const Control& control) const;

    // Rebuilds now the list rows still waiting for the event loop.
    void flush();
    // Runs the event loop until the program ends it (QCoreApplication::exit, or an exception
    // from a handler, which is thrown on from here). Returns the exit code.
    int runMainLoop();
    // Throws what a handler threw while Qt delivered an event and nobody has thrown on yet.
    void rethrowPending();

    void formLoaded(Form& form) override;
    void formUnloaded(Form& form) override;
    void formShown(Form& form) override;
    void formHidden(Form& form) override;
    void formChanged(Form& form, Property property) override;
    void controlChanged(Control& control, Property property) override;
    void focusChanged(Control* from, Control* to) override;
    void activeFormChanged(Form* form) override;
    void mousePointerChanged(int pointer) override;
    void timersChanged() override;
    void repaint(Form& form) override;
    void doEvents() override;
    void doEventsHoldingInput() override;
    void runModalLoop(Form& form) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct FormView {
        Form* form = nullptr;
        // The top-level window this back-end owns (also the surface of an MDI child whose
        // main window is not there yet).
        std::unique_ptr<QWidget> owned;
        QPointer<QMainWindow> mainWindow;
        QPointer<QMdiArea> mdiArea;
        QPointer<QMdiSubWindow> subWindow;
        QPointer<QWidget> surface;
    };
    struct ModalLoop {
        Form* form;
        QEventLoop* loop;
    };

    // Building and mirroring (qt_backend.cpp).
    FormView* findView(const Form& form);
    const FormView* findView(const Form& form) const;
    QWidget* topWidget(const FormView& view) const;
    void buildFormWindow(FormView& view);
    void buildControls(FormView& view);
    void placeInMdiArea(FormView& child, FormView& parent);
    void adoptWaitingChildren(FormView& parent);
    void applyWindowFlags(FormView& view);
    void applyFormGeometry(FormView& view);
    void applyFormColors(FormView& view);
    void showWindow(FormView& view);
    void reportClientSize(FormView& view);
    void placeControl(Control& control, QWidget& widget);
    void markRowsStale(Control& control);
    // Shows a property again where Qt changed the widget itself (a toggled box).
    void reshow(Control& control, Property property);
    void forgetForm(const Form& form);
    void scheduleTimers();
    void scheduleFocusCheck();
    void checkFocus();

    // User input (qt_input.cpp).
    void watch(QObject& object, Form& form);
    void watch(QObject& object, Control& control);
    void wireControl(Control& control, QWidget& widget);
    void wireListScrolling(Control& control, QListWidget& view);
    void wireComboChoice(Control& control, QComboBox& combo);
    void wireScrollBar(Control& control, QScrollBar& bar);
    bool keyEvent(QKeyEvent& event);
    bool inputMethodEvent(QObject& watched, QEvent& event);
    bool mouseOnControl(Control& control, QObject& watched, QMouseEvent& event);
    // A left button's press or double click, where on the control.
    struct MouseClick {
        bool press = false;
        bool second = false;
        QPoint at;
    };
    void mouseOnTextBox(TextBox& box, QWidget& shown, const MouseClick& click);
    void mouseOnList(ListBox& list, QWidget& shown, const MouseClick& click);
    bool formWindowEvent(Form& form, QObject& watched, QEvent& event);
    void takeGeometryFromWindow(FormView& view);
    void activateByUser(Form& form);
    // Runs model code for Qt: an exception is kept, and the innermost loop of ours ended.
    template <class F>
    void guarded(F&& action);

    Application* app_ = nullptr;
    std::unordered_map<const Form*, FormView> forms_;
    std::unordered_map<const Control*, QPointer<QWidget>> controls_;
    std::unordered_map<const QObject*, Control*> controlOf_;
    std::unordered_map<const QObject*, Form*> formOf_;
    std::unordered_set<Control*> staleRows_;
    // Windows of unloaded forms waiting for their deferred deletion; the rest go with the
    // back-end, before the QApplication.
    std::vector<QPointer<QWidget>> discarded_;
    QTimer flushTimer_;
    QTimer modelTimer_;
    bool focusCheckPending_ = false;
    // The loops this back-end runs, innermost last; null marks a doEvents inside them.
    std::vector<QEventLoop*> loops_;
    std::vector<ModalLoop> modalLoops_;
    std::exception_ptr pending_;
    // Set while the widgets are being brought to the model, and while a change from the
    // window system is being written into the model, so that neither echoes back.
    int applying_ = 0;
    int reflecting_ = 0;
    bool waitCursor_ = false;
};

template <class F>
void QtBackend::guarded(F&& action) {
    if (app_ == nullptr) return;
    try {
        action();
    } catch (...) {
        if (!pending_) pending_ = std::current_exception();
        if (!loops_.empty() && loops_.back() != nullptr) loops_.back()->exit(1);
    }
}

}  // namespace ui::qt
