// The style value of a message box as Qt's box shows it, and a real box answered by its button.

#include "ui/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace ui::qt {
namespace {

// One row of the table: a style value and the layout fields expected of it. Topmost has no column,
// since no row asks for a system modal box.
struct MessageBoxCase {
    int32_t style;
    QMessageBox::Icon icon;
    std::vector<int> answers;
    int defaultAnswer;
    std::optional<int> escapeAnswer;
};

TEST(MessageBoxLayout, FollowsTheStyleValue) {
    // The escape column follows the buttons: the single OK answers itself, a Cancel button answers
    // Cancel, while Abort/Retry/Ignore and Yes/No leave it empty. The last row asks for the third
    // button as default where only two exist, and expects the last one, Cancel.
    const std::vector<MessageBoxCase> cases = {
        {kOkOnly, QMessageBox::NoIcon, {kAnswerOk}, kAnswerOk, kAnswerOk},
        {kOkCancel + kIconQuestion,
         QMessageBox::Question,
         {kAnswerOk, kAnswerCancel},
         kAnswerOk,
         kAnswerCancel},
        {kAbortRetryIgnore + kIconStop,
         QMessageBox::Critical,
         {kAnswerAbort, kAnswerRetry, kAnswerIgnore},
         kAnswerAbort,
         std::nullopt},
        {kYesNoCancel + kIconExclamation + kDefaultButton2,
         QMessageBox::Warning,
         {kAnswerYes, kAnswerNo, kAnswerCancel},
         kAnswerNo,
         kAnswerCancel},
        {kYesNo + kIconInformation + kDefaultButton2,
         QMessageBox::Information,
         {kAnswerYes, kAnswerNo},
         kAnswerNo,
         std::nullopt},
        {kRetryCancel + kDefaultButton3,
         QMessageBox::NoIcon,
         {kAnswerRetry, kAnswerCancel},
         kAnswerCancel,
         kAnswerCancel},
    };
    for (const MessageBoxCase& c : cases) {
        // Tells a failing row by its style number, as the rows share the same expectations.
        SCOPED_TRACE(c.style);
        const MessageBoxLayout layout = messageBoxLayout(c.style);
        EXPECT_EQ(layout.icon, c.icon);
        EXPECT_EQ(layout.answers, c.answers);
        EXPECT_EQ(layout.defaultAnswer, c.defaultAnswer);
        EXPECT_EQ(layout.escapeAnswer, c.escapeAnswer);
        EXPECT_FALSE(layout.topmost);
    }
    EXPECT_TRUE(messageBoxLayout(kYesNo + kSystemModal).topmost);
}

TEST(MessageBoxLayout, ButtonsSpeakFinnish) {
    EXPECT_EQ(buttonCaption(kAnswerYes), QString::fromUtf8("Kyllä"));
    EXPECT_EQ(buttonCaption(kAnswerNo), "Ei");
    EXPECT_EQ(buttonCaption(kAnswerCancel), "Peruuta");
    EXPECT_EQ(buttonCaption(kAnswerAbort), QString::fromUtf8("Keskeytä"));
}

// The buttons of the box that is up, left to right.
std::vector<QPushButton*> buttonsOfTheBox() {
    std::vector<QPushButton*> buttons;
    // The cast gives null both when no modal widget is up and when it is not a message box; the
    // caller then gets an empty list.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return buttons;
    for (QAbstractButton* button : box->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) buttons.push_back(push);
    }
    // The order of buttons() need not be the order on the screen, so the x position decides.
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

TEST(QtMessageBoxes, AnswersWithTheButtonPressedAndIgnoresEscWithoutCancel) {
    QtMessageBoxes boxes;
    std::vector<QString> captions;
    bool stillUpAfterEsc = false;
    // showNow blocks in exec(), so the box has to be worked from inside its event loop: the timer
    // is queued beforehand and fires there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        QTest::keyClick(box, Qt::Key_Escape);
        stillUpAfterEsc = QApplication::activeModalWidget() == box;
        const std::vector<QPushButton*> buttons = buttonsOfTheBox();
        // Copied as text while the box is up, since the buttons are gone with it once showNow
        // returns.
        for (const QPushButton* button : buttons) captions.push_back(button->text());
        if (buttons.size() == 2) {
            // The right one of the two, which showNow maps back to kAnswerNo.
            buttons[1]->click();
        } else {
            box->done(0);  // not the box expected: end it, the checks below fail
        }
    });
    const int answer = boxes.show("Tallennetaanko?", kYesNo + kIconQuestion, "Kassa");
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_TRUE(stillUpAfterEsc);
    EXPECT_EQ(captions, (std::vector<QString>{QString::fromUtf8("Kyllä"), "Ei"}));
}

TEST(QtMessageBoxes, EscAnswersCancel) {
    QtMessageBoxes boxes;
    // Esc presses the button that showNow set as escape button, here Cancel, because the answers
    // of kOkCancel contain kAnswerCancel.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.show("Jatketaanko?", kOkCancel, "Kassa"), kAnswerCancel);
}

}  // namespace
}  // namespace ui::qt
