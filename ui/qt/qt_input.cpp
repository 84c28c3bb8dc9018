// What the user does to the widgets, delivered into the model. No widget acts on its own: keys,
// clicks and the close box go to Application, and the widgets show the model's answer.

#include <QAbstractButton>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>

#include "ui/controls.h"
#include "ui/keyboard_layout.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/key_translation.h"
#include "ui/qt/line_breaks.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {
namespace {

bool isMouseButtonEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// The caret where the user clicked into a text field, as the classic field puts it after the
// focus has arrived.
void placeCaret(TextBox& box, QWidget& shown, const QPoint& at) {
    if (auto* edit = qobject_cast<QLineEdit*>(&shown)) {
        box.setSelStart(edit->cursorPositionAt(at));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&shown)) {
        const int position = edit->cursorForPosition(at).position();
        box.setSelStart(box.passwordChar() == 0 ? textPosition(box.text(), position) : position);
    }
}

int windowStateOf(const QWidget& window) {
    if (window.isMinimized()) return kWindowMinimized;
    if (window.isMaximized()) return kWindowMaximized;
    return kWindowNormal;
}

}  // namespace

void QtBackend::watch(QObject& object, Form& form) {
    object.installEventFilter(this);
    formOf_[&object] = &form;
}

void QtBackend::watch(QObject& object, Control& control) {
    object.installEventFilter(this);
    controlOf_[&object] = &control;
}

void QtBackend::wireListScrolling(Control& control, QListWidget& view) {
    watch(*view.viewport(), control);
    QScrollBar* bar = view.verticalScrollBar();
    // Only the user's scrolling (a drag, the wheel, the arrows of the bar) moves the
    // model's top row; the rebuilding of rows moves the bar too.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, &control, bar](int) {
        if (applying_ != 0) return;
        guarded([&] { static_cast<ListBox&>(control).setTopIndex(bar->sliderPosition()); });
    });
}

void QtBackend::wireComboChoice(Control& control, QComboBox& combo) {
    if (QLineEdit* edit = combo.lineEdit()) watch(*edit, control);
    connect(&combo, &QComboBox::activated, this, [this, &control](int row) {
        auto& model = static_cast<ComboBox&>(control);
        guarded([&] {
            if (model.setFocus() && row >= 0 && row < model.listCount()) {
                model.setListIndex(row);
            }
        });
        reshow(control, Property::Text);
    });
}

void QtBackend::wireScrollBar(Control& control, QScrollBar& bar) {
    connect(&bar, &QAbstractSlider::actionTriggered, this, [this, &control, &bar](int) {
        if (applying_ != 0) return;
        auto& model = static_cast<ScrollBar&>(control);
        const int direction = model.max() >= model.min() ? 1 : -1;
        guarded([&] {
            model.setFocus();
            model.setValue(model.min() + direction * bar.sliderPosition());
        });
        reshow(control, Property::Value);
    });
}

void QtBackend::wireControl(Control& control, QWidget& shown) {
    watch(shown, control);
    switch (control.kind()) {
        case ControlKind::TextBox:
            if (auto* edit = qobject_cast<QPlainTextEdit*>(&shown))
                watch(*edit->viewport(), control);
            break;
        case ControlKind::ListBox:
            wireListScrolling(control, static_cast<QListWidget&>(shown));
            break;
        case ControlKind::ComboBox:
            wireComboChoice(control, static_cast<QComboBox&>(shown));
            break;
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
            connect(&static_cast<QAbstractButton&>(shown), &QAbstractButton::clicked, this,
                    [this, &control] {
                        guarded([&] { app_->click(control); });
                        // Qt has toggled its box already; the model says what it shows.
                        reshow(control, Property::Value);
                    });
            break;
        case ControlKind::ScrollBar:
            wireScrollBar(control, static_cast<QScrollBar&>(shown));
            break;
        case ControlKind::Toolbar:
            connect(&static_cast<QToolBar&>(shown), &QToolBar::actionTriggered, this,
                    [this, &control](QAction* action) {
                        const int number = action->data().toInt();
                        guarded([&] { app_->clickButton(static_cast<Toolbar&>(control), number); });
                    });
            break;
        default:
            break;
    }
}

bool QtBackend::eventFilter(QObject* watched, QEvent* event) {
    if (app_ == nullptr) return false;
    const auto control = controlOf_.find(watched);
    Control* onControl = control == controlOf_.end() ? nullptr : control->second;
    const auto form = formOf_.find(watched);
    Form* onForm = form == formOf_.end() ? nullptr : form->second;
    if (onControl == nullptr && onForm == nullptr) return false;

    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut or mnemonic acts behind the model's back: every key is a key.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(static_cast<QKeyEvent&>(*event));
        case QEvent::InputMethod:
            return inputMethodEvent(*watched, *event);
        case QEvent::FocusIn:
            scheduleFocusCheck();
            return false;
        case QEvent::ContextMenu:
            return onControl != nullptr;
        case QEvent::Show:
            // A list scrolls to the model's top row only once it is on the screen.
            if (onControl != nullptr && onControl->kind() == ControlKind::ListBox &&
                watched == widget(*onControl)) {
                reshow(*onControl, Property::TopIndex);
            }
            return false;
        case QEvent::Wheel:
            // A wheel would change a combo box's row behind the model's back.
            return onControl != nullptr && onControl->kind() == ControlKind::ComboBox;
        default:
            break;
    }
    if (onControl != nullptr) {
        if (isMouseButtonEvent(event->type())) {
            return mouseOnControl(*onControl, *watched, static_cast<QMouseEvent&>(*event));
        }
        return false;
    }
    return formWindowEvent(*onForm, *watched, *event);
}

bool QtBackend::keyEvent(QKeyEvent& event) {
    const std::optional<TranslatedKey> key =
        translateKey(event.key(), event.modifiers(), event.text());
    if (!key) return true;
    if (event.type() == QEvent::KeyPress) {
        guarded([&] { app_->keyDown(key->keyCode, key->shift, key->typed); });
    } else if (!event.isAutoRepeat()) {
        guarded([&] { app_->keyUp(key->keyCode, key->shift); });
    }
    return true;
}

bool QtBackend::inputMethodEvent(QObject& /*watched*/, QEvent& event) {
    // A composed character (a dead key, an input method) comes as text: typed as a packet of
    // characters, each with the key that types it.
    const std::string text = fromQString(static_cast<QInputMethodEvent&>(event).commitString());
    for (const char character : text) {
        const KeyStroke stroke = keyForChar(character);
        guarded([&] {
            app_->keyDown(stroke.keyCode, stroke.shift, character);
            app_->keyUp(stroke.keyCode, stroke.shift);
        });
    }
    return true;
}

void QtBackend::mouseOnTextBox(TextBox& box, QWidget& shown, const MouseClick& click) {
    if (click.press) {
        guarded([&] {
            if (app_->click(box) && box.hasFocus()) placeCaret(box, shown, click.at);
        });
    } else if (click.second) {
        guarded([&] { app_->secondClick(box); });
    }
}

void QtBackend::mouseOnList(ListBox& list, QWidget& shown, const MouseClick& click) {
    const int row = static_cast<QListWidget&>(shown).indexAt(click.at).row();
    const bool onRow = row >= 0 && row < list.listCount();
    if (click.press) {
        guarded([&] {
            if (onRow) {
                app_->clickItem(list, row);
            } else {
                list.setFocus();
            }
        });
    } else if (click.second && onRow) {
        guarded([&] { app_->secondClick(list); });
    }
}

bool QtBackend::mouseOnControl(Control& control, QObject& watched, QMouseEvent& event) {
    const QEvent::Type type = event.type();
    const bool left = event.button() == Qt::LeftButton;
    const bool press = type == QEvent::MouseButtonPress && left;
    const bool second = type == QEvent::MouseButtonDblClick && left;
    const QPoint at = event.position().toPoint();
    QWidget* shown = widget(control);
    if (shown == nullptr) return false;
    switch (control.kind()) {
        case ControlKind::TextBox:
            mouseOnTextBox(static_cast<TextBox&>(control), *shown, {press, second, at});
            // The field's text and selection are the model's: no selecting or pasting by mouse.
            return true;
        case ControlKind::ListBox:
            if (&watched == shown) return false;  // the frame and the scroll bar are Qt's
            mouseOnList(static_cast<ListBox&>(control), *shown, {press, second, at});
            return true;
        case ControlKind::ComboBox:
            if (press) guarded([&] { control.setFocus(); });
            // The edit field's text is the model's; the arrow opens the list as usual.
            return &watched != shown;
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
            return false;  // the button's clicked signal delivers the click
        case ControlKind::OptionButton:
            if (second) {
                guarded([&] { app_->secondClick(control); });
                return true;
            }
            return false;
        case ControlKind::ScrollBar:
            if (press) guarded([&] { control.setFocus(); });
            return false;
        case ControlKind::Toolbar:
            return false;
        default:
            // Labels, frames, pictures and bars: Click and DblClick.
            if (press) {
                guarded([&] { app_->click(control); });
            } else if (second) {
                guarded([&] { app_->secondClick(control); });
            }
            return type != QEvent::MouseMove;
    }
}

bool QtBackend::formWindowEvent(Form& form, QObject& watched, QEvent& event) {
    FormView* view = findView(form);
    if (view == nullptr) return false;
    QWidget* top = topWidget(*view);
    const bool onTop = top != nullptr && &watched == top;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            activateByUser(form);
            return false;
        case QEvent::Close:
            if (!onTop) return false;
            // The close box asks the model, whose QueryUnload may refuse; an unload hides the
            // window through the notifications.
            event.ignore();
            guarded([&] { app_->closeByUser(form); });
            return true;
        case QEvent::Resize:
            if (&watched == view->surface.data() ||
                (view->mdiArea && &watched == view->mdiArea->viewport())) {
                reportClientSize(*view);
            }
            if (onTop && applying_ == 0) takeGeometryFromWindow(*view);
            return false;
        case QEvent::Move:
            if (onTop && applying_ == 0) takeGeometryFromWindow(*view);
            return false;
        case QEvent::WindowStateChange:
            if (onTop && applying_ == 0) {
                const int state = windowStateOf(*top);
                if (state != form.windowState()) {
                    ++reflecting_;
                    guarded([&] { form.setWindowState(state); });
                    --reflecting_;
                }
            }
            return false;
        default:
            return false;
    }
}

void QtBackend::takeGeometryFromWindow(FormView& view) {
    Form& form = *view.form;
    QWidget* top = topWidget(view);
    if (top == nullptr || !top->isVisible() || top->isMinimized()) return;
    QRect outer;
    if (view.subWindow) {
        outer = view.subWindow->geometry();
    } else {
        outer = QRect(top->geometry().topLeft() - clientOffset(form),
                      top->size() + frameAllowance(form));
    }
    // Twips do not survive the trip through whole pixels: only a real move is written back.
    if (outer == pixelRect(form.left(), form.top(), form.width(), form.height())) return;
    ++reflecting_;
    guarded([&] {
        form.move(twips(outer.x()), twips(outer.y()), twips(outer.width()), twips(outer.height()));
    });
    --reflecting_;
    // A Resize handler may have put the window elsewhere itself.
    if (outer != pixelRect(form.left(), form.top(), form.width(), form.height())) {
        applyFormGeometry(view);
    }
}

void QtBackend::activateByUser(Form& form) {
    const Form* active = app_->activeForm();
    if (active == &form) return;
    if (form.isMdiContainer() && active != nullptr && active->mdiParent() == &form) return;
    guarded([&] { form.setFocus(); });
}

}  // namespace ui::qt
