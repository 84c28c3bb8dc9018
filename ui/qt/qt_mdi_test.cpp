// The main window with its toolbar and an MDI child, and pictures of them.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/qt/qt_ui.h"
#include "ui/qt/screenshot.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {
namespace {

using namespace platform::literals;

// Tests an MDI main window, its toolbar and one borderless child by comparing the form model with
// the real Qt widgets. Two small forms supply the layout, and the fixture creates the main form
// first because the child looks it up while it is being designed. The tests push changes both
// ways: a call on a form must show in its widget, and a resize or click on the widget must come
// back as form properties or handler calls. Form measures are twips and widget measures pixels, 15
// twips to the pixel here.
class MainWindow : public Form {
  public:
    explicit MainWindow(Application& app) : Form(app, "MF") {
        Toolbar1.onButtonClick = [this](int button) { clicked.push_back(button); };
        onResize = [this] { ++resizes; };
    }
    Toolbar Toolbar1{*this, "Toolbar1"};
    std::vector<int> clicked;
    int resizes = 0;

  protected:
    void design() override {
        setCaption("Kassa");
        setMdiContainer(true);
        setMenuBar(true);
        // These sizes are not whole pixels: 11950 / 15 is 796 2/3. The tests therefore compare the
        // client area with measured widgets rather than with these numbers.
        move(0, 0, 11950, 8710);
        Toolbar1.addButton("Kassa", "Kassamyynti", "sale");
        // The separator takes a number of its own, so the Sulje button after it is number 3.
        Toolbar1.addSeparator();
        Toolbar1.addButton("Sulje", "Sulje Kassa", "close");
    }
};

class MenuWindow : public Form {
  public:
    explicit MenuWindow(Application& app) : Form(app, "vbmenu") {}
    PictureBox picmenu{*this, "picmenu"};
    Label versio{*this, "versio"};

  protected:
    void design() override {
        // The pointer is dereferenced unchecked, so a MainWindow object must exist by now. It need
        // not be loaded: one test designs this form after unloading the main one.
        setMdiParent(*app().existingForm<MainWindow>());
        setBorderStyle(kBorderNone);
        setControlBox(false);
        move(75, 90, 11835, 8025);
        picmenu.move(0, 0, 11835, 8025);
        picmenu.setFontName("Courier New");
        picmenu.setFontSize(9.75);
        versio.setContainer(picmenu);
        versio.move(300, 6000, 1500, 255);
        versio.setCaption("Versio 1.0");
    }
};

class MdiTest : public testing::Test {
  protected:
    MdiTest() : main(ui.app.form<MainWindow>()) {}
    // The forms go while the backend and application in ui still exist, and events still queued
    // are delivered before ui is destroyed.
    ~MdiTest() override {
        main.unload();
        QCoreApplication::processEvents();
    }
    // GoogleTest runs this before the destructor, so an exception still pending from an event
    // handler fails the test that caused it.
    void TearDown() override { EXPECT_NO_THROW(ui.backend.rethrowPending()); }

    // Must stay declared before main, whose initialiser takes the form from ui.app.
    QtParts ui;
    MainWindow& main;
};

TEST_F(MdiTest, TheMainWindowHoldsItsChildrenInItsMdiArea) {
    main.show();
    MenuWindow& menu = ui.app.form<MenuWindow>();
    menu.show();
    auto* window = qobject_cast<QMainWindow*>(ui.backend.window(main));
    ASSERT_NE(window, nullptr);
    QMdiArea* area = ui.backend.mdiArea(main);
    ASSERT_NE(area, nullptr);
    auto* child = qobject_cast<QMdiSubWindow*>(ui.backend.window(menu));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(area->subWindowList().contains(child));
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(child->windowFlags().testFlag(Qt::FramelessWindowHint));
    // From the child's design: 75 / 15 = 5, 90 / 15 = 6, 11835 / 15 = 789 and 8025 / 15 = 535.
    // With no border, nothing is added to the size.
    EXPECT_EQ(child->geometry(), QRect(5, 6, 789, 535));
    // The picture fills the child; the label sits in the picture.
    EXPECT_EQ(ui.backend.widget(menu.versio)->parentWidget(), ui.backend.widget(menu.picmenu));
    // The client area the module windows are laid out in is the real one.
    EXPECT_EQ(main.scaleHeight(), twips(area->viewport()->height()));
    EXPECT_EQ(main.scaleWidth(), twips(area->viewport()->width()));
}

// A window placed over a child's controls is placed from the main window's corner, by the
// model's count of what stands above the client area: border 4, caption 23, menu bar 20 and
// toolbar 40 pixels. The bars are that tall on the screen, and the toolbar's buttons show whole.
TEST_F(MdiTest, TheMenuBarAndTheToolbarAreAsTallAsTheModelCountsThem) {
    main.show();
    MenuWindow& menu = ui.app.form<MenuWindow>();
    menu.show();
    QWidget* window = ui.backend.window(main);
    auto* child = qobject_cast<QMdiSubWindow*>(ui.backend.window(menu));
    ASSERT_NE(child, nullptr);
    const QPoint corner(pixels(main.left()), pixels(main.top()));
    // Measured anew at each call, while corner is taken once. That holds because the later move
    // leaves the main window at 0, 0.
    const auto childCorner = [&] { return child->mapToGlobal(QPoint(0, 0)) - corner; };
    // The child at 75, 90 twips in the client area: 5, 6 pixels.
    EXPECT_EQ(childCorner(), QPoint(4 + 5, 4 + 23 + 20 + 40 + 6));
    // A widget's height leaves out the window frame and caption, so only the menu bar and toolbar
    // are subtracted.
    EXPECT_EQ(main.scaleHeight(), twips(window->height() - 20 - 40));

    auto* toolbar = qobject_cast<QToolBar*>(ui.backend.widget(main.Toolbar1));
    ASSERT_NE(toolbar, nullptr);
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) continue;
        QWidget* button = toolbar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_GE(button->height(), button->sizeHint().height()) << action->text().toStdString();
        EXPECT_TRUE(toolbar->rect().contains(button->geometry())) << action->text().toStdString();
    }

    // So also after the window is resized, and without the toolbar.
    main.move(0, 0, 10500, 8000);
    EXPECT_EQ(childCorner(), QPoint(4 + 5, 4 + 23 + 20 + 40 + 6));
    main.Toolbar1.setVisible(false);
    // Without the toolbar the child moves up by its 40 pixels, from 93 to 53.
    EXPECT_EQ(childCorner(), QPoint(4 + 5, 4 + 23 + 20 + 6));
    EXPECT_EQ(main.scaleHeight(), twips(window->height() - 20));
}

TEST_F(MdiTest, AChildLoadedBeforeItsMainWindowMovesInWhenTheMainWindowLoads) {
    main.unload();
    MenuWindow& menu = ui.app.form<MenuWindow>();
    menu.show();
    // The child's show succeeds without a main window to hold it, but no widget exists for it yet.
    EXPECT_EQ(ui.backend.window(menu), nullptr);
    main.show();
    auto* child = qobject_cast<QMdiSubWindow*>(ui.backend.window(menu));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(ui.backend.mdiArea(main)->subWindowList().contains(child));
    EXPECT_TRUE(child->isVisible());
}

TEST_F(MdiTest, ToolbarButtonsShowCaptionsUnderIconsAndClickThroughTheModel) {
    main.show();
    auto* toolbar = qobject_cast<QToolBar*>(ui.backend.widget(main.Toolbar1));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    const QList<QAction*> actions = toolbar->actions();
    // Qt counts the separator as an action too, so index 2 here is button number 3 in the model.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Kassa");
    EXPECT_EQ(actions[0]->toolTip(), "Kassamyynti");
    EXPECT_FALSE(actions[0]->icon().isNull());
    EXPECT_TRUE(actions[1]->isSeparator());

    QTest::mouseClick(toolbar->widgetForAction(actions[2]), Qt::LeftButton);
    EXPECT_EQ(main.clicked, std::vector<int>{3});

    main.Toolbar1.button(1).setEnabled(false);
    main.Toolbar1.button(3).setCaption("Lopeta");
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_EQ(actions[2]->text(), "Lopeta");
    QTest::mouseClick(toolbar->widgetForAction(actions[0]), Qt::LeftButton);
    // Still the single earlier click: a disabled button must not reach the handler.
    EXPECT_EQ(main.clicked, std::vector<int>{3});
}

TEST_F(MdiTest, TheUserResizingAndMinimisingTheWindowReachTheModel) {
    main.show();
    QWidget* window = ui.backend.window(main);
    // Showing the window may already have raised Resize, so the count is compared with this
    // starting value.
    const int resizes = main.resizes;
    window->resize(700, 500);
    // The window's size is its inside, while the form's width and height include the frame, hence
    // the allowance.
    EXPECT_EQ(main.width(), twips(700 + frameAllowance(main).width()));
    EXPECT_EQ(main.height(), twips(500 + frameAllowance(main).height()));
    EXPECT_EQ(main.resizes, resizes + 1);
    EXPECT_EQ(main.scaleWidth(), twips(ui.backend.mdiArea(main)->viewport()->width()));

    window->showMinimized();
    EXPECT_EQ(main.windowState(), kWindowMinimized);
    window->showNormal();
    EXPECT_EQ(main.windowState(), kWindowNormal);

    // The model moving the window moves it on the screen.
    main.move(1500, 750, 9000, 6000);
    // Its inside below the border and caption that the model counts, 4 and 4 + 23 pixels.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(100 + 4, 50 + 27));
    // The same sum backwards: 9000 / 15 = 600 and 6000 / 15 = 400 are outer sizes.
    EXPECT_EQ(window->size() + frameAllowance(main), QSize(600, 400));
}

TEST_F(MdiTest, ScreenshotsShowWhatIsPrinted) {
    main.show();
    MenuWindow& menu = ui.app.form<MenuWindow>();
    menu.show();
    const QImage before = grabForm(ui.backend, menu);
    ASSERT_FALSE(before.isNull());
    menu.picmenu.setForeColor(kBlack);
    menu.picmenu.print("Kassamyynti");
    const QImage after = grabForm(ui.backend, menu);
    EXPECT_EQ(after.size(), before.size());
    // With equal sizes, the difference must lie in the pixels, which the printed text has changed.
    EXPECT_NE(after, before);

    const QTemporaryDir folder;
    const QString path = folder.filePath("mf.png");
    ASSERT_TRUE(saveFormScreenshot(ui.backend, main, path));
    const QImage saved(path);
    EXPECT_EQ(saved.size(), ui.backend.window(main)->size());
    // A path in a folder that does not exist must give false, not an exception.
    EXPECT_FALSE(saveFormScreenshot(ui.backend, main, folder.filePath("no/such/folder/x.png")));
}

}  // namespace
}  // namespace ui::qt
