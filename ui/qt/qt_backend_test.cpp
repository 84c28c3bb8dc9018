// A small window shown through the Qt back-end: the user's keys and clicks on the real widgets
// reach the model's events, and the model's changes show in the widgets.

#include "ui/qt/qt_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/metrics.h"
#include "ui/qt/qt_ui.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {
namespace {

using namespace platform::literals;
using testing::ElementsAre;
using Log = std::vector<std::string>;

// A form with one control of each kind the tests need. Its handlers write what happens into a log
// owned by the test, so a test can compare whole sequences of events.
class Sample : public Form {
  public:
    Sample(Application& app, Log& log) : Form(app, "cfsample"), log_(log) {
        // The controls are members and already built when this body runs, so controls() lists them
        // all. watch() must come first: the handler given to Text1.onKeyPress below replaces the
        // one it sets.
        for (Control* control : controls()) watch(*control);
        Timer1.onTimer = [this] { ++ticks; };
        Text1.onKeyPress = [this](int& key) {
            log_.push_back("Text1.KeyPress " + std::to_string(key));
            // Setting the key to 0 swallows the character, after it has been logged.
            if (key == 'x') key = 0;  // the window refuses x
            if (key == 'q') throw std::runtime_error("handler failed");
        };
        onQueryUnload = [this](int& cancel, int mode) {
            // Any value but 0 in `cancel` keeps the form open.
            log_.push_back("QueryUnload " + std::to_string(mode));
            cancel = refuseClose ? 1 : 0;
        };
    }

    // No tab order is set, and the focus tests count on the order here: Text1 has the focus first,
    // and Tab goes from Text2 to List1.
    TextBox Text1{*this, "Text1"};
    TextBox Text2{*this, "Text2"};
    ListBox List1{*this, "List1"};
    CommandButton Command1{*this, "Command1"};
    CheckBox Check1{*this, "Check1"};
    OptionButton Option1{*this, "Option1"};
    Timer Timer1{*this, "Timer1"};
    int ticks = 0;
    bool refuseClose = false;

  protected:
    void design() override {
        setCaption("Näyte"_w);
        // Positions and sizes are in twips, 15 to a pixel: the window is 400 by 300 pixels with
        // its corner at 100, 100.
        move(1500, 1500, 6000, 4500);
        setBorderStyle(kBorderFixedSingle);
        Text1.move(150, 150, 2400, 300);
        Text2.move(150, 600, 2400, 300);
        List1.move(150, 1050, 2400, 1200);
        for (const char* row : {"eka", "toka", "kolmas"}) List1.addItem(row);
        Command1.move(3000, 150, 1500, 450);
        Command1.setCaption("OK");
        Check1.move(3000, 750, 1500, 300);
        Check1.setCaption("Valittu");
        Option1.move(3000, 1200, 1500, 300);
        Option1.setCaption("Kassa");
        // Chosen from the start, so that a test can click an option that is already on.
        Option1.setValue(true);
        // Off by default, so ticks do not disturb tests that are not about timers.
        Timer1.setEnabled(false);
    }

  private:
    void watch(Control& control) {
        // The handlers keep their own copy of the name, since this local is gone when they run.
        const std::string name = control.name();
        control.onGotFocus = [this, name] { log_.push_back(name + ".GotFocus"); };
        control.onLostFocus = [this, name] { log_.push_back(name + ".LostFocus"); };
        control.onClick = [this, name] { log_.push_back(name + ".Click"); };
        control.onDblClick = [this, name] { log_.push_back(name + ".DblClick"); };
        control.onKeyDown = [this, name](int& key, int& shift) {
            log_.push_back(name + ".KeyDown " + std::to_string(key) + "/" + std::to_string(shift));
        };
        control.onKeyUp = [this, name](int& key, int&) {
            log_.push_back(name + ".KeyUp " + std::to_string(key));
        };
        control.onKeyPress = [this, name](int& key) {
            log_.push_back(name + ".KeyPress " + std::to_string(key));
        };
    }
    Log& log_;
};

// Each test gets its own application, back-end and visible form. TearDown runs before the
// destructor, so a leftover exception is looked for while the form and back-end are still there.
class QtBackendTest : public testing::Test {
  protected:
    QtBackendTest() : form(ui.app.form<Sample>(log)) {
        form.show();
        // Showing the form gives Text1 the focus and logs it; clearing here lets each test start
        // from an empty log.
        log.clear();
    }
    ~QtBackendTest() override {
        // The form is unloaded while the back-end still lives, because unloading notifies it. A
        // test may have unloaded the form already.
        form.unload();
        QCoreApplication::processEvents();
    }
    // An exception stored by guarded() and not thrown on would otherwise go unnoticed; here it
    // fails the test.
    void TearDown() override { EXPECT_NO_THROW(ui.backend.rethrowPending()); }

    template <class W>
    W& shown(const Control& control) {
        // The cast gives null both for a missing widget and for one of another class, so a wrong
        // widget type fails with the control's name instead of crashing.
        auto* widget = qobject_cast<W*>(ui.backend.widget(control));
        if (widget == nullptr) throw std::logic_error(control.name() + " has no such widget");
        return *widget;
    }

    // The order of these members matters: the form writes to the log and needs the application, so
    // both are built before it and destroyed after it.
    Log log;
    QtParts ui;
    Sample& form;
};

TEST_F(QtBackendTest, TypingIntoTheLineEditGoesThroughTheModel) {
    auto& edit = shown<QLineEdit>(form.Text1);
    QTest::keyClicks(&edit, "ab");
    // KeyDown and KeyUp carry the code of the key, 65 for the A key whatever the case, while
    // KeyPress carries the character, 97 for a small a.
    EXPECT_THAT(log, ElementsAre("Text1.KeyDown 65/0", "Text1.KeyPress 97", "Text1.KeyUp 65",
                                 "Text1.KeyDown 66/0", "Text1.KeyPress 98", "Text1.KeyUp 66"));
    EXPECT_EQ(form.Text1.text(), "ab");
    EXPECT_EQ(edit.text(), "ab");

    // Qt does not edit by itself: a character the window swallows stays out of the field too.
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(form.Text1.text(), "ab");
    EXPECT_EQ(edit.text(), "ab");

    // One press takes away one letter, in the model and then in the field.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(form.Text1.text(), "a");
    EXPECT_EQ(edit.text(), "a");

    // Built by hand so that the event carries both the key and the text it types.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"));
    QCoreApplication::sendEvent(&edit, &press);
    EXPECT_EQ(form.Text1.text(), "aä"_w);
    EXPECT_EQ(edit.text(), QString::fromUtf8("aä"));

    // A composed character from an input method is typed like a key.
    QInputMethodEvent composed(QString(), {});
    composed.setCommitString(QString::fromUtf8("é"));
    QCoreApplication::sendEvent(&edit, &composed);
    EXPECT_EQ(form.Text1.text(), "aäé"_w);
    // The caret counts characters: three here, though the text takes five bytes in UTF-8.
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST_F(QtBackendTest, KeysReachKeyDownWithTheirClassicCodes) {
    auto& edit = shown<QLineEdit>(form.Text1);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* keyDown;
        const char* keyPress;  // "" when the key types nothing
    };
    // Less and Greater are two keys to Qt but one to the model: both give 226, and only the shift
    // value, 0 or 1, and the typed character tell them apart.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "Text1.KeyDown 13/0", "Text1.KeyPress 13"},
        {Qt::Key_Escape, Qt::NoModifier, "Text1.KeyDown 27/0", "Text1.KeyPress 27"},
        {Qt::Key_Down, Qt::NoModifier, "Text1.KeyDown 40/0", ""},
        {Qt::Key_F1, Qt::NoModifier, "Text1.KeyDown 112/0", ""},
        {Qt::Key_PageUp, Qt::NoModifier, "Text1.KeyDown 33/0", ""},
        {Qt::Key_PageDown, Qt::NoModifier, "Text1.KeyDown 34/0", ""},
        {Qt::Key_Insert, Qt::NoModifier, "Text1.KeyDown 45/0", ""},
        {Qt::Key_Less, Qt::NoModifier, "Text1.KeyDown 226/0", "Text1.KeyPress 60"},
        {Qt::Key_Greater, Qt::ShiftModifier, "Text1.KeyDown 226/1", "Text1.KeyPress 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyDown);
        // The log is shared by all the cases, and a line from an earlier one must not satisfy a
        // later one.
        log.clear();
        QTest::keyClick(&edit, c.key, c.modifiers);
        // (QTest presses Shift itself first: KeyDown 16 comes before the key.)
        EXPECT_THAT(log, testing::Contains(c.keyDown));
        const bool typed = std::find(log.begin(), log.end(), std::string(c.keyPress)) != log.end();
        EXPECT_EQ(typed, c.keyPress[0] != '\0');
    }
}

// No events are processed between a change and its check, so each change has to reach the widget
// inside the setter call itself.
TEST_F(QtBackendTest, ModelChangesShowInTheWidgetsAtOnce) {
    QWidget* window = ui.backend.window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Näyte"));
    form.setCaption("Kassa");
    EXPECT_EQ(window->windowTitle(), "Kassa");

    auto& edit = shown<QLineEdit>(form.Text2);
    form.Text2.setText("Hyvä"_w);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Hyvä"));
    form.Text2.setPasswordChar('#');
    // One sign for each of the four characters of the text.
    EXPECT_EQ(edit.text(), "####");
    form.Text2.setVisible(false);
    EXPECT_FALSE(edit.isVisible());
    form.Text2.setVisible(true);
    EXPECT_TRUE(edit.isVisible());
    form.Text2.move(150, 300, 1500, 300);
    // 150, 300, 1500 and 300 twips divided by 15 give 10, 20, 100 and 20 pixels.
    EXPECT_EQ(edit.geometry(), QRect(10, 20, 100, 20));
    form.Text2.setBackColor(kBlack);
    form.Text2.setForeColor(kWhite);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(Qt::black));
    // The Active group is named outright, so the answer does not depend on whether the test window
    // is active.
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));

    auto& button = shown<QPushButton>(form.Command1);
    form.Command1.setCaption("Tallenna");
    EXPECT_EQ(button.text(), "Tallenna");
    form.Command1.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());

    form.Check1.setValue(kGrayed);
    EXPECT_EQ(shown<QCheckBox>(form.Check1).checkState(), Qt::PartiallyChecked);
}

// Without a control box, a window whose caption is empty has no title bar; a caption brings it.
TEST_F(QtBackendTest, AWindowWithoutControlBoxOrCaptionHasNoTitleBar) {
    form.setControlBox(false);
    form.setCaption("");
    QWidget* window = ui.backend.window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Changing the flags hides a window that is on the screen, so this shows that applyWindowFlags
    // has brought it back.
    EXPECT_TRUE(window->isVisible());
    form.setCaption("Haku");
    window = ui.backend.window(form);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowTitleHint));
    // The caption brings only the title bar; the close button belongs to the control box, which is
    // still off.
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// A focused option shown white on black, as the menu shows its options: the whole button, not
// only its text.
TEST_F(QtBackendTest, OptionsAndBoxesShowTheirBackColour) {
    for (Control* control :
         {static_cast<Control*>(&form.Option1), static_cast<Control*>(&form.Check1)}) {
        control->setBackColor(kBlack);
        control->setForeColor(kWhite);
        QWidget* widget = ui.backend.widget(*control);
        ASSERT_NE(widget, nullptr);
        // The widget is drawn into a picture and the pixel read from that, so nothing covering the
        // window on the screen can affect it.
        const QImage picture = widget->grab().toImage();
        // The far right of the button, beyond its text.
        EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() / 2), QColor(Qt::black))
            << control->name();
    }
}

TEST_F(QtBackendTest, ListRowsFollowTheModelOnceTheEventLoopRuns) {
    auto& list = shown<QListWidget>(form.List1);
    EXPECT_EQ(list.count(), 3);
    // Three rows, one added and one removed, make three again, with the new one last at index 2.
    form.List1.addItem("neljäs"_w);
    form.List1.removeItem(0);
    // Set while the rows are stale, so this is not shown on its own: the rebuild has to choose row
    // 2.
    form.List1.setListIndex(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "toka");
    EXPECT_EQ(list.item(2)->text(), QString::fromUtf8("neljäs"));
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_TRUE(list.item(2)->isSelected());

    // Now the rows are up to date, and the choice shows without waiting for the event loop.
    form.List1.setListIndex(0);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_FALSE(list.item(2)->isSelected());
}

TEST_F(QtBackendTest, TheListScrollsWithTheModelsTopRow) {
    auto& list = shown<QListWidget>(form.List1);
    for (int row = 0; row < 40; ++row) form.List1.addItem("rivi " + std::to_string(row));
    form.List1.setListIndex(30);  // the model scrolls the current row into view
    QCoreApplication::processEvents();
    ASSERT_GT(form.List1.topIndex(), 0);
    // The scroll bar counts rows and not pixels, so its value can be compared directly with the
    // model's top row.
    EXPECT_EQ(list.verticalScrollBar()->value(), form.List1.topIndex());
    // Rows as tall as the model's: the rows it counts in view are the rows shown.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(),
              pixels(textHeightTwips(form.List1.fontSize())));

    // Here the change starts at the widget, as when the user drags the bar, and the model has to
    // follow.
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(form.List1.topIndex(), 0);
}

TEST_F(QtBackendTest, AClickOnTheButtonMovesTheFocusAndFiresClick) {
    QTest::mouseClick(&shown<QPushButton>(form.Command1), Qt::LeftButton);
    // The focus has moved completely before the click is reported, so a Click handler already
    // finds its own control active.
    EXPECT_THAT(log, ElementsAre("Text1.LostFocus", "Command1.GotFocus", "Command1.Click"));
    EXPECT_EQ(ui.app.activeControl(), &form.Command1);

    log.clear();
    form.Command1.setEnabled(false);
    QTest::mouseClick(&shown<QPushButton>(form.Command1), Qt::LeftButton);
    // Only the missing click is checked, since disabling the focused button may move the focus and
    // log that.
    EXPECT_THAT(log, testing::Not(testing::Contains("Command1.Click")));
}

// Alt with a caption's underlined letter, typed on the real widgets, presses the button through
// the model, as on the headless back-end; Qt's own mnemonic does not act beside it.
TEST_F(QtBackendTest, AltWithTheUnderlinedLetterPressesTheButton) {
    form.Command1.setCaption("&Tulosta");
    QCoreApplication::processEvents();
    log.clear();
    QTest::keyClick(&shown<QLineEdit>(form.Text1), Qt::Key_T, Qt::AltModifier);
    // Exactly one click: if Qt's own shortcut acted too, there would be a second.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Command1.Click"), 1);
    EXPECT_EQ(ui.app.activeControl(), &form.Command1);
    // The letter pressed the button and was not typed as well, though Text1 had the focus.
    EXPECT_EQ(form.Text1.text(), "");
}

TEST_F(QtBackendTest, FocusMovesGoThroughTheModelBothWays) {
    auto& first = shown<QLineEdit>(form.Text1);
    auto& second = shown<QLineEdit>(form.Text2);
    QWidget* window = ui.backend.window(form);
    // The window's own focus widget is asked for because it is known even when the window is not
    // active, as can happen in a test run.
    EXPECT_EQ(window->focusWidget(), &first);

    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_THAT(log, ElementsAre("Text1.LostFocus", "Text2.GotFocus", "Text2.Click"));
    EXPECT_EQ(ui.app.activeControl(), &form.Text2);
    EXPECT_EQ(window->focusWidget(), &second);

    log.clear();
    QTest::keyClick(&second, Qt::Key_Tab);
    // The key goes down in one control and up in the next, because the focus moves between the
    // two. Tab gives no KeyPress here.
    EXPECT_THAT(log, ElementsAre("Text2.KeyDown 9/0", "Text2.LostFocus", "List1.GotFocus",
                                 "List1.KeyUp 9"));
    EXPECT_EQ(window->focusWidget(), &shown<QListWidget>(form.List1));

    // The other direction: the model moves the focus and the widget follows at once.
    form.Text1.setFocus();
    EXPECT_EQ(window->focusWidget(), &first);
}

TEST_F(QtBackendTest, ClicksOnListRowsChooseThemAsTheModelSays) {
    auto& list = shown<QListWidget>(form.List1);
    // The point is relative to the viewport, so the clicks are sent there and not to the list
    // itself.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_THAT(log, ElementsAre("Text1.LostFocus", "List1.GotFocus", "List1.Click"));
    EXPECT_EQ(form.List1.listIndex(), 1);
    EXPECT_EQ(list.currentRow(), 1);

    log.clear();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
    // Other events of the double click are left open; what counts is that DblClick comes once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "List1.DblClick"), 1);
}

TEST_F(QtBackendTest, BoxesShowTheModelsValueNotQtsOwnToggle) {
    auto& option = shown<QRadioButton>(form.Option1);
    EXPECT_TRUE(option.isChecked());
    // Qt would clear a non-exclusive radio button on a click; the chosen option stays chosen.
    QTest::mouseClick(&option, Qt::LeftButton);
    EXPECT_THAT(log, testing::Contains("Option1.Click"));
    EXPECT_TRUE(form.Option1.value());
    EXPECT_TRUE(option.isChecked());

    QTest::mouseClick(&shown<QCheckBox>(form.Check1), Qt::LeftButton);
    // A click turns the box once. If Qt and the model each turned it, it would end up unchecked
    // again.
    EXPECT_EQ(form.Check1.value(), kChecked);
    EXPECT_EQ(shown<QCheckBox>(form.Check1).checkState(), Qt::Checked);
}

TEST_F(QtBackendTest, TimersFireThroughTheQtEventLoop) {
    form.Timer1.setInterval(20);
    form.Timer1.setEnabled(true);
    // Two ticks are needed, not one: the Qt timer is single-shot, so the second shows that it was
    // started again after the first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.ticks >= 2; }, 3000));
    form.Timer1.setEnabled(false);
    const int ticks = form.ticks;
    // Three intervals of 20 ms, time enough for a timer still running to tick.
    QTest::qWait(60);
    EXPECT_EQ(form.ticks, ticks);
}

TEST_F(QtBackendTest, TheCloseBoxAsksQueryUnload) {
    QWidget* window = ui.backend.window(form);
    form.refuseClose = true;
    // The event goes straight to the window, so no window manager is needed to press the close
    // box.
    QCloseEvent refused;
    QCoreApplication::sendEvent(window, &refused);
    EXPECT_THAT(log, ElementsAre("QueryUnload 0"));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(window->isVisible());

    form.refuseClose = false;
    QCloseEvent accepted;
    // The form is unloaded while its window is still receiving this very event, which works
    // because forgetForm puts off deleting the window.
    QCoreApplication::sendEvent(window, &accepted);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(ui.backend.window(form), nullptr);
}

TEST_F(QtBackendTest, ShowModalRunsANestedLoopUntilTheFormHides) {
    // The fixture has already shown the form, and this test starts from a hidden one.
    form.hide();
    // Set up beforehand because showModal does not return until the form is hidden; the callback
    // runs inside its nested loop and is what ends it.
    QTimer::singleShot(10, [this] {
        QTest::keyClicks(&shown<QLineEdit>(form.Text1), "k");
        form.hide();
    });
    form.showModal();
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(form.Text1.text(), "k");
}

TEST_F(QtBackendTest, AFormAlreadyOnTheScreenBecomesModalWhenShownModally) {
    QWidget* window = ui.backend.window(form);
    ASSERT_TRUE(window->isVisible());
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(10, [&] {
        // Read while the loop is running, since the form is hidden again straight after. The
        // captured locals are still alive, as showModal has not returned yet.
        modality = window->windowModality();
        form.hide();
    });
    form.showModal();
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST_F(QtBackendTest, WhatAHandlerThrowsComesOutOfShowModal) {
    form.hide();
    // The handler for q throws while Qt delivers the key. guarded() stores the exception and ends
    // the nested loop, and runModalLoop throws it on.
    QTimer::singleShot(10, [this] { QTest::keyClicks(&shown<QLineEdit>(form.Text1), "q"); });
    EXPECT_THROW(form.showModal(), std::runtime_error);
    // The exception ends the loop but does not hide the form.
    EXPECT_TRUE(form.visible());
}

TEST_F(QtBackendTest, WhatATimerHandlerThrowsEndsTheMainLoopAndComesOutOfIt) {
    form.Timer1.onTimer = [] { throw std::runtime_error("the program ends"); };
    form.Timer1.setInterval(10);
    form.Timer1.setEnabled(true);
    // Nothing else here ends the main loop, so its return also shows that the exception stopped
    // it.
    EXPECT_THROW(ui.backend.runMainLoop(), std::runtime_error);
    // Otherwise the timer would go on throwing each time events are processed while the test is
    // cleaned up.
    form.Timer1.setEnabled(false);
}

// A window without a control that takes the focus gets the keys itself.
class Notice : public Form {
  public:
    Notice(Application& app, Log& log) : Form(app, "Kassa") {
        // The log is captured by reference and must outlive the form; the fixture's log does.
        onKeyDown = [&log](int& key, int&) {
            log.push_back("Kassa.KeyDown " + std::to_string(key));
        };
    }
    // A label takes no focus, so the form has no active control and focusChanged gives the focus
    // to its surface.
    Label ohje{*this, "ohje"};
};

TEST_F(QtBackendTest, AFormWithoutFocusableControlsGetsTheKeysItself) {
    Notice& notice = ui.app.form<Notice>(log);
    notice.show();
    log.clear();
    QTest::keyClick(ui.backend.window(notice), Qt::Key_Escape);
    EXPECT_THAT(log, ElementsAre("Kassa.KeyDown 27"));
    // The fixture unloads only its own form, so this one has to be unloaded here.
    notice.unload();
}

TEST_F(QtBackendTest, TheHourglassIsTheApplicationsCursor) {
    ui.app.screen().setMousePointer(kPointerHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.app.screen().setMousePointer(kPointerDefault);
    // No override is left, so the one cursor set was matched by one restore.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace ui::qt
