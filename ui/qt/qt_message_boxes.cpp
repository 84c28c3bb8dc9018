#include "ui/qt/qt_message_boxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "platform/text.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

using namespace platform::literals;

namespace {

std::vector<int> answersOf(int32_t buttons) {
    switch (buttons) {
        case kOkCancel:
            return {kAnswerOk, kAnswerCancel};
        case kAbortRetryIgnore:
            return {kAnswerAbort, kAnswerRetry, kAnswerIgnore};
        case kYesNoCancel:
            return {kAnswerYes, kAnswerNo, kAnswerCancel};
        case kYesNo:
            return {kAnswerYes, kAnswerNo};
        case kRetryCancel:
            return {kAnswerRetry, kAnswerCancel};
        default:
            return {kAnswerOk};
    }
}

QMessageBox::Icon iconFor(int32_t icon) {
    switch (icon) {
        case kIconStop:
            return QMessageBox::Critical;
        case kIconQuestion:
            return QMessageBox::Question;
        case kIconExclamation:
            return QMessageBox::Warning;
        case kIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A box belongs above the window the user was working in (even one that stays on top), but not
// to it as a child: the window may be unloaded, and deleted, while the box is up.
void stayWithActiveWindow(QDialog& dialog) {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr) return;
    if (active->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    dialog.winId();
    if (dialog.windowHandle() != nullptr && active->windowHandle() != nullptr) {
        dialog.windowHandle()->setTransientParent(active->windowHandle());
    }
}

// Gives the window that was active when a box opened its activation back when the box has closed
// and nothing else took it: without a window manager (a till's kiosk session) no one else does,
// and the keys would reach no window.
class ActivationReturn {
  public:
    ActivationReturn() : active_(QApplication::activeWindow()) {}
    ~ActivationReturn() {
        if (QApplication::activeWindow() == nullptr && active_ && active_->isVisible()) {
            active_->activateWindow();
        }
    }
    ActivationReturn(const ActivationReturn&) = delete;
    ActivationReturn& operator=(const ActivationReturn&) = delete;

  private:
    QPointer<QWidget> active_;
};

}  // namespace

MessageBoxLayout messageBoxLayout(int32_t style) {
    MessageBoxLayout layout;
    layout.icon = iconFor(iconOf(style));
    layout.answers = answersOf(buttonsOf(style));
    layout.defaultAnswer = defaultAnswer(style);
    for (const int answer : layout.answers) {
        if (answer == kAnswerCancel) layout.escapeAnswer = kAnswerCancel;
    }
    if (layout.answers.size() == 1) layout.escapeAnswer = layout.answers.front();
    layout.topmost = isSystemModal(style);
    return layout;
}

QString buttonCaption(int answer) {
    switch (answer) {
        case kAnswerOk:
            return QStringLiteral("OK");
        case kAnswerCancel:
            return toQString("Peruuta");
        case kAnswerAbort:
            return toQString("Keskeytä"_w);
        case kAnswerRetry:
            return toQString("Yritä uudelleen"_w);
        case kAnswerIgnore:
            return toQString("Ohita");
        case kAnswerYes:
            return toQString("Kyllä"_w);
        case kAnswerNo:
            return toQString("Ei");
        default:
            return QString();
    }
}

int QtMessageBoxes::showNow(const std::string& prompt, int32_t style, const std::string& title) {
    const MessageBoxLayout layout = messageBoxLayout(style);
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(toQString(prompt));
    box.setWindowTitle(toQString(title));
    box.setIcon(layout.icon);
    if (layout.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Buttons of one role keep the order in which they were added, whatever the desktop's
    // habit of ordering Yes and No; with no escape button set and more than one button, Esc
    // and the close box do nothing, as on the classic box.
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const int answer : layout.answers) {
        QPushButton* button = box.addButton(buttonCaption(answer), QMessageBox::ActionRole);
        buttons.emplace_back(button, answer);
        if (answer == layout.defaultAnswer) box.setDefaultButton(button);
        if (layout.escapeAnswer == answer) box.setEscapeButton(button);
    }
    stayWithActiveWindow(box);
    const ActivationReturn activation;
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : buttons) {
        if (button == clicked) return answer;
    }
    // The box closed without a button (the window system ended it): the escape answer, or the
    // default button's.
    return layout.escapeAnswer.value_or(layout.defaultAnswer);
}

std::optional<std::string> QtMessageBoxes::input(const std::string& prompt,
                                                 const std::string& title,
                                                 const std::string& initial) {
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(toQString(prompt));
    dialog.setWindowTitle(toQString(title));
    dialog.setTextValue(toQString(initial));
    dialog.setOkButtonText(buttonCaption(kAnswerOk));
    dialog.setCancelButtonText(buttonCaption(kAnswerCancel));
    stayWithActiveWindow(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return fromQString(dialog.textValue());
}

void QtMessageBoxes::beep() {
    QApplication::beep();
}

}  // namespace ui::qt
