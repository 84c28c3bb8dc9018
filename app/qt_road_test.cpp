// The real program on Qt windows (the offscreen platform): a code typed into the login window's
// widgets brings up the main window with the menu, the toolbar and the menu's keys bring the
// module windows to the front, and a register field opens the modal search window.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "app/program_start.h"
#include "cards/authorisation_windows.h"
#include "cards/card_terms_dialog.h"
#include "cards/card_window.h"
#include "cards/cards_state.h"
#include "cards/connection_code_dialog.h"
#include "cards/online_authoriser.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/field_value.h"
#include "core/installation_options.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/module_switch.h"
#include "core/period_dates.h"
#include "core/program_exit.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/benefit_window.h"
#include "customers/bonus_dialog.h"
#include "customers/key_info_record.h"
#include "customers/party_access.h"
#include "customers/payment_terms.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/order_books.h"
#include "goodsin/order_row_dialog.h"
#include "goodsin/pricing_dialog.h"
#include "goodsin/supplier_memos.h"
#include "goodsin/supplier_state_dialog.h"
#include "invoicing/invoice_question_dialog.h"
#include "invoicing/invoice_text_lines.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "platform/internet_connection.h"
#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/product_window.h"
#include "products/serial_number_dialogs.h"
#include "products/store_stocks_dialog.h"
#include "reports/after_report_dialog.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_catalogue.h"
#include "reports/report_definition_record.h"
#include "reports/report_pick_list.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/sort_dialog.h"
#include "reports/voucher_chooser.h"
#include "sale/cash_movement_dialog.h"
#include "sale/sale_documents.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/emv_terminal_folder.h"
#include "tests/support/file_calls.h"
#include "tests/support/local_http_server.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/scripted_verifier.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/spooled_print.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_ui.h"
#include "ui/qt/screenshot.h"
#include "ui/qt/widget_style.h"
#include "ui/screen.h"
#include "users/login_window.h"
#include "users/person_record.h"
#include "users/personnel_window.h"
#include "users/responsible_seller_dialog.h"
#include "users/users_state.h"

namespace app {
namespace {

using namespace platform::literals;
using testing_support::TempFolder;

class QtRoad : public testing::Test {
  protected:
    QtRoad() {
        // Where the build put the shipped files, unless the environment says otherwise.
        setenv("NOXWIN_RESOURCES", NOXWIN_RESOURCE_DIR, 0);
        testing_support::installShippedTables(program.path());
        std::filesystem::copy_file(testing_support::resourceFolder() + "DALMO.MSG",
                                   program.file("DALMO.MSG"));
        till.app = &ui.app;
        // The roads run without a receipt printer; the sign-in's notice of it has its own test.
        till.users.unsetPrinterTold = true;
        // A message box would wait for a user who is not there: it is noted and closed.
        connect();
    }
    ~QtRoad() override {
        if (ui::Form* main = ui.app.findForm("MF")) main->unload();
        if (ui::Form* login = ui.app.findForm("cfsala")) login->unload();
        QApplication::processEvents();
    }
    void TearDown() override { EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes; }

    // The question that a test answers Yes to; every other box is unexpected.
    QString yesTo;

    void connect() {
        boxWatch.setInterval(100);
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr || !box->isVisible()) continue;
                if (!yesTo.isEmpty() && box->text() == yesTo) {
                    // The till's boxes carry their own captions: Yes is "Kyllä".
                    for (QAbstractButton* button : box->buttons()) {
                        if (button->text() == QString::fromUtf8("Kyllä")) button->click();
                    }
                    continue;
                }
                unexpectedBoxes += box->text().toStdString() + "\n";
                box->done(QMessageBox::No);
            }
        });
        boxWatch.start();
    }
    // The shipped report catalogue in the program folder: without it the report window says so.
    void installReportCatalogue() {
        std::filesystem::copy_file(testing_support::resourceFolder() + "DALMO.rpt",
                                   program.file("DALMO.rpt"));
    }
    // The report window in front with the report number's definition loaded, as a pick would.
    reports::ReportWindow& loadReport(int16_t number) {
        core::switchModule(till, core::kReportsJob);
        ui.backend.rethrowPending();
        const auto definition = reports::findReportByNumber(till, number);
        reports::ReportWindow& window = reports::reportWindow(till);
        EXPECT_TRUE(definition.has_value()) << number;
        if (!definition) return window;
        window.akoodi3.setText(definition->definition.reportName.str());
        window.setChosenReportRecord(reports::threeDigits(definition->firstRecord));
        window.rappo(till);
        ui.backend.rethrowPending();
        return window;
    }
    // The window of a dialog shown modally with its caption `title`, centred over the main window
    // (the window system's frames may shift it a little); null, a failure counted, when the form
    // has no window.
    QWidget* modalOverMainWindow(const ui::Form& form, const QString& title) {
        QWidget* window = ui.backend.window(form);
        if (window == nullptr) {
            ADD_FAILURE() << "no window for " << title.toStdString();
            return nullptr;
        }
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->windowTitle(), title);
        const QRect main = ui.backend.window(core::mainWindow(till))->frameGeometry();
        EXPECT_NEAR(window->frameGeometry().center().x(), main.center().x(), 20);
        EXPECT_NEAR(window->frameGeometry().center().y(), main.center().y(), 40);
        return window;
    }
    // The keys, then `last`, typed into the widget of the control with the focus.
    void typeIntoFocus(const QString& keys, Qt::Key last) {
        ASSERT_NE(ui.app.activeControl(), nullptr);
        QWidget* widget = ui.backend.widget(*ui.app.activeControl());
        ASSERT_NE(widget, nullptr);
        if (!keys.isEmpty()) QTest::keyClicks(widget, keys);
        QTest::keyClick(widget, last);
        ui.backend.rethrowPending();
    }
    // The goods receipt in front and supplier 100 taken with Enter: the focus in the product code.
    goodsin::GoodsReceiptWindow& takeGoodsReceiptSupplier() {
        core::switchModule(till, core::kGoodsReceiptJob);
        ui.backend.rethrowPending();
        auto& goods = ui.app.form<goodsin::GoodsReceiptWindow>(till);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.app.activeControl() == &goods.akoodi2; }));
        typeIntoFocus("100", Qt::Key_Return);
        EXPECT_EQ(ui.app.activeControl(), &goods.Tkoodi2);
        return goods;
    }
    // The bands of pixel rows with ink in the widget, on the screen, from the top.
    std::vector<std::pair<int, int>> inkBandsOnScreen(QWidget* widget) {
        ui.backend.flush();
        const QImage drawn = widget->grab().toImage();
        const int top = widget->mapToGlobal(QPoint(0, 0)).y();
        std::vector<std::pair<int, int>> bands;
        bool inBand = false;
        for (int y = 0; y < drawn.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < drawn.width() && !ink; ++x) ink = qGray(drawn.pixel(x, y)) < 128;
            if (ink && !inBand) bands.emplace_back(top + y, top + y);
            if (ink) bands.back().second = top + y;
            inBand = ink;
        }
        return bands;
    }
    // "<" typed into the field once it has the focus opens the register list; where its top
    // stands on the screen and its first row, read while it is open, before Esc closes it.
    struct OpenedList {
        int top = 0;
        std::string firstRow;
    };
    std::optional<OpenedList> openRegisterList(ui::Control& field, const std::string& shot) {
        std::optional<OpenedList> opened;
        QTimer::singleShot(0, [&] {
            auto* list =
                qobject_cast<QListWidget*>(ui.backend.widget(search::searchWindow(till).haen));
            if (list == nullptr) return;
            ui.backend.flush();
            opened = OpenedList{list->mapToGlobal(QPoint(0, 0)).y(),
                                list->count() > 0 ? list->item(0)->text().toStdString() : ""};
            saveShotWithList(shot, *list);
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QWidget* opener = ui.backend.widget(field);
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == opener; })) return opened;
        QTest::keyClicks(opener, "<");
        ui.backend.rethrowPending();
        return opened;
    }
    // With NOXWIN_TEST_SHOTS set, the main window with a list of another window drawn where it
    // stands over it, as NAME.png there.
    void saveShotWithList(const std::string& name, QWidget& list) {
        const char* shots = std::getenv("NOXWIN_TEST_SHOTS");
        if (shots == nullptr) return;
        QImage screen = ui::qt::grabForm(ui.backend, core::mainWindow(till));
        QWidget* main = ui.backend.window(core::mainWindow(till));
        QPainter painter(&screen);
        painter.drawImage(main->mapFromGlobal(list.mapToGlobal(QPoint(0, 0))),
                          list.grab().toImage());
        painter.end();
        screen.save(QString::fromStdString(std::string(shots) + "/" + name + ".png"));
    }
    // Two products in the new data set, so that the product list shows rows.
    void addTwoProducts() {
        core::enterWriteMode(till);
        for (const char* code : {"100", "200"}) {
            products::ProductRecord product;
            product.code = code;
            product.name = std::string("TUOTE ") + code;
            product.alertLimit = 1;
            platform::File& items = till.files.at(core::kItemSlot);
            const int32_t number = core::recordCount(items, products::ProductRecord::kSize) + 1;
            core::writeRecord(items, number, product);
            core::insertItemIndexEntry(till, code, number);
        }
        core::leaveWriteMode(till);
    }

    // Runs `act` while every message box, once it has taken the focus, goes to `answer` instead of
    // the watch for unexpected boxes.
    void whileAnsweringBoxes(const std::function<void(QMessageBox&)>& answer,
                             const std::function<void()>& act) {
        boxWatch.stop();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (box == nullptr || !box->isVisible()) continue;
                // Until the box has taken the focus.
                if (QApplication::focusWidget() == nullptr ||
                    QApplication::focusWidget()->window() != box)
                    return;
                answer(*box);
                return;
            }
        });
        poll.start();
        act();
        poll.stop();
        boxWatch.start();
    }
    // Types the keys into a list of the search window once the window shows it modally.
    // The sale starts in the product code; the cashier goes up to the customer, whose field is
    // returned once it has the focus (null when it does not get it).
    QLineEdit* goUpToTheCustomer() {
        sale::SaleWindow& sale = sale::saleWindow(till);
        auto* customer = qobject_cast<QLineEdit*>(ui.backend.widget(sale.akoodi0));
        QWidget* code = ui.backend.widget(sale.Tkoodi0);
        if (customer == nullptr || code == nullptr ||
            !QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }))
            return nullptr;
        QTest::keyClick(code, Qt::Key_Up);
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == customer; }) ? customer
                                                                                        : nullptr;
    }

    void typeIntoList(ui::ListBox search::SearchWindow::*list, std::vector<Qt::Key> keys) {
        QTimer::singleShot(0, [this, list, keys] {
            QWidget* widget = ui.backend.widget(search::searchWindow(till).*list);
            ASSERT_NE(widget, nullptr);
            for (const Qt::Key key : keys) QTest::keyClick(widget, key);
        });
    }

    // Each key to the widget of the control that has the focus when the key comes; "\r" is
    // Return and "\x01" Down.
    void typeIntoFocus(const std::string& keys) {
        for (const char key : keys) {
            ASSERT_NE(ui.app.activeControl(), nullptr);
            QWidget* widget = ui.backend.widget(*ui.app.activeControl());
            ASSERT_NE(widget, nullptr) << ui::controlLabel(ui.app.activeControl());
            if (key == '\r') {
                QTest::keyClick(widget, Qt::Key_Return);
            } else if (key == '\x01') {
                QTest::keyClick(widget, Qt::Key_Down);
            } else {
                QTest::keyClicks(widget, QString(QChar(key)));
            }
            ui.backend.rethrowPending();
        }
    }
    std::string front() const {
        return ui.app.activeForm() == nullptr ? "" : ui.app.activeForm()->name();
    }
    QMdiSubWindow* subWindow(const ui::Form& form) {
        return qobject_cast<QMdiSubWindow*>(ui.backend.window(form));
    }
    // Starts the program and signs in with the code typed into the login window's field, after
    // `first` has looked at the login window.
    void startAndLogIn(const std::function<void(users::LoginWindow&)>& first) {
        bool typed = false;
        QTimer::singleShot(0, [&] {
            users::LoginWindow& login = users::loginWindow(till);
            first(login);
            login.Text1.setFocus();
            auto* field = qobject_cast<QLineEdit*>(ui.backend.widget(login.Text1));
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, "1234");
            typed = true;
            QTest::keyClick(field, Qt::Key_Return);
        });
        startProgram(till, environment);
        ASSERT_TRUE(typed);
        ASSERT_EQ(till.signIn.loginCode.trimmed(), "1234");
    }

    // Started, signed in, the road's counted product added and the receipt printed at the till:
    // the sale window in front.
    sale::SaleWindow& openSaleForCashRoad(testing_support::CashSaleRoad& road) {
        startAndLogIn([](users::LoginWindow&) {});
        road.addCountedProduct();
        till.app->form<admin::SettingsWindow>(till).Chk[0].setValue(ui::kChecked);
        core::switchModule(till, core::kSaleJob);
        ui.backend.rethrowPending();
        return sale::saleWindow(till);
    }

    ui::qt::QtParts ui;
    TempFolder program;
    TempFolder executable;
    platform::Registry registry{program.file("registry.ini")};
    testing_support::RecordingLauncher launcher;
    core::Till till{registry, ui.clock, ui.boxes};
    ProgramEnvironment environment{program.path(), executable.path(), program.file("noxwin.lock"),
                                   launcher};
    QTimer boxWatch;
    std::string unexpectedBoxes;
};

TEST_F(QtRoad, TheFirstCodeOnANewDataSetSignsInAndAnUnsetReceiptPrinterIsToldOnce) {
    till.users.unsetPrinterTold = false;
    std::vector<std::string> told;
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            told.push_back(platform::toWindows1252(box.text().toStdString()));
            EXPECT_EQ(box.windowTitle(), ui::qt::toQString(" HUOMAUTUS"));
            box.done(QMessageBox::Ok);
        },
        [&] { startAndLogIn([](users::LoginWindow&) {}); });
    // The new data set's main user took the code as its password.
    EXPECT_EQ(till.signIn.loggedInUserCode.str(), "SYS");
    EXPECT_TRUE(ui.backend.window(core::mainWindow(till))->isVisible());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              " Kuittikirjoitinta ei ole asetettu: kuitteja ei tulosteta.\r\n\r\n"
              " Kirjoitin asetetaan asetustiedoston "_w +
                  program.file("registry.ini") +
                  " osan [Kuitit] arvolla Portti, esimerkiksi Portti=LPT1, "
                  "Portti=COM1: tai Portti=RAW.");
    EXPECT_TRUE(till.users.unsetPrinterTold);
}

TEST_F(QtRoad, ACodeTypedIntoTheLoginWindowBringsTheMenuAndTheModulesComeToTheFront) {
    bool typed = false;
    QTimer::singleShot(0, [&] {
        users::LoginWindow& login = users::loginWindow(till);
        QWidget* window = ui.backend.window(login);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModal());
        auto* field = qobject_cast<QLineEdit*>(ui.backend.widget(login.Text1));
        ASSERT_NE(field, nullptr);
        // The code field has the focus: white on black.
        EXPECT_EQ(field->palette().color(QPalette::Base), Qt::black);
        QTest::keyClicks(field, "1234");
        EXPECT_EQ(login.Text1.text(), "1234");
        typed = true;
        QTest::keyClick(field, Qt::Key_Return);
    });
    startProgram(till, environment);
    ASSERT_TRUE(typed);
    EXPECT_EQ(till.signIn.loginCode.trimmed(), "1234");

    core::MainWindow& main = core::mainWindow(till);
    core::MenuWindow& menu = core::menuWindow(till);
    auto* mainWindow = qobject_cast<QMainWindow*>(ui.backend.window(main));
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_FALSE(mainWindow->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(ui.backend.window(users::loginWindow(till))->isVisible());
    QMdiArea* area = ui.backend.mdiArea(main);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(subWindow(menu), nullptr);
    EXPECT_TRUE(subWindow(menu)->isVisible());
    EXPECT_EQ(area->activeSubWindow(), subWindow(menu));
    EXPECT_EQ(front(), "vbmenu");

    // The toolbar's first button opens the till sale.
    auto* toolbar = qobject_cast<QToolBar*>(ui.backend.widget(main.Toolbar1));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->actions().size(), 13);
    EXPECT_EQ(toolbar->actions()[0]->text(), "Kassa");
    QTest::mouseClick(toolbar->widgetForAction(toolbar->actions()[0]), Qt::LeftButton);
    ui.backend.rethrowPending();
    auto& sale = ui.app.form<sale::SaleWindow>(till);
    EXPECT_EQ(front(), "cfmyy");
    ASSERT_NE(subWindow(sale), nullptr);
    EXPECT_TRUE(subWindow(sale)->isVisible());
    EXPECT_EQ(area->activeSubWindow(), subWindow(sale));

    // Back in the menu, Down on the focused option opens the till sale.
    core::switchModule(till, core::kMenuJob);
    EXPECT_EQ(area->activeSubWindow(), subWindow(menu));
    QWidget* option = ui.backend.widget(menu.Opt[0]);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), option);
    EXPECT_EQ(option->palette().color(QPalette::Window), Qt::black);
    EXPECT_EQ(option->palette().color(QPalette::WindowText), Qt::white);
    QTest::keyClick(option, Qt::Key_Down);
    ui.backend.rethrowPending();
    EXPECT_EQ(front(), "cfmyy");
    EXPECT_EQ(till.currentModule, '0');
    EXPECT_EQ(area->activeSubWindow(), subWindow(sale));
}

TEST_F(QtRoad, TheProductCodeFieldOpensTheSearchListModallyOverTheMainWindow) {
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::switchModule(till, core::kProductsJob);
    auto& products = ui.app.form<products::ProductWindow>(till);
    ASSERT_EQ(front(), "cftuo");
    auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(products.Tkoodi1));
    ASSERT_NE(code, nullptr);
    code->setFocus();

    bool shown = false;
    const auto whileShown = [&] {
        search::SearchWindow& search = search::searchWindow(till);
        ui.backend.flush();
        QWidget* window = ui.backend.window(search);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(qobject_cast<QMdiSubWindow*>(window), nullptr);
        for (const Qt::WindowType button :
             {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowSystemMenuHint}) {
            EXPECT_FALSE(window->windowFlags().testFlag(button)) << button;
        }
        // The list lies over the receipt frame's picture and ends with the frame, above the help
        // line, on a desktop without a window manager as on one with; its sides may cover the
        // frame's border. It stands 1600 twips below the main window's corner, the picture
        // 60 + 345 + 300 + 600 (border, caption, menu bar, toolbar) + 90 + 210 (the window in the
        // client area, the picture in the frame) below it: the list covers the picture from its
        // first line on. The list's twips are rounded to pixels once, the picture's piece by
        // piece: a pixel either way.
        QWidget* frame = ui.backend.widget(products.piFrame);
        QWidget* receipt = ui.backend.widget(products.tuokuitti);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(receipt, nullptr);
        const QRect frameOnScreen(frame->mapToGlobal(QPoint(0, 0)), frame->size());
        const QRect pictureOnScreen(receipt->mapToGlobal(QPoint(0, 0)), receipt->size());
        const QRect listOnScreen = window->geometry();
        EXPECT_NEAR(listOnScreen.top() - pictureOnScreen.top(),
                    qRound((1600 - (60 + 345 + 300 + 600 + 90 + 210)) / 15.0), 1);
        EXPECT_LE(listOnScreen.bottom(), frameOnScreen.bottom() + 1);
        EXPECT_NEAR(listOnScreen.left(), frameOnScreen.left(), 6);
        EXPECT_NEAR(listOnScreen.right(), frameOnScreen.right(), 8);
        auto* list = qobject_cast<QListWidget*>(ui.backend.widget(search.haen));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().toStdString(),
                  " 100           TUOTE 100                   100          ");
        // The rows are drawn: dark text on the white list.
        const QImage picture = ui::qt::grabForm(ui.backend, search);
        ASSERT_FALSE(picture.isNull());
        int dark = 0;
        int white = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = qGray(picture.pixel(x, y));
                dark += grey < 64 ? 1 : 0;
                white += grey == 255 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 50);
        EXPECT_GT(white, picture.width() * picture.height() / 2);
        shown = true;
    };
    QTimer::singleShot(0, [&] {
        whileShown();
        search::searchWindow(till).poistun();
    });
    QTest::keyClicks(code, "<");
    ui.backend.rethrowPending();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(ui.backend.window(search::searchWindow(till))->isVisible());
    EXPECT_EQ(front(), "cftuo");
    EXPECT_EQ(QApplication::focusWidget(), code);
    // The focus of the list previewed its first row.
    EXPECT_EQ(products.Tkoodi1.text(), "100          ");
}

// The keys of the open list: Down moves and previews, Enter picks into the calling field, which
// gets the focus back.
TEST_F(QtRoad, TheSearchListIsBrowsedAndPickedWithTheKeys) {
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::switchModule(till, core::kProductsJob);
    auto& products = ui.app.form<products::ProductWindow>(till);
    auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(products.Tkoodi1));
    ASSERT_NE(code, nullptr);
    code->setFocus();
    typeIntoList(&search::SearchWindow::haen, {Qt::Key_Down, Qt::Key_Return});
    QTest::keyClicks(code, "<");
    ui.backend.rethrowPending();
    EXPECT_FALSE(ui.backend.window(search::searchWindow(till))->isVisible());
    EXPECT_EQ(products.Tkoodi1.text(), "200          ");
    EXPECT_EQ(code->text().toStdString(), "200          ");
    EXPECT_EQ(QApplication::focusWidget(), code);
}

// Esc in the customer list of the sale window gives the customer field back the text typed
// before "<", whatever the browsing previewed.
TEST_F(QtRoad, EscInTheSaleWindowsCustomerListPutsBackTheTypedText) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    for (const char* key : {"AVIRTANEN", "AVIRTALA"}) core::findOrCreateKeyRecord(till, key);
    sale::SaleWindow& sale = sale::saleWindow(till);
    QLineEdit* customer = goUpToTheCustomer();
    ASSERT_NE(customer, nullptr);
    QTest::keyClicks(customer, "VIR");
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        QWidget* list = ui.backend.widget(search::searchWindow(till).haen);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Down);
        previewed = sale.akoodi0.text().starts_with("VIRTA");
        QTest::keyClick(list, Qt::Key_Escape);
    });
    QTest::keyClicks(customer, "<");
    ui.backend.rethrowPending();
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(ui.backend.window(search::searchWindow(till))->isVisible());
    EXPECT_EQ(sale.akoodi0.text(), "VIR");
    EXPECT_EQ(customer->text().toStdString(), "VIR");
    EXPECT_EQ(QApplication::focusWidget(), customer);
}

// The customer list's rows keep the record number the pick reads beyond the columns the list
// shows (the name, the collective mark and the status end in column 40, the number starts in
// column 43). Qt's characters are narrower than the classic ones: the list draws its rows up to
// their last whole character, so no part of the number shows at the edge, with or without a
// scroll bar beside the rows.
TEST_F(QtRoad, TheCustomerListShowsItsColumnsWholeAndNoPartOfTheRecordNumber) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    QLineEdit* customer = goUpToTheCustomer();
    ASSERT_NE(customer, nullptr);
    int created = 0;
    for (const int customers : {2, 40}) {
        SCOPED_TRACE(std::to_string(customers) + " customers");
        for (; created < customers; ++created) {
            // Names as wide as the key holds.
            core::findOrCreateKeyRecord(till,
                                        "A" + std::string(22, 'M') + std::to_string(100 + created));
        }
        bool looked = false;
        const auto look = [&](QListWidget* list) {
            ui.backend.flush();
            ASSERT_EQ(list->count(), customers + 1);  // and the customer "*"
            // No row is cut at the list's foot either.
            EXPECT_EQ(list->viewport()->height() % list->visualItemRect(list->item(0)).height(), 0);
            EXPECT_EQ(list->verticalScrollBar()->isVisible(), customers > 20);
            const QFontMetricsF metrics(list->font());
            const qreal margin =
                list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            // The name's 29 characters, the mark and the status fit.
            EXPECT_LE(margin + metrics.horizontalAdvance(QString(40, QLatin1Char('M'))),
                      list->viewport()->width());
            const QImage picture = list->viewport()->grab().toImage();
            const int numberFrom =
                qCeil(margin + metrics.horizontalAdvance(QString(42, QLatin1Char('M'))));
            for (int row = 1; row < list->count(); ++row) {
                const QRect shown = list->visualItemRect(list->item(row));
                if (shown.bottom() >= picture.height()) break;
                int nameInk = 0;
                int numberInk = 0;
                for (int y = shown.top(); y <= shown.bottom(); ++y) {
                    for (int x = 0; x < picture.width(); ++x) {
                        if (qGray(picture.pixel(x, y)) >= 128) continue;
                        ++(x < numberFrom ? nameInk : numberInk);
                    }
                }
                EXPECT_GT(nameInk, 50) << row;
                EXPECT_EQ(numberInk, 0) << row;
            }
            looked = true;
        };
        QTimer::singleShot(0, [&] {
            auto* list =
                qobject_cast<QListWidget*>(ui.backend.widget(search::searchWindow(till).haen));
            ASSERT_NE(list, nullptr);
            look(list);
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QTest::keyClicks(customer, "<");
        ui.backend.rethrowPending();
        EXPECT_TRUE(looked);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == customer; }));
    }
}

// The search list is placed by the main window's corner, 1600 twips below it, where the module
// windows' receipt pictures begin below the menu bar and the toolbar. A list opened over a history
// page covers the page's column heading with the rest of the page, so that no heading of the
// history's columns stands over the list's rows, and it cuts through no line. Each road shows its
// window's history and opens its list with the key typed into its own field.
TEST_F(QtRoad, AListOverAHistoryPageCoversTheHistorysHeading) {
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    {
        core::WriteModeScope bracket(till);
        core::findOrCreateKeyRecord(till, "AVELKA");
        core::findOrCreateKeyRecord(till, "H100");
        bracket.commit();
    }
    struct Road {
        std::string name;
        // Shows the history and returns its picture and the field that opens the list.
        std::function<std::pair<ui::PictureBox*, ui::Control*>()> showHistory;
        std::string heading;
        std::string firstRow;
    };
    const auto sale = [&](bool customerList) {
        core::switchModule(till, core::kSaleJob);
        sale::SaleWindow& window = sale::saleWindow(till);
        QWidget* code = ui.backend.widget(window.Tkoodi0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
        window.akoodi0.setText("VELKA");
        QTest::keyClick(code, Qt::Key_PageUp);
        ui::Control* field = &window.Tkoodi0;
        if (customerList) {
            field = &window.akoodi0;
            QTest::keyClick(code, Qt::Key_Up);
        }
        return std::make_pair(&window.myykuitti, field);
    };
    // The supplier taken first; the supplier list then opens from the receipt the product list
    // left.
    const auto goodsIn = [&](bool supplierList) {
        if (!supplierList) {
            goodsin::GoodsReceiptWindow& window = takeGoodsReceiptSupplier();
            return std::make_pair(&window.ostkuitti, static_cast<ui::Control*>(&window.Tkoodi2));
        }
        auto& window = ui.app.form<goodsin::GoodsReceiptWindow>(till);
        QWidget* code = ui.backend.widget(window.Tkoodi2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
        QTest::keyClick(code, Qt::Key_Up);
        return std::make_pair(&window.ostkuitti, static_cast<ui::Control*>(&window.akoodi2));
    };
    const std::vector<Road> roads = {
        {"product list over the customer's events", [&] { return sale(false); },
         " AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w, " 100           TUOTE 100"},
        {"customer list over the customer's events", [&] { return sale(true); },
         " AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w, "VELKA"},
        {"product list over the supplier's events", [&] { return goodsIn(false); },
         " AIKA   TUOTENIMI       MÄÄRÄ   HINTA "_w, " 100           TUOTE 100"},
        {"supplier list over the supplier's events", [&] { return goodsIn(true); },
         " AIKA   TUOTENIMI       MÄÄRÄ   HINTA "_w, "100"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const auto [picture, field] = road.showHistory();
        ui.backend.rethrowPending();
        ASSERT_EQ(picture->lines().size(), 23u);
        ASSERT_EQ(picture->lines().at(0), road.heading);

        // The heading's ink, then the rule's.
        QWidget* pictureWidget = ui.backend.widget(*picture);
        ASSERT_NE(pictureWidget, nullptr);
        const int pictureTop = pictureWidget->mapToGlobal(QPoint(0, 0)).y();
        const std::vector<std::pair<int, int>> bands = inkBandsOnScreen(pictureWidget);
        ASSERT_GE(bands.size(), 2u);

        const std::optional<OpenedList> list = openRegisterList(*field, road.name);
        ASSERT_TRUE(list.has_value());
        EXPECT_LE(list->top, bands[0].first) << "the heading's ink from " << bands[0].first;
        EXPECT_GE(list->top, pictureTop - 8);
        EXPECT_EQ(list->firstRow.substr(0, road.firstRow.size()), road.firstRow);
    }
}

// The report pick list: Down loads the next report into the report window, Enter takes it and
// goes on to the period start.
TEST_F(QtRoad, TheReportPickListIsBrowsedAndPickedWithTheKeys) {
    startAndLogIn([](users::LoginWindow&) {});
    {
        platform::File catalogue = platform::File::open(
            till.programFolder + reports::kReportCatalogueName, platform::Access::ReadWrite,
            platform::Share::DenyAll, platform::Create::IfMissing);
        int32_t record = 1;
        for (const char* name : {"PAIVAN MYYNTI", "SALDOT"}) {
            reports::ReportDefinitionRecord definition;
            definition.category = "MYYNTI";
            definition.reportName = name;
            definition.dateMode = "1";
            core::writeRecord(catalogue, record++, definition);
            core::writeRecord(catalogue, record++, reports::ReportDefinitionRecord{});
        }
    }
    core::switchModule(till, core::kReportsJob);
    auto& reports = ui.app.form<reports::ReportWindow>(till);
    typeIntoList(&search::SearchWindow::haey, {Qt::Key_Down, Qt::Key_Return});
    till.search.searchKind = "L";
    reports::fillReportPickList(till);
    ui.backend.rethrowPending();
    EXPECT_FALSE(ui.backend.window(search::searchWindow(till))->isVisible());
    EXPECT_EQ(reports.akoodi3.text(), "SALDOT                     ");
    EXPECT_EQ(reports.chosenReportRecord(), "003");
    EXPECT_EQ(QApplication::focusWidget(), ui.backend.widget(reports.pvmin[0]));
}

// The pick list of the shipped catalogue: every row shows its category apart from its name and
// the name whole, never cut short with an ellipsis; what lies beyond the list's edge (the
// definition's record number) is cut there, as a classic list cuts it.
// The open invoices with the real sorter, started by the desktop launcher: the window is drawn
// while the till waits for it, and the view opens on the invoices by due date.
TEST_F(QtRoad, TheOpenInvoicesWaitForTheRealSorterAndShowSorted) {
    // The companions as the desktop starts them; each look at a sorter still running shows the
    // window as it is drawn meanwhile.
    class WatchedLauncher : public platform::ProcessLauncher {
      public:
        bool openDocument(const std::filesystem::path& document) override {
            return desktop.openDocument(document);
        }
        bool startCompanion(const std::filesystem::path& program, const std::string& argument,
                            platform::WindowStyle style) override {
            started.push_back(program.filename().string() + " " + argument);
            return desktop.startCompanion(program, argument, style);
        }
        bool startProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          platform::WindowStyle style) override {
            return desktop.startProgram(program, arguments, style);
        }
        bool companionRunning(const std::filesystem::path& program) override {
            return desktop.companionRunning(program);
        }
        std::optional<int> companionExitStatus(const std::filesystem::path& program) override {
            const auto status = desktop.companionExitStatus(program);
            if (!status && whileRunning) whileRunning();
            return status;
        }
        void stopCompanion(const std::filesystem::path& program) override {
            desktop.stopCompanion(program);
        }
        bool programRunning(std::string_view name) override { return desktop.programRunning(name); }
        platform::DesktopLauncher desktop;
        std::vector<std::string> started;
        std::function<void()> whileRunning;
    };

    installReportCatalogue();
    std::filesystem::copy_file(NOXWIN_SORTER, program.file("DAL00.EXE"));
    startAndLogIn([](users::LoginWindow&) {});
    WatchedLauncher desktop;
    till.launcher = &desktop;
    const double today = std::floor(till.clock.now());
    // In folder order 7001, 7002, 7003; by due date 7003, 7001, 7002.
    const std::vector<std::pair<std::string, double>> invoices = {
        {"7001.lku", today + 2}, {"7002.LKU", today + 5}, {"7003.lku", today}};
    for (const auto& [name, due] : invoices) {
        std::string bytes;
        for (int record = 1; record <= 31; ++record) {
            std::string text;
            if (record == 2) text = name.substr(0, 4);
            if (record == 4) text = core::formatDateLong(today - 10);
            if (record == 8) text = core::formatDateLong(due);
            if (record == 10) text = "EUR       12.50";
            if (record == 14) text = "ASIAKAS " + name.substr(0, 4);
            text.resize(84, ' ');
            bytes += text;
        }
        platform::File file =
            platform::File::open(till.dataFolder + name, platform::Access::ReadWrite,
                                 platform::Share::DenyNone, platform::Create::IfMissing);
        file.writeAt(0, bytes);
    }

    reports::ReportWindow& window = loadReport(82);
    ASSERT_FALSE(HasFailure());
    window.setChosenDay(0, today);
    window.setChosenDay(1, today + 10);

    QImage whileWaiting;
    bool progressShown = false;
    desktop.whileRunning = [&] {
        if (!whileWaiting.isNull()) return;
        whileWaiting = ui::qt::grabForm(ui.backend, core::mainWindow(till));
        progressShown = ui.backend.widget(window.pbframe)->isVisible();
    };
    window.pvc[21].setFocus();
    ui.backend.rethrowPending();
    ASSERT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(desktop.started[0], "DAL00.EXE 001025" + till.workFolder);
    // A sorter that ends before the first look leaves nothing to see; one still running was
    // seen with the run's progress.
    if (!whileWaiting.isNull()) {
        EXPECT_TRUE(progressShown);
    }
    if (const char* shots = std::getenv("NOXWIN_ROAD_SHOTS")) {
        if (!whileWaiting.isNull())
            whileWaiting.save(QString::fromUtf8(shots) + "/open_invoices_waiting.png");
        ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                   QString::fromUtf8(shots) + "/open_invoices.png");
    }
    ASSERT_TRUE(window.Picture2.visible());
    // The invoice lines name their customers "ASIAKAS" and the number.
    std::vector<std::string> numbers;
    for (const std::string& line : window.Picture2.lines()) {
        const std::size_t at = line.find("ASIAKAS 7");
        if (at != std::string::npos) numbers.push_back(line.substr(at + 8, 4));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"7003", "7001", "7002"}));
}

TEST_F(QtRoad, ThePickListShowsEveryReportNameWhole) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    int rows = 0;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<QListWidget*>(ui.backend.widget(search::searchWindow(till).haey));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
        // The text margin the style leaves on either side of a row.
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const ui::ListBox& haey = search::searchWindow(till).haey;
        rows = haey.listCount();
        // Whole rows from the top to the foot: the last one in view is not cut.
        ui.backend.flush();
        EXPECT_EQ(list->count(), rows);
        if (list->count() > 0) {
            EXPECT_EQ(list->viewport()->height() % list->visualItemRect(list->item(0)).height(), 0);
        }
        for (int row = 0; row < rows; ++row) {
            const QString text = ui::qt::toQString(haey.list(row));
            EXPECT_EQ(text.mid(13, 1), " ") << text.toStdString();
            EXPECT_LE(list->fontMetrics().horizontalAdvance(text.left(41)) + margin,
                      list->viewport()->width())
                << text.toStdString();
        }
        QTest::keyClick(list, Qt::Key_Escape);
    });
    till.search.searchKind = "L";
    reports::fillReportPickList(till);
    ui.backend.rethrowPending();
    EXPECT_GT(rows, 20);
}

// The report road with the shipped catalogue: the name field opens the pick list, the pick goes
// on to the period, + and - step it, and Enter walks the limit boxes to the unseen run stop, which
// takes the focus and runs the report.
TEST_F(QtRoad, AReportIsPickedDatedAndRunFromTheKeyboard) {
    std::filesystem::copy_file(testing_support::resourceFolder() + "DALMO.rpt",
                               program.file("DALMO.rpt"));
    startAndLogIn([](users::LoginWindow&) {});
    {
        // The journal begins ten days back, so that the period has days to step over.
        platform::File journal = platform::File::open(
            till.dataFolder + "DALMO.004", platform::Access::ReadWrite, platform::Share::DenyNone);
        core::LogRecord first = *core::readRecord<core::LogRecord>(journal, 1);
        first.eventTime -= 10;
        core::writeRecord(journal, 1, first);
    }
    core::enterWriteMode(till);
    // A voucher closed today ends the journal; the product statistics find no sale line of a
    // product missing from the register.
    core::LogRecord today;
    today.setType(core::LogRecordType::VoucherClose);
    today.eventTime = till.clock.now();
    core::appendLogRecord(till, today);
    core::leaveWriteMode(till);
    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    reports::ReportWindow& reports = reports::reportWindow(till);
    EXPECT_EQ(front(), "cfrap");
    for (ui::Frame* frame : {&reports.lpkframe, &reports.lpvframe, &reports.lehframe}) {
        QWidget* widget = ui.backend.widget(*frame);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
    }
    QWidget* name = ui.backend.widget(reports.akoodi3);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_TRUE(ui.backend.widget(reports.Nuoli[15])->isVisible());

    QTest::keyClicks(name, "myynti tuote");
    EXPECT_EQ(reports.akoodi3.text(), "MYYNTI TUOTE");
    typeIntoList(&search::SearchWindow::haey, {Qt::Key_Down, Qt::Key_Return});
    QTest::keyClick(name, Qt::Key_Less);
    ui.backend.rethrowPending();
    EXPECT_EQ(platform::trimRight(reports.akoodi3.text()), "MYYNTI TUOTELUOKITTAIN");
    EXPECT_EQ(till.reportEngine.reportInfo[3], "20");
    QWidget* start = ui.backend.widget(reports.pvmin[0]);
    ASSERT_EQ(QApplication::focusWidget(), start);

    const double last = till.periodDates.lastJournalDate;
    QTest::keyClick(start, Qt::Key_Minus);
    EXPECT_EQ(reports.pvmin[0].text(), core::formatDateLong(last - 1));
    QTest::keyClick(start, Qt::Key_Plus);
    EXPECT_EQ(reports.pvmin[0].text(), core::formatDateLong(last));

    QWidget* runStop = ui.backend.widget(reports.pvc[21]);
    QWidget* view = ui.backend.widget(reports.Picture2);
    ASSERT_NE(runStop, nullptr);
    // Focusable and not hidden, but below what its frame shows.
    EXPECT_GE(runStop->geometry().top(), ui.backend.widget(reports.lehframe)->height());
    // On the way the row conditions are ticked: their dialog takes a search text.
    QWidget* rowBox = ui.backend.widget(reports.pvc[9]);
    bool rowConditions = false;
    for (int step = 0; step < 12 && QApplication::focusWidget() != view; ++step) {
        if (QApplication::focusWidget() == rowBox && !rowConditions) {
            rowConditions = true;
            QTimer::singleShot(0, [&] {
                QTest::keyClicks(QApplication::focusWidget(), "tuote");
                // Enter walks the dialog's fields; after the last one it closes.
                const auto& dialog = ui.app.form<reports::RowConditionsDialog>(till);
                for (int field = 0; field < 3 && dialog.visible(); ++field)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(rowBox, Qt::Key_Space);
            ui.backend.rethrowPending();
            EXPECT_EQ(reports.pvc[9].value(), ui::kChecked);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui.backend.rethrowPending();
    }
    EXPECT_TRUE(rowConditions);
    // The run ends in the report view over the whole window, the text from the top.
    ASSERT_EQ(QApplication::focusWidget(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(ui.backend.widget(reports.pvkpic)->isVisible());
    const auto text = core::readTextLines(till, till.workFolder + "DALMO.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_GE(text->size(), 6u);
    EXPECT_NE((*text)[0].find("MYYNTI TUOTELUOKITTAIN"), std::string::npos);
    EXPECT_NE(reports.Picture2.lines().at(0).find("MYYNTI TUOTELUOKITTAIN"), std::string::npos);
    // The limit shows in the header, and its summary ends the text.
    EXPECT_NE((*text)[0].find("RAJAUKSIN "), std::string::npos);
    EXPECT_NE(std::find_if(text->begin(), text->end(),
                           [](const std::string& line) {
                               return platform::trimRight(line) == " Hakuteksti:  TUOTE";
                           }),
              text->end());
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Home);
    ui.backend.rethrowPending();
    EXPECT_EQ(till.reports.view.firstLine, 7);

    // Any other key asks what next; printing all pages hands the text to the print program,
    // whose pages go into the spool file.
    bool asked = false;
    platform::File::open(program.file("DAL01.EXE"), platform::Access::ReadWrite,
                         platform::Share::DenyNone, platform::Create::IfMissing);
    const std::string spool = program.file("spool.prn");
    launcher.onStart = [&](const testing_support::StartedCompanion& started) {
        EXPECT_EQ(testing_support::printIntoSpool(NOXWIN_PRINTER, started, spool), 0);
    };
    QTimer::singleShot(0, [&] {
        auto& dialog = ui.app.form<reports::AfterReportDialog>(till);
        QWidget* window = ui.backend.window(dialog);
        ASSERT_NE(window, nullptr);
        asked = window->isVisible() && window->isModal();
        EXPECT_TRUE(dialog.kopt[2].value());
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
    });
    QTest::keyClick(view, Qt::Key_A);
    ui.backend.rethrowPending();
    EXPECT_TRUE(asked);
    EXPECT_EQ(till.reports.view.afterReportChoice, reports::AfterReportChoice::printAllPages);
    ASSERT_FALSE(launcher.started.empty());
    EXPECT_EQ(launcher.started.back().argument, "0000000" + till.workFolder);
    std::string printed;
    for (const std::string& line : *text) printed += line + "\r\n";
    EXPECT_EQ(testing_support::readBytes(spool), printed);
    EXPECT_EQ(QApplication::focusWidget(), view);
    // Esc leaves an empty name field.
    QTest::keyClick(view, Qt::Key_Escape);
    ui.backend.rethrowPending();
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(reports.akoodi3.text(), "");
    EXPECT_TRUE(std::filesystem::exists(program.file("Raport.ini")));
    EXPECT_FALSE(ui::qt::grabForm(ui.backend, core::mainWindow(till)).isNull());
}

std::string shotPath(const TempFolder& folder, const std::string& name);

// A sortable report in view: ">" brings the sort dialog up modal over the main window with the
// reversal chosen; Down and Enter sort by the first heading word and give the view back from the
// top.
TEST_F(QtRoad, TheSortDialogSortsTheReportInView) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    std::string bytes;
    const auto add = [&bytes](std::string line) {
        line.resize(98, ' ');
        bytes += line + "\r\n";
    };
    for (int n = 1; n <= 6; ++n) add(n == 4 ? "KOODI\xA0    NIMI" : n == 1 ? "RAPORTTI" : "");
    for (const char* row : {"00003     Cx", "00001     Ab", "00002     Ba"}) add(row);
    core::replaceTextFile(till, till.workFolder + "DALMO.txt", bytes);
    reports::ReportWindow& window = reports::reportWindow(till);
    reports::showReportView(till, 1);
    ui.backend.rethrowPending();
    QWidget* view = ui.backend.widget(window.Picture2);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }));

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto& dialog = ui.app.form<reports::SortDialog>(till);
        QWidget* dialogWindow = ui.backend.window(dialog);
        ASSERT_NE(dialogWindow, nullptr);
        EXPECT_TRUE(dialogWindow->isVisible() && dialogWindow->isModal());
        const QRect main = ui.backend.window(core::mainWindow(till))->frameGeometry();
        EXPECT_NEAR(dialogWindow->frameGeometry().center().x(), main.center().x(), 20);
        EXPECT_NEAR(dialogWindow->frameGeometry().center().y(), main.center().y(), 40);
        auto* list = qobject_cast<QListWidget*>(ui.backend.widget(dialog.sortti));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(ui::qt::saveFormScreenshot(
            ui.backend, dialog, QString::fromStdString(shotPath(program, "cdsor.png"))));
        shown = true;
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(view, Qt::Key_Greater, Qt::ShiftModifier);
    ui.backend.rethrowPending();
    ASSERT_TRUE(shown);
    const auto text = core::readTextLines(till, till.workFolder + "DALMO.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), 9u);
    EXPECT_EQ((*text)[6].substr(0, 5), "00001");
    EXPECT_EQ((*text)[8].substr(0, 5), "00003");
    EXPECT_EQ(window.Picture2.lines().at(6).substr(2, 5), "00001");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }));
    EXPECT_FALSE(ui.backend.window(ui.app.form<reports::SortDialog>(till))->isVisible());
}

// Report 2 with the costing asked: the question comes up modal over the report window with the
// focus on Yes, and Enter shows the purchases at today's average purchase price.
TEST_F(QtRoad, ThePurchasesJournalAsksForTheCurrentPurchasePrice) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    core::enterWriteMode(till);
    products::ProductRecord hammer;
    hammer.code = "100";
    hammer.name = "VASARA";
    hammer.alertLimit = 1;
    hammer.vatPercent = 24;
    hammer.averagePrice = platform::Currency::fromUnits(4);
    platform::File& items = till.files.at(core::kItemSlot);
    const int32_t number = core::recordCount(items, products::ProductRecord::kSize) + 1;
    core::writeRecord(items, number, hammer);
    core::insertItemIndexEntry(till, "100", number);
    core::LogRecord received;
    received.setType(core::LogRecordType::GoodsIn);
    received.voucherNumber = "000001";
    received.lineNumber = "001";
    received.eventTime = till.clock.now();
    received.itemCode = "100";
    received.amount2 = platform::Currency::fromUnits(5);
    received.amount3 = platform::Currency::fromUnits(2);
    core::appendLogRecord(till, received);
    core::leaveWriteMode(till);
    registry.set("Asiakas", "Katelaskenta", "kysy");

    reports::ReportWindow& window = loadReport(2);
    ASSERT_FALSE(HasFailure());
    QWidget* main = ui.backend.window(core::mainWindow(till));
    ASSERT_NE(main, nullptr);

    bool asked = false;
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            asked = true;
            EXPECT_EQ(box.text(), ui::qt::toQString(" Käytetääkö nykyistä ostohintaa? "_w));
            EXPECT_EQ(box.windowTitle(), ui::qt::toQString(" Kysymys"));
            EXPECT_TRUE(box.isModal());
            EXPECT_EQ(box.windowHandle()->transientParent(), main->windowHandle());
            auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->text(), ui::qt::toQString("Kyllä"_w));
            QTest::keyClick(focused, Qt::Key_Return);
        },
        [&] {
            window.pvc[21].setFocus();
            ui.backend.rethrowPending();
        });
    EXPECT_TRUE(asked);
    const std::vector<std::string> shown = window.Picture2.lines();
    // The view shows the text from its third column.
    const auto listed = std::find_if(shown.begin(), shown.end(), [](const std::string& line) {
        return platform::trim(line).starts_with("H000001-001");
    });
    ASSERT_NE(listed, shown.end());
    EXPECT_EQ(platform::trim(listed->substr(listed->size() - 11)), "4.00");
}

// The sales statistics by price on Qt: run from the report window, the viewer's first page shows
// the cash part's rows and its total.
TEST_F(QtRoad, TheSalesByPriceShowTheCashPartOnTheFirstPage) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::enterWriteMode(till);
    for (const int16_t payment : {1, 7}) {
        core::LogRecord sold;
        sold.setType(core::LogRecordType::SaleLine);
        sold.voucherNumber = payment == 1 ? "000001" : "000002";
        sold.lineNumber = "001";
        sold.eventTime = till.clock.now();
        sold.itemCode = "100";
        sold.amount1 = sold.amount2 = platform::Currency::fromRaw(124'000);
        sold.amount3 = platform::Currency::fromUnits(2);
        sold.attribute = 24;
        sold.accountEventKind = payment;
        core::appendLogRecord(till, sold);
    }
    core::leaveWriteMode(till);

    reports::ReportWindow& window = loadReport(124);
    ASSERT_FALSE(HasFailure());
    window.pvc[21].setFocus();
    ui.backend.rethrowPending();
    ASSERT_TRUE(window.Picture2.visible());
    const std::vector<std::string> shown = window.Picture2.lines();
    const auto row = std::find_if(shown.begin(), shown.end(), [](const std::string& line) {
        return platform::trim(line).starts_with("100           TUOTE 100");
    });
    ASSERT_NE(row, shown.end());
    EXPECT_EQ(platform::trim(row->substr(row->size() - 10)), "24.80");
    const auto total = std::find_if(shown.begin(), shown.end(), [](const std::string& line) {
        return platform::trim(line).starts_with("YHTEENSÄ      KÄTEISMAKSUT"_w);
    });
    ASSERT_NE(total, shown.end());
    EXPECT_GT(total, row);
    EXPECT_EQ(platform::trim(total->substr(total->size() - 10)), "24.80");
}

// The daily sales summary on Qt: three days of vouchers, the report picked by its name and run
// over the three days from the keyboard; the viewer's first page shows a line a day and the total.
TEST_F(QtRoad, TheDailySalesSummaryShowsALineADayAndTheTotal) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    {
        // The data set's records stay last; the first goes ten days back, and a voucher closed
        // at ten on each of the two days before today follows it.
        const std::string path = till.dataFolder + "DALMO.004";
        platform::File journal =
            platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone);
        const int32_t count = core::recordCount(journal, core::LogRecord::kSize);
        std::vector<core::LogRecord> records;
        for (int32_t n = 1; n <= count; ++n)
            records.push_back(*core::readRecord<core::LogRecord>(journal, n));
        records[0].eventTime -= 10;
        const double today = std::floor(till.clock.now());
        std::vector<core::LogRecord> reordered = {records[0]};
        for (const double day : {today - 2, today - 1}) {
            core::LogRecord& closing = reordered.emplace_back();
            closing.setType(core::LogRecordType::VoucherClose);
            closing.eventTime = day + 10.0 / 24;
            closing.attribute = 1;
            closing.amount4 = platform::Currency::fromUnits(100);
        }
        reordered.insert(reordered.end(), records.begin() + 1, records.end());
        for (std::size_t n = 0; n < reordered.size(); ++n) {
            core::writeRecord(journal, static_cast<int32_t>(n + 1), reordered[n]);
        }
    }
    core::enterWriteMode(till);
    core::LogRecord closing;
    closing.setType(core::LogRecordType::VoucherClose);
    closing.eventTime = till.clock.now();
    closing.attribute = 1;
    closing.amount4 = platform::Currency::fromUnits(50);
    core::appendLogRecord(till, closing);
    core::leaveWriteMode(till);
    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    reports::ReportWindow& reports = reports::reportWindow(till);
    QWidget* name = ui.backend.widget(reports.akoodi3);
    ASSERT_EQ(QApplication::focusWidget(), name);
    // Typed key by key: "ä" comes with its text, as a Nordic keyboard sends it.
    for (const QChar c : QString::fromUtf8("päivämyynti m")) {
        if (c.unicode() < 128) {
            QTest::keyClick(name, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(name, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Adiaeresis, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(name, &release);
    }
    EXPECT_EQ(reports.akoodi3.text(), "PÄIVÄMYYNTI M"_w);
    typeIntoList(&search::SearchWindow::haey, {Qt::Key_Return});
    QTest::keyClick(name, Qt::Key_Less);
    ui.backend.rethrowPending();
    ASSERT_EQ(till.reportEngine.reportInfo[3], "78");
    QWidget* start = ui.backend.widget(reports.pvmin[0]);
    ASSERT_EQ(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_Minus);
    QTest::keyClick(start, Qt::Key_Minus);
    const double today = std::floor(till.clock.now());
    ASSERT_EQ(reports.pvmin[0].text(), core::formatDateLong(today - 2));
    QWidget* view = ui.backend.widget(reports.Picture2);
    for (int step = 0; step < 14 && QApplication::focusWidget() != view; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui.backend.rethrowPending();
    }
    ASSERT_EQ(QApplication::focusWidget(), view);
    const std::vector<std::string> page = reports.Picture2.lines();
    const auto shows = [&](const std::string& start) {
        return std::count_if(page.begin(), page.end(), [&](const std::string& line) {
            // The viewer sets the text in by its margin.
            const std::size_t text = line.find_first_not_of(' ');
            return text != std::string::npos && line.compare(text, start.size(), start) == 0;
        });
    };
    for (const double day : {today - 2, today - 1, today}) {
        EXPECT_EQ(shows(core::formatDateShort(day)), 1) << core::formatDateShort(day);
    }
    EXPECT_EQ(shows("YHTEENS\xC4"), 1);
    EXPECT_FALSE(ui::qt::grabForm(ui.backend, core::mainWindow(till)).isNull());
}

// The limits on Qt: "<" on the products box opens the limit list with the arrow beside the box,
// Space marks the product and Esc gives the box the focus back, and the summary shows the
// product's block; the row conditions and the voucher chooser open modally, centred.
TEST_F(QtRoad, ALimitIsChosenFromTheListAndTheRowDialogsAreModalAndCentred) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::enterWriteMode(till);
    core::LogRecord closing;
    closing.recordType = "A";
    closing.voucherNumber = "000123";
    closing.eventTime = till.clock.now();
    core::appendLogRecord(till, closing);
    core::leaveWriteMode(till);
    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    reports::ReportWindow& reports = reports::reportWindow(till);
    for (const int box : {5, 9}) reports.pvc[box].setEnabled(true);
    reports.akoodi3.setText("MYYNTI");
    reports.rapkuitti(till);

    QWidget* products = ui.backend.widget(reports.pvc[5]);
    ASSERT_NE(products, nullptr);
    reports.pvc[5].setFocus();
    bool listed = false;
    QTimer::singleShot(0, [&] {
        QWidget* list = ui.backend.widget(search::searchWindow(till).haex);
        ASSERT_NE(list, nullptr);
        listed = list->isVisible() && ui.backend.widget(reports.Nuoli[0])->isVisible();
        EXPECT_EQ(reports.Nuoli[0].top(), reports.pvc[5].top() - 35);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    QTest::keyClick(products, Qt::Key_Less);
    ui.backend.rethrowPending();
    EXPECT_TRUE(listed);
    EXPECT_EQ(QApplication::focusWidget(), products);
    EXPECT_EQ(till.reportEngine.limitSelection.keys(), std::vector<std::string>{"T100"});
    EXPECT_EQ(reports.pvc[5].value(), ui::kChecked);
    const std::vector<std::string> shown = reports.Picture1.lines();
    ASSERT_GE(shown.size(), 12u);
    EXPECT_EQ(shown[9], " RAJAUKSENA ON SEURAAVAT TUOTTEET");
    EXPECT_EQ(shown[11].substr(0, 12), " 100 TUOTE 1");

    const auto centreOf = [this](const ui::Form& form) {
        return ui.backend.window(form)->frameGeometry().center();
    };
    // Mode 2: the row conditions with their bounds, over the main window.
    till.reports.rowDetailMode = 2;
    QWidget* rows = ui.backend.widget(reports.pvc[9]);
    reports.pvc[9].setFocus();
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto& dialog = ui.app.form<reports::RowConditionsDialog>(till);
        QWidget* window = ui.backend.window(dialog);
        asked = window->isVisible() && window->isModal();
        const QPoint offset = centreOf(dialog) - centreOf(core::mainWindow(till));
        EXPECT_LE(offset.manhattanLength(), 40);
        QWidget* text = ui.backend.widget(dialog.kysytxt[reports::kRowSearchText]);
        QTest::keyClicks(text, "vasara");
        for (int field = 0; field < 3; ++field)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(rows, Qt::Key_Space);
    ui.backend.rethrowPending();
    EXPECT_TRUE(asked);
    EXPECT_EQ(reports::rowConditionText(till, reports::kRowSearchText), "VASARA");
    EXPECT_EQ(QApplication::focusWidget(), rows);
    EXPECT_EQ(reports.Picture1.lines().back(), " Hakuteksti:  VASARA");

    // Mode 4: the vouchers of the period, in a dialog centred on the screen.
    QTest::keyClick(rows, Qt::Key_Space);
    till.reports.rowDetailMode = 4;
    for (const int field : {0, 1}) reports.setChosenDay(field, std::floor(till.clock.now()));
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto& chooser = ui.app.form<reports::VoucherChooser>(till);
        QWidget* window = ui.backend.window(chooser);
        chosen = window->isVisible() && window->isModal();
        EXPECT_EQ(chooser.left(), (ui.app.screen().width() - chooser.width()) / 2);
        QTest::keyClick(ui.backend.widget(chooser.List1), Qt::Key_Return);
    });
    QTest::keyClick(rows, Qt::Key_Space);
    ui.backend.rethrowPending();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(reports::chosenVoucherRow(till).substr(0, 8), " M000123");
    EXPECT_EQ(reports.Picture1.lines().back(), " Valittu tosite : M000123");
}

// The settings on Qt: job 8 brings kassa2 to the front on the shop page; the arrows walk the shown
// pages, Up past the top returns to the menu; Enter on "Pankkiliittymä" opens the page, whose
// fields are typed into and walked with Enter up to the save.
TEST_F(QtRoad, TheSettingsPagesAreChosenOpenedAndWalkedWithTheKeys) {
    registry.set("Asiakas", "Poistoajo", "On");
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSettingsJob);
    ui.backend.rethrowPending();
    auto& settings = ui.app.form<admin::SettingsWindow>(till);
    QMdiArea* area = ui.backend.mdiArea(core::mainWindow(till));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(front(), "kassa2");
    EXPECT_EQ(area->activeSubWindow(), subWindow(settings));
    EXPECT_TRUE(subWindow(settings)->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(QApplication::focusWidget(), ui.backend.widget(settings.mlyopt[6]));

    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(QApplication::focusWidget(), pressed);
        ui.backend.rethrowPending();
    };
    const auto focusedOption = [&]() -> int {
        for (int page = 0; page < 10; ++page) {
            if (QApplication::focusWidget() == ui.backend.widget(settings.mlyopt[page]))
                return page;
        }
        return -1;
    };
    std::vector<int> walked;
    for (int step = 0; step < 5; ++step) {
        key(Qt::Key_Up);
        walked.push_back(focusedOption());
    }
    EXPECT_EQ(walked, (std::vector<int>{5, 4, 2, 1, 0}));
    key(Qt::Key_Down);
    EXPECT_EQ(focusedOption(), 1);
    key(Qt::Key_Up);
    ASSERT_EQ(focusedOption(), 0);
    const std::filesystem::path shot = program.file("kassa2.png");
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(shot.string())));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    key(Qt::Key_Return);
    auto* merchant = qobject_cast<QLineEdit*>(ui.backend.widget(settings.yrtie[0]));
    ASSERT_NE(merchant, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), merchant);
    EXPECT_EQ(merchant->palette().color(QPalette::Base), Qt::black);
    EXPECT_EQ(merchant->palette().color(QPalette::Text), Qt::white);
    // Entering the page's field shows its slip beside the page, in a fixed-pitch font.
    ASSERT_GT(settings.Picture2.lines().size(), 5u);
    EXPECT_EQ(settings.Picture2.lines()[3], platform::w(" PANKKILIITTYMÄÄ KOSKEVAT MÄÄRITTELYT"));
    QWidget* slip = ui.backend.widget(settings.Picture2);
    ASSERT_NE(slip, nullptr);
    EXPECT_TRUE(QFontInfo(slip->font()).fixedPitch());
    EXPECT_GE(ui.backend.widget(settings.piFrame)->geometry().left(),
              ui.backend.widget(settings.mlyfram[0])->geometry().right());
    const std::filesystem::path slipShot = program.file("kassa2-slip.png");
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(slipShot.string())));
    QTest::keyClicks(merchant, "a");
    EXPECT_EQ(settings.yrtie[0].text(), "A");
    testing_support::ReceiptDevice slipPrinter(till, program.file("lpt1"));
    for (int field = 0; field < 8; ++field) key(Qt::Key_Return);
    // Saved: the bank settings hold the typed location, and the page's slip went to the printer.
    EXPECT_EQ(till.bankSettings.merchantId.trimmed(), "A");
    ASSERT_EQ(slipPrinter.texts().size(), 1u);
    EXPECT_NE(
        std::find(slipPrinter.texts()[0].begin(), slipPrinter.texts()[0].end(), " Toimipiste : A"),
        slipPrinter.texts()[0].end());
    EXPECT_EQ(focusedOption(), 0);

    // Past the top of the list: the menu.
    key(Qt::Key_Up);
    EXPECT_EQ(front(), "vbmenu");
    EXPECT_EQ(till.currentModule, 'M');
}

// Every module window is a borderless child without a control box: no frame can close, minimise
// or maximise it, so the window in front is always the one currentModule names.
TEST_F(QtRoad, ModuleWindowsHaveNoFrameAndCurrentModuleNamesTheWindowInFront) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    QMdiArea* area = ui.backend.mdiArea(core::mainWindow(till));
    ASSERT_NE(area, nullptr);
    // A settlement bank, so that the card window comes to the front.
    ui.app.form<admin::SettingsWindow>(till).yrtie[4].setText("1");
    struct Module {
        core::ModuleJob job;
        const char* window;
        char code;
    };
    const Module modules[] = {
        {core::kSaleJob, "cfmyy", '0'},         {core::kProductsJob, "cftuo", '1'},
        {core::kGoodsReceiptJob, "cfost", '2'}, {core::kReportsJob, "cfrap", '3'},
        {core::kBenefitsJob, "cfase", '4'},     {core::kCardsJob, "cfkor", '9'},
        {core::kUsersJob, "cfmja", '5'},        {core::kSettingsJob, "kassa2", '6'},
        {core::kInvoicingJob, "cflku", '0'},    {core::kSaleJob, "cfmyy", '0'},
    };
    for (const Module& m : modules) {
        SCOPED_TRACE(m.window);
        core::switchModule(till, m.job);
        ui.backend.rethrowPending();
        const ui::Form* form = ui.app.findForm(m.window);
        ASSERT_NE(form, nullptr);
        QMdiSubWindow* sub = subWindow(*form);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(till.currentModule, m.code);
        EXPECT_EQ(front(), m.window);
        EXPECT_EQ(area->activeSubWindow(), sub);
        const Qt::WindowFlags flags = sub->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        for (Qt::WindowType frameButton :
             {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint}) {
            EXPECT_FALSE(flags.testFlag(frameButton)) << frameButton;
        }
    }
}

// The invoice browser on Qt: job 11 brings it in front over the main window's client area less
// 50 twips, the list has the focus, Down shows the next document and Up on row 0 goes to the menu.
TEST_F(QtRoad, TheInvoiceBrowserShowsTheDocumentsAndIsLeftUpwards) {
    startAndLogIn([](users::LoginWindow&) {});
    for (const char* stem : {"00041", "00042"}) {
        std::string document(84 * 30, ' ');
        for (int line = 1; line <= 3; ++line) {
            std::string text = std::string(stem) + " rivi " + std::to_string(line);
            text.resize(84, ' ');
            document += text;
        }
        testing_support::writeBytes(till.dataFolder + stem + ".lku", document);
    }
    core::switchModule(till, core::kInvoicingJob);
    ui.backend.rethrowPending();
    auto& invoices = ui.app.form<invoicing::InvoiceWindow>(till);
    EXPECT_EQ(front(), "cflku");
    EXPECT_EQ(till.currentModule, '0');
    const ui::Form& main = core::mainWindow(till);
    EXPECT_EQ(invoices.left(), 0);
    EXPECT_EQ(invoices.top(), 0);
    EXPECT_EQ(invoices.width(), main.scaleWidth() - 50);
    EXPECT_EQ(invoices.height(), main.scaleHeight() - 50);
    QWidget* list = ui.backend.widget(invoices.List1);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }));
    EXPECT_EQ(invoices.Picture1.lines().at(4).substr(0, 13), " 00041 rivi 1");
    QTest::keyClick(list, Qt::Key_Down);
    ui.backend.rethrowPending();
    EXPECT_EQ(invoices.List1.listIndex(), 1);
    EXPECT_EQ(invoices.Picture1.lines().at(4).substr(0, 13), " 00042 rivi 1");
    const QImage picture = ui::qt::grabForm(ui.backend, invoices);
    EXPECT_FALSE(picture.isNull());
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        picture.save(QString::fromStdString(std::string(shots) + "/laskut.png"));
    }
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    ui.backend.rethrowPending();
    EXPECT_EQ(till.currentModule, 'M');
    EXPECT_FALSE(invoices.visible());
}

// The payment cards window on Qt: with a settlement bank the menu's job brings it to the front with
// the focus in the card code, white on black with its arrow; the code leads to the name, and Up
// goes back to the code and from there to the menu.
TEST_F(QtRoad, TheCardWindowTakesACodeAndLeadsToTheNameAndBackToTheMenu) {
    startAndLogIn([](users::LoginWindow&) {});
    ui.app.form<admin::SettingsWindow>(till).yrtie[4].setText("1");
    core::switchModule(till, core::kCardsJob);
    ui.backend.rethrowPending();
    auto& cards = ui.app.form<cards::CardWindow>(till);
    EXPECT_EQ(front(), "cfkor");
    ASSERT_NE(subWindow(cards), nullptr);
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(QApplication::focusWidget(), pressed);
        ui.backend.rethrowPending();
    };
    ASSERT_EQ(focused(), "Tkoodi9");
    EXPECT_EQ(cards.Tkoodi9.backColor(), ui::kBlack);
    EXPECT_EQ(cards.Tkoodi9.foreColor(), ui::kWhite);
    EXPECT_TRUE(ui.backend.widget(cards.Nuoli[21])->isVisible());
    // The two focus catchers lie below the frame's visible part.
    for (const int catcher : {7, 10}) {
        QWidget* box = ui.backend.widget(cards.pkopt[catcher]);
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->mapTo(ui.backend.widget(cards.korFra), QPoint(0, 0)).y(),
                  ui.backend.widget(cards.korFra)->height());
    }
    QTest::keyClicks(QApplication::focusWidget(), "4");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), "Tkoodi9");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), "TNIMI9");
    EXPECT_EQ(cards.TNIMI9.backColor(), ui::kBlack);
    EXPECT_FALSE(ui.backend.widget(cards.Nuoli[21])->isVisible());
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(program.file("cfkor.png"))));

    key(Qt::Key_Up);
    ASSERT_EQ(focused(), "Tkoodi9");
    EXPECT_EQ(cards.Tkoodi9.text(), "");
    key(Qt::Key_Up);
    EXPECT_EQ(front(), "vbmenu");
}

// The card definition dialogs on Qt: ticking a type asks its connection code modally over the
// main window, the name following the code; ticking its usage asks the terms, which grow the
// dialog by the copy question once complete.
TEST_F(QtRoad, TheCardDialogsAskTheConnectionCodeAndTheTermsModally) {
    startAndLogIn([](users::LoginWindow&) {});
    ui.app.form<admin::SettingsWindow>(till).yrtie[4].setText("1");
    testing_support::writeBytes(
        till.dataFolder + "DALMO.009",
        testing_support::cardRangeLine("4", "VISA", "", false, false) + "\r\n");
    testing_support::writeBytes(till.dataFolder + "DALMO.008", "AX: AMERICAN EXPRESS\r\n");
    core::fillLookupLists(till);
    core::switchModule(till, core::kCardsJob);
    ui.backend.rethrowPending();
    auto& cards = ui.app.form<cards::CardWindow>(till);
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(QApplication::focusWidget(), pressed);
        ui.backend.rethrowPending();
    };
    QTest::keyClicks(QApplication::focusWidget(), "4");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), "pkopt(8)");
    key(Qt::Key_Space);
    ASSERT_TRUE(cards.pkopt[3].enabled());
    cards.pkopt[3].setFocus();
    const ui::Form& main = core::mainWindow(till);
    const auto cardDialogShot = [this](const std::string& name) {
        const char* shots = std::getenv("NOXWIN_TEST_SHOTS");
        return QString::fromStdString(shots != nullptr ? std::string(shots) + "/" + name
                                                       : program.file(name));
    };

    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto& codes = ui.app.form<cards::ConnectionCodeDialog>();
        QWidget* window = ui.backend.window(codes);
        asked = window->isVisible() && window->isModal();
        EXPECT_EQ(codes.left(), (main.width() - codes.width()) / 2 + main.left());
        EXPECT_EQ(codes.top(), (main.height() - codes.height()) / 2 + main.top());
        EXPECT_EQ(focused(), "kysytxt(0)");
        EXPECT_EQ(codes.kysytxt[0].backColor(), ui::kBlack);
        EXPECT_EQ(codes.kysytxt[0].foreColor(), ui::kWhite);
        QTest::keyClicks(QApplication::focusWidget(), "ax");
        EXPECT_EQ(codes.kysytxt[0].text(), "AX");
        EXPECT_EQ(codes.kysytxt[1].text(), "AMERICAN EXPRESS");
        EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, codes, cardDialogShot("cdlii.png")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    key(Qt::Key_Space);
    EXPECT_TRUE(asked);
    EXPECT_EQ(cards.pkopt[3].value(), ui::kChecked);
    EXPECT_EQ(cards.cardLine().substr(61, 2), "AX");
    EXPECT_EQ(focused(), "pkopt(3)");

    cards.pkopt[6].setFocus();
    bool termsAsked = false;
    QTimer::singleShot(0, [&] {
        auto& terms = ui.app.form<cards::CardTermsDialog>();
        QWidget* window = ui.backend.window(terms);
        termsAsked = window->isVisible() && window->isModal();
        EXPECT_EQ(terms.height(), 3400);
        EXPECT_EQ(focused(), "kysytxt(2)");
        for (int field = 2; field <= 5; ++field) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_EQ(focused(), "kysytxt(6)");
        QTest::keyClicks(QApplication::focusWidget(), "0800123");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "1234");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(terms.height(), 5300);
        EXPECT_EQ(focused(), "kysChk");
        EXPECT_EQ(terms.kysytxt[7].text(), "0001234");
        EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, terms, cardDialogShot("cdkor.png")));
        // Back to the minimum, and from there the terms are cancelled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(terms.height(), 3400);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    });
    key(Qt::Key_Space);
    EXPECT_TRUE(termsAsked);
    EXPECT_EQ(cards.pkopt[6].value(), ui::kUnchecked);
    EXPECT_EQ(focused(), "pkopt(6)");
}

// The till sale on Qt: the module switch brings the window to the front at its place, the customer
// frame opens over the line frame, and what the cashier types reaches the product code, with the
// window's hot keys seeing every key first.
TEST_F(QtRoad, TheSaleWindowTakesItsPlaceAndTheKeys) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    QMdiSubWindow* sub = subWindow(sale);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(ui.backend.mdiArea(core::mainWindow(till))->activeSubWindow(), sub);
    // The main window fits its active child into its client area; the child shows at its own
    // twips.
    EXPECT_EQ(sub->geometry(),
              QRect(sale.left() / 15, sale.top() / 15, sale.width() / 15, sale.height() / 15));

    QWidget* customer = ui.backend.widget(sale.Asframe);
    QWidget* lines = ui.backend.widget(sale.myframe);
    QWidget* payment = ui.backend.widget(sale.maframe);
    QWidget* receipt = ui.backend.widget(sale.piFrame);
    ASSERT_TRUE(customer && lines && payment && receipt);
    EXPECT_EQ(lines->geometry(), QRect(4, qRound(1150 / 15.0), 412, 344));
    EXPECT_TRUE(customer->geometry().bottom() < lines->geometry().top());
    EXPECT_TRUE(lines->geometry().right() < receipt->geometry().left());
    EXPECT_FALSE(payment->isVisible());
    // Opened, the customer frame lies over the line frame.
    sale.Asframe.setHeight(6330);
    QWidget* onTop = customer->parentWidget()->childAt(lines->geometry().center());
    EXPECT_TRUE(onTop == customer || customer->isAncestorOf(onTop));
    sale.Asframe.setHeight(1150);

    auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Tkoodi0));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    EXPECT_EQ(code->palette().color(QPalette::Base), Qt::black);
    EXPECT_EQ(code->palette().color(QPalette::Text), Qt::white);
    sale.Tkoodi0.setText("999");
    QTest::keyClicks(code, "123");
    ui.backend.rethrowPending();
    EXPECT_EQ(sale.Tkoodi0.text(), "123");
    EXPECT_EQ(code->text(), "123");
    // Ctrl alone opens the responsible-seller dialog at once, a tool window without a button in
    // the task bar; Enter closes it.
    users::ResponsibleSellerDialog& seller = users::responsibleSellerDialog(till);
    bool sellerShown = false;
    QTimer::singleShot(0, [&] {
        sellerShown = seller.visible();
        QWidget* window = ui.backend.window(seller);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Vastuumyyjä"));
        // The Ctrl did not reach the code field, which leaving padded to its 13 characters.
        EXPECT_EQ(platform::trimRight(sale.Tkoodi0.text()), "123");
        QWidget* list = ui.backend.widget(seller.Lista);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(code, Qt::Key_Control, Qt::ControlModifier);
    ui.backend.rethrowPending();
    EXPECT_TRUE(sellerShown);
    EXPECT_FALSE(seller.visible());
}

// A sale line entered on Qt: the line fields are emptied and the focus returns to the product
// code; the 998th line, the last a voucher takes, opens the payment frame in the line frame's place
// with the focus in the paid field, after the three line-count messages.
TEST_F(QtRoad, AnEnteredSaleLineEmptiesTheFieldsAndTooManyLinesAskThePayment) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    products::ProductRecord& coffee = till.currentProduct;
    coffee.code = "1001";
    coffee.name = "KAHVI";
    coffee.unit = "PKT";
    coffee.vatPercent = 24;
    const auto typeLine = [&] {
        sale.Tkoodi0.setText("1001");
        sale.Tnimi.setText("KAHVI");
        sale.Mhinta.setText("12.40");
        till.sale.lastPriceText = "12.40";
        sale.Mkpl.setText("2");
        sale.Mkpl.setFocus();
        sale::enterSaleLine(till);
        ui.backend.rethrowPending();
    };
    auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Tkoodi0));
    auto* quantity = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Mkpl));
    ASSERT_TRUE(code && quantity);
    typeLine();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    EXPECT_EQ(quantity->text(), "");
    EXPECT_EQ(core::formatTwoDecimals(till.sale.payment.exactTotal), "24.80");
    EXPECT_EQ(sale.akoodi0.text(), "*");

    for (int16_t n = 2; n <= 997; ++n) {
        till.sale.line(n).lineText = "RIVI";
        sale.myylista.addItem(" RIVI      *");
    }
    till.sale.saleLineCount = 997;
    sale.setSelectedLine(998);
    typeLine();
    EXPECT_EQ(std::count(unexpectedBoxes.begin(), unexpectedBoxes.end(), '\n'), 3);
    unexpectedBoxes.clear();
    auto* paid = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Annettu[0]));
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(ui.app.activeControl(), &sale.Annettu[0]);
    EXPECT_TRUE(paid->isVisible());
    // The boxes leave no window active on the offscreen platform, which has no window manager to
    // hand the activation back: the paid field is the focus of its window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paid->window()->focusWidget() == paid; }));
    QWidget* lines = ui.backend.widget(sale.myframe);
    QWidget* payment = ui.backend.widget(sale.maframe);
    EXPECT_TRUE(payment->isVisible());
    EXPECT_EQ(lines->height(), qRound(sale::SaleWindow::kPaymentLineFrameHeight / 15.0));
    EXPECT_LE(lines->geometry().bottom(), payment->geometry().top());
}

// The on-screen receipt on Qt: entered lines are drawn into the receipt picture with the subtotal
// under them; a selected line is drawn bold in dark blue on the tool-tip background, and stepping
// past the last line brings back the grey of line entry.
TEST_F(QtRoad, TheReceiptPictureShowsTheLinesAndTheSelectedLine) {
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    for (const char* code : {"100", "200"}) {
        ASSERT_GT(core::holdFoundItem(till, core::findItemByCode(till, code)), 0);
        products::showFoundItem(till);
        sale.Mhinta.setText("2.50");
        sale.Mkpl.setText("2");
        sale::enterSaleLine(till);
        ui.backend.rethrowPending();
    }
    QWidget* picture = ui.backend.widget(sale.myykuitti);
    ASSERT_NE(picture, nullptr);
    const std::vector<std::string> rows = sale.myykuitti.lines();
    const auto shown = [&](const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    EXPECT_TRUE(shown(" TUOTE 100" + std::string(28, ' ') + "     *"));
    EXPECT_TRUE(shown(" TUOTE 200" + std::string(28, ' ') + "     *"));
    EXPECT_TRUE(shown(platform::w(" Välisumma           euro       10.00 ")));

    const auto pixels = [&](const QColor& colour) {
        ui.backend.flush();
        const QImage image = picture->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
        }
        return count;
    };
    const QColor darkBlue(0, 0, 128);
    const QColor entryGrey(224, 224, 224);
    EXPECT_EQ(pixels(darkBlue), 0);
    EXPECT_GT(pixels(entryGrey), picture->width() * picture->height() / 2);

    sale.myytos(till, 0);
    ui.backend.rethrowPending();
    EXPECT_EQ(sale.keptFacts().selectedLine, 1);
    EXPECT_EQ(sale.recalledLineCode(), "100");
    EXPECT_GT(pixels(darkBlue), 20);
    EXPECT_EQ(pixels(entryGrey), 0);
    const QColor tooltip = ui::qt::toQColor(ui::kColorInfoBackground);
    EXPECT_GT(pixels(tooltip), picture->width() * picture->height() / 2);

    sale.myytos(till, 1);
    sale.myytos(till, 1);
    ui.backend.rethrowPending();
    EXPECT_EQ(sale.keptFacts().selectedLine, 3);
    EXPECT_EQ(pixels(darkBlue), 0);
    EXPECT_GT(pixels(entryGrey), picture->width() * picture->height() / 2);
}

// The stock per store on Qt: Shift and "?" in the product code opens cdlas over the main window
// with the focus on Ok, a key closes it and the code field has the focus again; with thirty
// stores the list has the focus and Down scrolls it.
TEST_F(QtRoad, TheStockPerStoreOpensOverTheMainWindowFromTheSaleWindow) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    const auto layStores = [&](int stores) {
        std::string names;
        std::string table;
        for (int store = 1; store <= stores; ++store) {
            names += platform::left("Myymala " + std::to_string(store) + std::string(13, ' '), 13) +
                     "\r\n";
            char key[32];
            std::snprintf(key, sizeof key, "ABC          %03d", store);
            table += key;
            const int64_t raw = store * 25'000LL;
            for (int byte = 0; byte < 8; ++byte)
                table += static_cast<char>((raw >> (8 * byte)) & 0xFF);
        }
        testing_support::writeBytes(till.dataFolder + "Varasto.Lst", names);
        testing_support::writeBytes(till.dataFolder + "Varasto.Dat", table);
    };
    layStores(3);
    auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Tkoodi0));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    QTest::keyClicks(code, "ABC");

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto& stocks = *ui.app.existingForm<products::StoreStocksDialog>();
        QWidget* window = ui.backend.window(stocks);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(" Tuotevarastot myymälöittäin"));
        // Centred over the main window.
        const QRect main = ui.backend.window(core::mainWindow(till))->frameGeometry();
        EXPECT_NEAR(window->frameGeometry().center().x(), main.center().x(), 20);
        auto* list = qobject_cast<QListWidget*>(ui.backend.widget(stocks.Lista));
        ASSERT_NE(list, nullptr);
        // The rows reach the widget when the window system has drawn the changes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }));
        if (list->count() > 0) {
            EXPECT_EQ(list->item(0)->text().toStdString(), " Myymala 1                2,5");
        }
        EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
        QWidget* ok = ui.backend.widget(stocks.Command);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ok; }));
        EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, stocks,
                                               QString::fromStdString(program.file("cdlas.png"))));
        shown = true;
        QTest::keyClick(ok, Qt::Key_X);
    });
    QTest::keyClick(code, Qt::Key_Question, Qt::ShiftModifier);
    ui.backend.rethrowPending();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(
        ui.backend.window(*ui.app.existingForm<products::StoreStocksDialog>())->isVisible());
    EXPECT_EQ(till.dialogOpenFlag, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    EXPECT_TRUE(sale.Tkoodi0.hasFocus());

    // The store list is read when the dialog loads: a new run, thirty stores.
    ui.app.existingForm<products::StoreStocksDialog>()->unload();
    layStores(30);
    // Coming back into the code field began a new line: the code is typed again.
    QTest::keyClicks(code, "ABC");
    bool scrolled = false;
    QTimer::singleShot(0, [&] {
        auto& stocks = *ui.app.existingForm<products::StoreStocksDialog>();
        auto* list = qobject_cast<QListWidget*>(ui.backend.widget(stocks.Lista));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 30; }));
        EXPECT_FALSE(ui.backend.widget(stocks.Command)->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }));
        for (int step = 0; step < 29; ++step) QTest::keyClick(list, Qt::Key_Down);
        scrolled =
            stocks.visible() && stocks.Lista.listIndex() == 28 && stocks.Lista.topIndex() > 0;
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(code, Qt::Key_Question, Qt::ShiftModifier);
    ui.backend.rethrowPending();
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
}

// The goods receipt's serial dialog on Qt: lines typed into the box, upper-cased, and two Ups on
// the first line leave it upwards with the count.
TEST_F(QtRoad, TheSerialDialogTakesTypedLinesAndIsLeftUpwards) {
    startAndLogIn([](users::LoginWindow&) {});
    auto& serials = ui.app.form<products::GoodsReceiptSerialDialog>(till);
    serials.callerValue = "2";
    serials.productCode = "3003";
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QPlainTextEdit*>(ui.backend.widget(serials.torek));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }));
        EXPECT_EQ(box->palette().color(QPalette::Base), Qt::black);
        QTest::keyClicks(box, "a1");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "+b2");
        EXPECT_EQ(box->toPlainText().toStdString(), "A1\n+B2");
        EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, serials,
                                               QString::fromStdString(program.file("cdser1.png"))));
        typed = true;
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
    });
    serials.showModal();
    ui.backend.rethrowPending();
    ASSERT_TRUE(typed);
    EXPECT_FALSE(serials.visible());
    EXPECT_EQ(serials.counted.exit, products::SerialBoxExit::Up);
    EXPECT_EQ(serials.counted.count, "2");
    EXPECT_EQ(serials.torek.text(), "A1\r\n+B2");
}

// A campaign on Qt: job 5 puts the focus in its name; the name, Enter, "+" in the start day and
// Enter lead to the first limit box; "<" on the products box opens the limit list above the
// window, Space marks a product and Enter gives the box the focus back with its section drawn;
// Enter past the last box prints the campaign, which takes its number, and writes its file.
TEST_F(QtRoad, ACampaignIsNamedDatedLimitedAndPrintedFromTheKeyboard) {
    testing_support::ReceiptDevice printer(till, program.file("lp0"));
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::switchModule(till, core::kBenefitsJob);
    ui.backend.rethrowPending();
    auto& campaigns = ui.app.form<customers::BenefitWindow>(till);
    EXPECT_EQ(front(), "cfase");
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(QApplication::focusWidget(), pressed);
        ui.backend.rethrowPending();
    };
    ASSERT_EQ(focused(), "akoodi4");
    QTest::keyClicks(QApplication::focusWidget(), "syksy");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), "pvmin(3)");
    const double today = std::floor(till.clock.now());
    campaigns.pvmin[3].setSelStart(0);
    key(Qt::Key_Plus);
    EXPECT_EQ(campaigns.pvmin[3].text(), core::formatDateLong(today + 1));
    key(Qt::Key_Down);
    key(Qt::Key_Plus);
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), "hetu(0)");
    QTest::keyClicks(QApplication::focusWidget(), "15");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), "pvc(10)");
    for (int box = 10; box < 13; ++box) key(Qt::Key_Return);
    ASSERT_EQ(focused(), "pvc(13)");

    bool listed = false;
    QTimer::singleShot(0, [&] {
        const auto& list = search::searchWindow(till);
        QWidget* rows = ui.backend.widget(list.haex);
        ASSERT_NE(rows, nullptr);
        listed = rows->isVisible() && front() == "cfhae";
        EXPECT_EQ(campaigns.Nuoli[0].caption(), "<");
        EXPECT_EQ(campaigns.piFrame.caption(), "Rajaushaku");
        QTest::keyClick(rows, Qt::Key_Space);
        QTest::keyClick(rows, Qt::Key_Return);
    });
    key(Qt::Key_Less);
    EXPECT_TRUE(listed);
    EXPECT_EQ(focused(), "pvc(13)");
    EXPECT_EQ(campaigns.pvc[13].value(), ui::kChecked);
    EXPECT_EQ(campaigns.selection, std::vector<std::string>{"T100"});
    EXPECT_EQ(campaigns.piFrame.caption(), "Kuitti");
    const std::vector<std::string> shown = campaigns.Picture2.lines();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 3], " RAJAUKSENA ON SEURAAVAT TUOTTEET");
    EXPECT_EQ(shown.back().substr(0, 12), " 100 TUOTE 1");
    EXPECT_TRUE(QFontInfo(ui.backend.widget(campaigns.Picture2)->font()).fixedPitch());
    const std::filesystem::path shot = program.file("cfase.png");
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(shot.string())));

    key(Qt::Key_Return);
    EXPECT_EQ(focused(), "akoodi4");
    EXPECT_EQ(campaigns.akoodi4.text(), "");
    const auto printed = printer.texts();
    ASSERT_FALSE(printed.empty());
    const std::vector<std::string>& campaign = printed.back();
    EXPECT_NE(std::find(campaign.begin(), campaign.end(), " KAMPANJA : SYKSY"), campaign.end());
    EXPECT_NE(std::find(campaign.begin(), campaign.end(), " ALENNUS  : 15  %"), campaign.end());
    const std::string file = till.dataFolder + "a0001.0ET";
    ASSERT_TRUE(platform::fileExists(file));
    const std::string text = platform::File::openSharedRead(file).readAll();
    const std::string day = core::dayNumberTag(today + 1);
    const std::string head = day + "\r\n" + day + "\r\nSYKSY\r\n-15\r\n0\r\n0\r\n0\r\n1\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\r\n*\r\n"), std::string::npos);
    // A product key is kept with its code padded to the code field's 13 characters.
    EXPECT_NE(text.find("\r\nT100" + std::string(10, ' ') + "\r\n"), std::string::npos);
}

// The till closed by the menu on Qt: the question answered Yes, the log-out slip and the cash
// settlement reach the receipt printer, the day marker goes and the program ends.
TEST_F(QtRoad, SuljeKassaWithYesClosesTheDayAndEndsTheProgram) {
    testing_support::ReceiptDevice printer(till, program.file("lp0"));
    startAndLogIn([](users::LoginWindow&) {});
    ui.app.form<admin::SettingsWindow>(till).Chk[3].setValue(ui::kChecked);
    const std::string marker = program.path() + "DATASET/DALMO.01@";
    ASSERT_TRUE(platform::fileExists(marker));
    core::switchModule(till, core::kMenuJob);
    core::MenuWindow& menu = core::menuWindow(till);
    QWidget* option = ui.backend.widget(menu.Opt[9]);
    ASSERT_NE(option, nullptr);
    menu.Opt[9].setFocus();

    boxWatch.stop();
    QString asked;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible()) continue;
            asked += box->text();
            const QString wanted = QString::fromUtf8(
                box->text().startsWith(QString::fromUtf8("Päätetäänkö")) ? "Kyllä" : "Ei");
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == wanted) button->click();
            }
        }
    });
    answer.start();
    bool ended = false;
    try {
        QTest::keyClick(option, Qt::Key_Return);
        ui.backend.rethrowPending();
    } catch (const core::ProgramExit& exit) {
        ended = exit.code() == 0;
    }
    answer.stop();
    EXPECT_TRUE(ended);
    EXPECT_EQ(asked, QString::fromUtf8("Päätetäänkö päivän myynti ?"));
    EXPECT_FALSE(platform::fileExists(marker));
    const auto texts = printer.texts();
    ASSERT_GE(texts.size(), 2u);
    const auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(
        has(texts[texts.size() - 2], platform::w(" Loki .. : Kassajärjestelmä suljettu  ")));
    EXPECT_TRUE(std::any_of(texts.back().begin(), texts.back().end(), [](const std::string& line) {
        return line.rfind(platform::w(" PÄIVÄ PÄÄTETTY     "), 0) == 0;
    }));
}

// With four data sets the open list reaches over the code label and field: it lies on top, so
// that every row can be seen and chosen.
TEST_F(QtRoad, TheOpenDataSetListLiesAboveTheCodeField) {
    for (const char* name : {"Alfa", "Beta", "Gamma", "Delta"}) program.subfolder(name);
    startAndLogIn([&](users::LoginWindow& login) {
        auto* list = qobject_cast<QListWidget*>(ui.backend.widget(login.plku));
        QWidget* field = ui.backend.widget(login.Text1);
        QWidget* label = ui.backend.widget(login.Label1);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(label, nullptr);
        // The rows and the focus arrive with the window system's next events.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list->count() == 4 && QApplication::focusWidget() == list; }));
        ASSERT_EQ(list->count(), 4);
        EXPECT_TRUE(list->geometry().contains(field->geometry().center()));
        for (QWidget* below : {field, label}) {
            QWidget* onTop = below->parentWidget()->childAt(below->geometry().center());
            EXPECT_TRUE(onTop == list || list->isAncestorOf(onTop))
                << (onTop ? onTop->metaObject()->className() : "nothing");
        }
        // Each row in turn comes into sight as the keys choose it; Enter takes the last one.
        for (int row = 0; row < list->count(); ++row) {
            if (row > 0) QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(list->currentRow(), row);
            const QRect rowRect = list->visualItemRect(list->item(row));
            EXPECT_TRUE(list->viewport()->rect().contains(rowRect.center())) << row;
            EXPECT_TRUE(list->isAncestorOf(field->parentWidget()->childAt(
                list->mapToParent(list->viewport()->mapTo(list, rowRect.center())))))
                << row;
        }
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(till.workFolder, program.path() + "Gamma/");
    });
}

// The whole cash sale typed into the real widgets: a product made at the till for an unknown
// code, a counted product scanned, each quantity confirmed, Enter on the empty code and 50 paid;
// the journal, the stock and the series read back, and option 0 welcomes the next customer.
TEST_F(QtRoad, ACashSaleTypedIntoTheWidgetsIsCommittedPrintedAndEnded) {
    testing_support::CashSaleRoad road(till, program);
    sale::SaleWindow& sale = openSaleForCashRoad(road);
    const auto type = [&](const std::string& keys) { typeIntoFocus(keys); };
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    ASSERT_EQ(focused(), "Tkoodi0");

    bool made = false;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(front(), "cdnew");
        type(testing_support::CashSaleRoad::kNewProductKeys);
        made = true;
    });
    type(std::string(testing_support::CashSaleRoad::kNewCode) + "\r");
    ASSERT_TRUE(made);
    ASSERT_EQ(focused(), "Mkpl");
    type("\r");
    type(std::string(testing_support::CashSaleRoad::kCountedCode) + "\r");
    ASSERT_EQ(focused(), "Mkpl");
    type("\r");
    ASSERT_EQ(focused(), "Tkoodi0");
    type("\r");
    ASSERT_EQ(focused(), "Annettu(0)");
    auto* paid = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Annettu[0]));
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->text(), "13.50");
    type(std::string(testing_support::CashSaleRoad::kPaid) + "\r");
    ASSERT_EQ(focused(), "mop(0)");
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;

    road.expectJournalStockAndSeries();
    road.displayed();
    type("\r");
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_NE(road.displayed().find(testing_support::CashSaleRoad::kWelcome), std::string::npos);
}

// The cash sale paid while the disk is full: the box tells that the voucher was not stored, and
// once it is closed the cashier sees the paid field with the focus, no helper box beside the
// total and no "Maksettu" on the receipt picture; with room made, Enter pays the sale once.
TEST_F(QtRoad, ACashSalePaidOnAFullDiskIsToldAndPaidAgainFromThePaidField) {
    testing_support::CashSaleRoad road(till, program);
    sale::SaleWindow& sale = openSaleForCashRoad(road);
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    QTimer::singleShot(0, [&] { typeIntoFocus(testing_support::CashSaleRoad::kNewProductKeys); });
    typeIntoFocus(std::string(testing_support::CashSaleRoad::kNewCode) + "\r\r");
    typeIntoFocus(std::string(testing_support::CashSaleRoad::kCountedCode) + "\r\r\r");
    ASSERT_EQ(focused(), "Annettu(0)");
    const std::vector<std::string> pictureBefore = sale.myykuitti.lines();
    const int32_t journalBefore = core::logRecordCount(till);

    std::vector<std::string> told;
    std::optional<testing_support::DiskFullFrom> full;
    full.emplace(3);
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            told.push_back(platform::toWindows1252(box.text().toStdString()));
            // The cashier makes room while reading.
            full.reset();
            box.done(QMessageBox::Ok);
        },
        [&] { typeIntoFocus(std::string(testing_support::CashSaleRoad::kPaid) + "\r"); });
    full.reset();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Tositetta ei tallennettu"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(till.dataFolder), std::string::npos) << told[0];

    // Where the cashier can go on: the paid field shown, focused and holding the total.
    EXPECT_EQ(focused(), "Annettu(0)");
    auto* paid = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Annettu[0]));
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->isVisible());
    EXPECT_TRUE(paid->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return paid->window()->focusWidget() == paid; }));
    EXPECT_EQ(paid->text(), "13.50");
    QWidget* helper = ui.backend.widget(sale.APUTXT);
    EXPECT_TRUE(helper == nullptr || !helper->isVisible());
    EXPECT_EQ(sale.myykuitti.lines(), pictureBefore);
    EXPECT_EQ(core::logRecordCount(till), journalBefore);

    typeIntoFocus(std::string(testing_support::CashSaleRoad::kPaid) + "\r");
    ASSERT_EQ(focused(), "mop(0)");
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
    road.expectJournalStockAndSeries();
    typeIntoFocus("\r");
    EXPECT_EQ(focused(), "Tkoodi0");
}

// The bonus report without a preset percent asks for it over the report window, the focus in its
// box; "12,5" and Enter close the prompt and the report runs with 12.5 %.
TEST_F(QtRoad, TheBonusReportAsksForThePercent) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    till.registry.set("Asiakas", "AsiakasBonus", "");
    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    reports::ReportWindow& reports = reports::reportWindow(till);
    QWidget* name = ui.backend.widget(reports.akoodi3);
    QTest::keyClicks(name, "asiakasbonus");
    typeIntoList(&search::SearchWindow::haey, {Qt::Key_Down, Qt::Key_Return});
    QTest::keyClick(name, Qt::Key_Less);
    ui.backend.rethrowPending();
    ASSERT_EQ(till.reportEngine.reportInfo[3], "83");

    bool asked = false;
    int ticksShown = 0;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* bonus = ui.app.existingForm<customers::BonusDialog>();
        if (asked || bonus == nullptr || !bonus->isShown()) return;
        QWidget* box = ui.backend.widget(bonus->Text1);
        // A loaded machine may activate the new window a few ticks after showing it.
        if (QApplication::focusWidget() != box && ++ticksShown < 40) return;
        QWidget* window = ui.backend.window(*bonus);
        asked = true;
        EXPECT_TRUE(window != nullptr && window->isVisible() && window->isModal());
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, "12,5");
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    QWidget* view = ui.backend.widget(reports.Picture2);
    for (int step = 0; step < 12 && QApplication::focusWidget() != view; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui.backend.rethrowPending();
    }
    poll.stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(till.reportEngine.givenBonusPercent.given, "12.5");
    EXPECT_EQ(till.reportEngine.run.bonusPercent, platform::Currency::fromDouble(12.5));
    // The report ran into its view, its header naming the percent.
    EXPECT_TRUE(view->isVisible());
    const auto text = core::readTextLines(till, till.workFolder + "DALMO.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_FALSE(text->empty());
    EXPECT_NE((*text)[0].find("12.5%"), std::string::npos) << (*text)[0];
}

// Keys to the widget of the control that has the focus when each key comes.
void pressOnQt(ui::qt::QtParts& parts, const std::vector<std::pair<Qt::Key, std::string>>& keys) {
    for (const auto& [key, text] : keys) {
        ASSERT_NE(parts.app.activeControl(), nullptr);
        QWidget* widget = parts.backend.widget(*parts.app.activeControl());
        ASSERT_NE(widget, nullptr) << ui::controlLabel(parts.app.activeControl());
        if (text.empty()) {
            QTest::keyClick(widget, key);
        } else {
            QTest::keyClicks(widget, QString::fromStdString(text));
        }
        parts.backend.rethrowPending();
    }
}

// Where the pictures of a run go: $NOXWIN_SHOTS when set, else the test's own folder.
std::string shotPath(const TempFolder& folder, const std::string& name) {
    const char* shots = std::getenv("NOXWIN_SHOTS");
    return shots != nullptr ? std::string(shots) + "/" + name : folder.file(name);
}

// A cash sale of two lines typed at the till, then the cash voucher journal picked by name and
// run from the keyboard: the viewer's first page shows both lines, the second with the voucher's
// total, and the posting line of its closing record.
TEST_F(QtRoad, TheCashVoucherJournalShowsASaleTypedAtTheTill) {
    installReportCatalogue();
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    testing_support::appendProduct(till, testing_support::sampleProduct("1002", "TEE"));
    till.app->form<admin::SettingsWindow>(till).Chk[0].setValue(ui::kChecked);
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == "Tkoodi0"; }));
    const std::string code = testing_support::CashSaleRoad::kCountedCode;
    pressOnQt(ui, {{Qt::Key_unknown, code},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""},
                   {Qt::Key_unknown, "1002"},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "Annettu(0)");
    pressOnQt(ui, {{Qt::Key_unknown, "50"}, {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "mop(0)");
    pressOnQt(ui, {{Qt::Key_Return, ""}});

    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    reports::ReportWindow& reports = reports::reportWindow(till);
    QWidget* name = ui.backend.widget(reports.akoodi3);
    QTest::keyClicks(name, "kassap");
    typeIntoList(&search::SearchWindow::haey, {Qt::Key_Return});
    QTest::keyClick(name, Qt::Key_Less);
    ui.backend.rethrowPending();
    ASSERT_EQ(till.reportEngine.reportInfo[3], "32");
    QWidget* view = ui.backend.widget(reports.Picture2);
    for (int step = 0; step < 12 && QApplication::focusWidget() != view; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui.backend.rethrowPending();
    }
    ASSERT_EQ(QApplication::focusWidget(), view);
    const std::vector<std::string> page = reports.Picture2.lines();
    // The report line that begins so, without the viewer's margin and the blanks after it.
    const auto lineOf = [&](const std::string& start) {
        for (const std::string& line : page) {
            const std::size_t text = line.find_first_not_of(' ');
            if (text != std::string::npos && line.compare(text, start.size(), start) == 0)
                return platform::trimRight(line.substr(text));
        }
        return std::string();
    };
    const std::string first = lineOf("M000001-001   " + code);
    const std::string second = lineOf("M000001-002   1002");
    const std::string posting = lineOf("M000001 ***");
    EXPECT_NE(first.find("KAHVI"), std::string::npos) << first;
    EXPECT_EQ(first.size(), 84u) << first;
    EXPECT_NE(second.find("TEE"), std::string::npos) << second;
    EXPECT_EQ(second.size(), 98u) << second;
    EXPECT_TRUE(second.ends_with(" 20.00")) << second;
    EXPECT_EQ(posting.size(), 98u) << posting;
    EXPECT_TRUE(posting.ends_with(" 20.00")) << posting;
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

TEST_F(QtRoad, TheProductWindowShowsAProductItsEventLogAndWalksToTheGroup) {
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::switchModule(till, core::kProductsJob);
    ui.backend.rethrowPending();
    products::ProductWindow& window = till.app->form<products::ProductWindow>(till);
    EXPECT_EQ(front(), "cftuo");
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    ASSERT_EQ(focused(), "Tkoodi1");
    pressOnQt(ui, {{Qt::Key_unknown, "100"}, {Qt::Key_Return, ""}});
    EXPECT_EQ(platform::trim(window.TNIMI1.text()), "TUOTE 100");
    EXPECT_EQ(focused(), "Tkoodi1");
    pressOnQt(ui, {{Qt::Key_Return, ""}});
    EXPECT_EQ(focused(), "TNIMI1");
    EXPECT_EQ(window.piFrame.caption(), "Tapahtumaloki");
    EXPECT_EQ(window.tuokuitti.lines().size(), 25u);
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(shotPath(program, "cftuo.png"))));
    pressOnQt(ui, {{Qt::Key_Down, ""}});
    EXPECT_EQ(focused(), "mpanot");
    pressOnQt(ui, {{Qt::Key_Down, ""}});
    EXPECT_EQ(focused(), "tryh(0)");
    // Back to the code and up to the menu.
    window.Tkoodi1.setFocus();
    pressOnQt(ui, {{Qt::Key_Up, ""}});
    EXPECT_EQ(till.currentModule, 'M');
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

TEST_F(QtRoad, ANewProductTypedIntoTheProductWindowIsSavedWithItsCount) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kProductsJob);
    ui.backend.rethrowPending();
    products::ProductWindow& window = till.app->form<products::ProductWindow>(till);
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    ASSERT_EQ(focused(), "Tkoodi1");
    // Not in the register: a second Enter opens the fields for the new product.
    pressOnQt(ui, {{Qt::Key_unknown, "777"}, {Qt::Key_Return, ""}, {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "TNIMI1");
    pressOnQt(ui, {{Qt::Key_unknown, "UUSI TUOTE"},
                   {Qt::Key_Return, ""},
                   {Qt::Key_unknown, "MUISTIIN"},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "tryh(0)");
    yesTo = QString::fromUtf8("Haluatko perustaa uuden tuoteryhmän ?");
    pressOnQt(ui, {{Qt::Key_unknown, "LEIVAT"}, {Qt::Key_Return, ""}});
    EXPECT_EQ(focused(), "tryh(1)");
    pressOnQt(ui, {{Qt::Key_Return, ""},
                   {Qt::Key_unknown, "3,5"},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""},
                   {Qt::Key_unknown, "1.2"},
                   {Qt::Key_Return, ""},
                   {Qt::Key_unknown, "10"},
                   {Qt::Key_Return, ""}});
    EXPECT_EQ(focused(), "tryh(7)");
    EXPECT_TRUE(
        ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                   QString::fromStdString(shotPath(program, "cftuo-fields.png"))));
    pressOnQt(ui, {{Qt::Key_Return, ""}, {Qt::Key_Return, ""}});
    EXPECT_EQ(focused(), "Tkoodi1");
    std::string pane;
    for (const std::string& line : window.tuokuitti.lines()) pane += line + "\n";
    const std::size_t created = pane.find("nimikekoodi on perustettu");
    EXPECT_NE(created, std::string::npos) << pane;
    EXPECT_NE(pane.find("   inv", created), std::string::npos) << pane;
    EXPECT_TRUE(
        ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                   QString::fromStdString(shotPath(program, "cftuo-saved.png"))));
}

// The goods receipt on Qt: the module switch shows its whole form at its place without a frame,
// the supplier code focused white on black and the supplier frame collapsed above the line frame;
// with "Sovitus" "ZUZEDIZ" the opened supplier frame is a pick-up notice with taller fields.
TEST_F(QtRoad, TheGoodsReceiptWindowShowsItsFormAndThePickUpNoticeVariant) {
    startAndLogIn([](users::LoginWindow&) {});
    for (const char* variant : {"", "ZUZEDIZ"}) {
        SCOPED_TRACE(variant);
        registry.set("Asiakas", "Sovitus", variant);
        core::readInstallationOptions(till);
        ui.app.form<goodsin::GoodsReceiptWindow>(till).unload();
        core::switchModule(till, core::kGoodsReceiptJob);
        ui.backend.rethrowPending();
        goodsin::GoodsReceiptWindow& goods = ui.app.form<goodsin::GoodsReceiptWindow>(till);
        EXPECT_EQ(front(), "cfost");
        QMdiSubWindow* sub = subWindow(goods);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(ui.backend.mdiArea(core::mainWindow(till))->activeSubWindow(), sub);
        EXPECT_EQ(sub->geometry().topLeft(), QPoint(75 / 15, 90 / 15));
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
        auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(goods.akoodi2));
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
        EXPECT_EQ(code->palette().color(QPalette::Base), Qt::black);
        EXPECT_EQ(code->palette().color(QPalette::Text), Qt::white);
        QWidget* supplier = ui.backend.widget(goods.toFrame);
        QWidget* lines = ui.backend.widget(goods.inframe);
        ASSERT_TRUE(supplier && lines);
        EXPECT_EQ(supplier->height(), qRound(1150 / 15.0));
        EXPECT_LE(supplier->geometry().bottom(), lines->geometry().top());
        EXPECT_TRUE(ui.backend.widget(goods.Nuoli[10])->isVisible());
        for (ui::Label& arrow : goods.Nuoli) {
            EXPECT_EQ(ui.backend.widget(arrow)->palette().color(QPalette::Window),
                      QColor(0, 255, 255))
                << arrow.index();
        }
        const std::string name = *variant == 0 ? "cfost.png" : "cfost-nouto.png";
        if (*variant != 0) {
            // Opened, the supplier frame covers the line frame and shows the pick-up fields.
            goods.toFrame.setHeight(6330);
            QWidget* address = ui.backend.widget(goods.torek[0]);
            EXPECT_TRUE(address->isVisible());
            EXPECT_EQ(address->height(), qRound(2050 / 15.0));
            EXPECT_EQ(ui.backend.widget(goods.torek[1])->height(), qRound(1850 / 15.0));
            EXPECT_FALSE(ui.backend.widget(goods.tryhma[10])->isVisible());
            QWidget* onTop = supplier->parentWidget()->childAt(lines->geometry().center());
            EXPECT_TRUE(onTop == supplier || supplier->isAncestorOf(onTop));
        }
        EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                               QString::fromStdString(shotPath(program, name))));
        goods.toFrame.setHeight(1150);
    }
}

TEST_F(QtRoad, ThePersonnelRegisterSavesAPersonTypedIn) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kUsersJob);
    ui.backend.rethrowPending();
    EXPECT_EQ(front(), "cfmja");
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    ASSERT_EQ(focused(), "Tkoodi5");
    pressOnQt(ui, {{Qt::Key_unknown, "abc"}, {Qt::Key_Return, ""}, {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "TNIMI5");
    pressOnQt(ui, {{Qt::Key_unknown, "maija"}, {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "sala");
    pressOnQt(ui, {{Qt::Key_unknown, "kissa"}, {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "heopt(0)");
    users::PersonnelWindow& window = till.app->form<users::PersonnelWindow>(till);
    // The preview starts below the printed slip's heading.
    EXPECT_EQ(window.Picture2.lines().at(4), " ABC MAIJA");
    EXPECT_EQ(window.mjalista.list(5), " ABC MAIJA");
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(shotPath(program, "cfmja.png"))));
    for (int right = 0; right < 7; ++right) pressOnQt(ui, {{Qt::Key_Down, ""}});
    EXPECT_EQ(focused(), "Tkoodi5");
    EXPECT_GT(core::holdFoundItem(till, core::findItemByCode(till, users::personKeyOf("ABC"))), 0);
    EXPECT_EQ(till.currentPerson.personName.trimmed(), "MAIJA");
    pressOnQt(ui, {{Qt::Key_Up, ""}});
    EXPECT_EQ(till.currentModule, 'M');
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// The customer frame on Qt: Up from the product code reaches the customer code, where "?" and the
// "<>" key arrive as the Windows keys; a new customer's code opens the frame over the line frame,
// every field of it is walked with the keys in sight, and leaving the notes stores the customer
// and closes the frame with the focus in the product code.
TEST_F(QtRoad, TheCustomerFrameOpensOverTheLinesAndIsWalkedWithTheKeys) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    const auto focusedWidget = [&]() -> QWidget* {
        ui::Control* focused = ui.app.activeControl();
        return focused == nullptr ? nullptr : ui.backend.widget(*focused);
    };
    const auto click = [&](Qt::Key key) {
        QWidget* widget = focusedWidget();
        ASSERT_NE(widget, nullptr);
        QTest::keyClick(widget, key);
        ui.backend.rethrowPending();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.app.activeControl() == &sale.Tkoodi0; }));
    click(Qt::Key_Up);
    ASSERT_EQ(ui.app.activeControl(), &sale.akoodi0);
    QWidget* code = focusedWidget();
    QTest::keyClick(code, '?', Qt::ShiftModifier);
    EXPECT_EQ(sale.ctrlKeysBlocked, -1);
    EXPECT_EQ(sale.akoodi0.text(), "");
    bool listOpened = false;
    QTimer::singleShot(0, [&] {
        listOpened = search::searchWindow(till).visible() && till.search.searchKind == "A";
    });
    typeIntoList(&search::SearchWindow::haen, {Qt::Key_Escape});
    QTest::keyClick(code, '<');
    ui.backend.rethrowPending();
    EXPECT_TRUE(listOpened);
    ASSERT_EQ(ui.app.activeControl(), &sale.akoodi0);

    QTest::keyClicks(code, "555");
    click(Qt::Key_Down);
    EXPECT_EQ(sale.Asframe.height(), 6330);
    QWidget* frame = ui.backend.widget(sale.Asframe);
    QWidget* lines = ui.backend.widget(sale.myframe);
    ASSERT_TRUE(frame && lines);
    QWidget* onTop = frame->parentWidget()->childAt(lines->geometry().center());
    EXPECT_TRUE(onTop == frame || frame->isAncestorOf(onTop));
    const QImage picture = ui::qt::grabForm(ui.backend, sale);
    EXPECT_FALSE(picture.isNull());
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        picture.save(QString::fromStdString(std::string(shots) + "/asiakas.png"));
    }
    // Forward through the frame: each field has the focus where the cashier sees it.
    const std::vector<std::pair<ui::Control*, Qt::Key>> walk = {{&sale.asrek[0], Qt::Key_Down},
                                                                {&sale.aryhma[10], Qt::Key_Return},
                                                                {&sale.aryhma[11], Qt::Key_Return},
                                                                {&sale.Chkp[0], Qt::Key_Return},
                                                                {&sale.asrek[1], Qt::Key_Return}};
    for (const auto& [field, key] : walk) {
        SCOPED_TRACE(field->name() + "(" + std::to_string(field->index()) + ")");
        ASSERT_EQ(ui.app.activeControl(), field);
        QWidget* widget = focusedWidget();
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        const QRect inFrame(widget->mapTo(frame, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(frame->rect().contains(inFrame));
        click(key);
    }
    EXPECT_EQ(ui.app.activeControl(), &sale.Tkoodi0);
    EXPECT_EQ(sale.Asframe.height(), 1150);
    EXPECT_GT(core::findKeyIndexPosition(till, "A555"), 0);
}

// The supplier header on Qt: a new supplier's code opens the header over the line frame with
// "UUSI TOIMITTAJA" in the voucher picture; the address, the annual discount, a new group (Yes to
// its question), the passive flag and the empty notes are walked with the keys, and leaving the
// notes stores the supplier and closes the header with the focus in the product code.
TEST_F(QtRoad, TheSupplierHeaderOfTheGoodsReceiptIsWalkedWithTheKeys) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kGoodsReceiptJob);
    ui.backend.rethrowPending();
    auto& goods = ui.app.form<goodsin::GoodsReceiptWindow>(till);
    const auto focusedWidget = [&]() -> QWidget* {
        ui::Control* focused = ui.app.activeControl();
        return focused == nullptr ? nullptr : ui.backend.widget(*focused);
    };
    const auto type = [&](const QString& keys, Qt::Key last) {
        QWidget* widget = focusedWidget();
        ASSERT_NE(widget, nullptr);
        if (!keys.isEmpty()) QTest::keyClicks(widget, keys);
        QTest::keyClick(widget, last);
        ui.backend.rethrowPending();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.app.activeControl() == &goods.akoodi2; }));
    type("777", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.torek[0]);
    const std::vector<std::string> picture = goods.ostkuitti.lines();
    EXPECT_TRUE(std::any_of(picture.begin(), picture.end(), [](const std::string& row) {
        return row.find("UUSI TOIMITTAJA") != std::string::npos;
    }));
    EXPECT_EQ(goods.toFrame.height(), 6330);
    QWidget* frame = ui.backend.widget(goods.toFrame);
    QWidget* lines = ui.backend.widget(goods.inframe);
    ASSERT_TRUE(frame && lines);
    QWidget* onTop = frame->parentWidget()->childAt(lines->geometry().center());
    EXPECT_TRUE(onTop == frame || frame->isAncestorOf(onTop));
    auto* address = qobject_cast<QWidget*>(ui.backend.widget(goods.torek[0]));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->palette().color(QPalette::Base), Qt::black);
    EXPECT_EQ(address->palette().color(QPalette::Text), Qt::white);
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        ui::qt::grabForm(ui.backend, core::mainWindow(till))
            .save(QString::fromStdString(std::string(shots) + "/toimittaja.png"));
    }

    type("TUKKU OY", Qt::Key_Return);
    type("", Qt::Key_Return);
    type("", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.tryhma[10]);
    type("12,5", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.tryhma[11]);
    EXPECT_EQ(goods.tryhma[10].text(), "12.50");
    bool asked = false;
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            asked = true;
            EXPECT_EQ(box.text(),
                      ui::qt::toQString("Haluatko perustaa uuden toimittajaryhmän ?"_w));
            // No is the default: Yes is clicked.
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == ui::qt::toQString("Kyllä"_w)) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no Yes button";
            box.done(0);
        },
        [&] { type("TUKUT", Qt::Key_Return); });
    EXPECT_TRUE(asked);
    EXPECT_EQ(goods.tryhma[11].text(), "TUKUT");
    ASSERT_EQ(ui.app.activeControl(), &goods.Chkp[0]);
    type("", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.torek[1]);
    type("", Qt::Key_Return);
    EXPECT_EQ(ui.app.activeControl(), &goods.Tkoodi2);
    EXPECT_EQ(goods.toFrame.height(), 1150);
    EXPECT_GT(core::findKeyIndexPosition(till, "H777"), 0);
    EXPECT_GT(core::findKeyIndexPosition(till, "GTUKUT"), 0);
    EXPECT_EQ(goods.torek[0].text(), "TUKKU OY");
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// Tab in the product name hands over to the reference capture field.
TEST_F(QtRoad, TabInTheProductNameReachesTheReferenceCapture) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    sale.Tnimi.setEnabled(true);
    sale.Tnimi.setFocus();
    QWidget* name = ui.backend.widget(sale.Tnimi);
    ASSERT_NE(name, nullptr);
    QTest::keyClick(name, Qt::Key_Tab);
    ui.backend.rethrowPending();
    EXPECT_EQ(ui.app.activeControl(), &sale.pkoodi);
    EXPECT_EQ(sale.Tnimi.backColor(), ui::kBlack);
}

// A sale on invoice for a customer with a stored payment term: "LA" in the paid field opens the
// invoice questions modally over the main window with the focus in the customer's reference, the
// typed letters come up in upper case, and Enter closes the questions and the sale is committed;
// the invoice is stored as the open receivable and the real invoice print program prints it.
TEST_F(QtRoad, TheInvoiceQuestionsOpenOverTheMainWindowForASaleOnInvoice) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    {
        core::WriteModeScope bracket(till);
        const int32_t customer = core::findOrCreateKeyRecord(till, "A1001");
        customers::readKeyInfo(till, customer).notesText = "LASKUTUS\r\nME=14 PV NETTO";
        customers::writeKeyInfo(till, customer);
        bracket.commit();
    }
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.app.activeControl() == &sale.Tkoodi0; }));
    pressOnQt(ui, {{Qt::Key_Up, ""}, {Qt::Key_unknown, "1001"}, {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "Tkoodi0");
    pressOnQt(ui, {{Qt::Key_unknown, testing_support::CashSaleRoad::kCountedCode},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""},
                   {Qt::Key_Return, ""}});
    ASSERT_EQ(focused(), "Annettu(0)");
    ASSERT_EQ(till.sale.saleLineCount, 1);

    bool asked = false;
    int ticksShown = 0;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = ui.app.existingForm<invoicing::InvoiceQuestionDialog>();
        if (dialog == nullptr || !dialog->isShown()) return;
        // A step that failed below must not leave the modal loop waiting for keys.
        if (asked) {
            dialog->hide();
            return;
        }
        QWidget* reference =
            ui.backend.widget(dialog->kysytxt[invoicing::InvoiceQuestionDialog::kReference]);
        // A loaded machine may activate the new window a few ticks after showing it.
        if (QApplication::focusWidget() != reference && ++ticksShown < 40) return;
        asked = true;
        QWidget* window = ui.backend.window(*dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModal());
        const QRect main = ui.backend.window(core::mainWindow(till))->frameGeometry();
        const QPoint offset = window->frameGeometry().center() - main.center();
        EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
        EXPECT_EQ(QApplication::focusWidget(), reference);
        auto* term = qobject_cast<QLineEdit*>(
            ui.backend.widget(dialog->kysytxt[invoicing::InvoiceQuestionDialog::kTerm]));
        ASSERT_NE(term, nullptr);
        EXPECT_EQ(term->text(), "14 PV NETTO");
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        auto* typed = qobject_cast<QLineEdit*>(reference);
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->text(), "ABC");
        EXPECT_TRUE(ui::qt::saveFormScreenshot(
            ui.backend, *dialog, QString::fromStdString(shotPath(program, "cdkys.png"))));
        // Up to the delivery date, then Enter down through the term to the reference, which closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(
            QApplication::focusWidget(),
            ui.backend.widget(dialog->kysytxt[invoicing::InvoiceQuestionDialog::kDeliveryDate]));
        for (int field = 0; field < 3 && dialog->isShown(); ++field)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isShown());
    });
    poll.start();
    platform::File::open(program.file("DAL03.EXE"), platform::Access::ReadWrite,
                         platform::Share::DenyNone, platform::Create::IfMissing);
    const std::string spool = program.file("lasku.prn");
    launcher.onStart = [&](const testing_support::StartedCompanion& started) {
        if (started.program.filename() != "DAL03.EXE") return;
        EXPECT_EQ(testing_support::printIntoSpool(NOXWIN_INVOICE_PRINTER, started, spool), 0);
    };
    pressOnQt(ui, {{Qt::Key_unknown, "LA"}, {Qt::Key_Return, ""}});
    poll.stop();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(std::filesystem::exists(till.dataFolder + "00001.lku"));
    const std::string printed = testing_support::readBytes(spool);
    EXPECT_NE(printed.find("LASKU"), std::string::npos) << printed;
    EXPECT_NE(printed.find("00001"), std::string::npos) << printed;
    EXPECT_FALSE(ui.backend.window(invoicing::invoiceQuestionDialog(till))->isVisible());
    EXPECT_EQ(invoicing::customerReference(till), "ABC");
    EXPECT_EQ(platform::trimRight(customers::currentPaymentTerm(till)), "14 PV NETTO");
    EXPECT_EQ(till.sale.saleLineCount, 0) << "the tender went on to the commit";
    EXPECT_EQ(focused(), "mop(0)");
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// A customer in debt pays on the account from the empty product code; PgUp before it shows the
// customer's latest transactions; without a customer the cash movement dialog opens instead.
TEST_F(QtRoad, TheSalesAccountPaymentAndTheCashMovementStartFromTheEmptyProductCode) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    {
        core::WriteModeScope bracket(till);
        const int32_t number = core::findOrCreateKeyRecord(till, "AVELKA");
        core::KeyRecord record = till.keyRecord;
        record.amount = platform::Currency::fromUnits(-120);
        core::writeRecord(till.files.at(core::kKeySlot), number, record);
        core::writeRecord(till.files.at(core::kKeyIndexSlot), till.lastKeyIndexPosition, record);
        bracket.commit();
    }
    sale::SaleWindow& sale = sale::saleWindow(till);
    QWidget* code = ui.backend.widget(sale.Tkoodi0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    sale.akoodi0.setText("VELKA");

    QTest::keyClick(code, Qt::Key_PageUp);
    const std::vector<std::string> page = sale.myykuitti.lines();
    ASSERT_EQ(page.size(), 23u);
    EXPECT_EQ(page[0], " AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w);
    EXPECT_EQ(sale.piFrame.caption(), "Asiakkaan viimeiset tapahtumat");

    QTest::keyClick(code, Qt::Key_Return);
    QWidget* amount = ui.backend.widget(sale.mtili);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == amount; }));
    EXPECT_EQ(sale.maframe.caption(), "Myyntitili");
    EXPECT_EQ(sale.mtili.text(), "120.00");
    const QImage picture = ui::qt::grabForm(ui.backend, core::mainWindow(till));
    ASSERT_FALSE(picture.isNull());
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        picture.save(QString::fromStdString(std::string(shots) + "/myyntitili.png"));
    }
    QTest::keyClicks(amount, "50");
    QTest::keyClick(amount, Qt::Key_Return);
    QWidget* paid = ui.backend.widget(sale.Annettu[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == paid; }));
    EXPECT_EQ(core::formatTwoDecimals(till.sale.payment.exactTotal), "50.00");

    // Back to the product code without paying; then the sale without a customer.
    QTest::keyClick(paid, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == amount; }));
    QTest::keyClick(amount, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    sale.akoodi0.setText("*");
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        sale::CashMovementDialog& dialog = ui.app.form<sale::CashMovementDialog>(till);
        ui.backend.flush();
        QWidget* window = ui.backend.window(dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModal());
        if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
            ui::qt::grabForm(ui.backend, dialog)
                .save(QString::fromStdString(std::string(shots) + "/cdrah.png"));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        chosen = true;
    });
    QTest::keyClick(code, Qt::Key_Return);
    ui.backend.rethrowPending();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == amount; }));
    EXPECT_EQ(sale.maframe.caption(), "Käteispano"_w);
    EXPECT_EQ(till.sale.paymentOnlyMode, -1);
    // The code field is held off behind the amount: were it enabled, the amount field hiding
    // would hand it the focus on a real desktop, which ends the deposit.
    EXPECT_FALSE(code->isEnabled());

    // The amount typed, the paid field asks the money and the frame is still a deposit.
    QTest::keyClicks(amount, "20");
    QTest::keyClick(amount, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == paid; }));
    EXPECT_EQ(till.sale.paymentOnlyMode, -1);
    EXPECT_EQ(sale.maframe.caption(), "Käteispano"_w);

    // Up twice leaves the deposit for the product code, and the receipt frame is the receipt's.
    QTest::keyClick(paid, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == amount; }));
    QTest::keyClick(amount, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    EXPECT_EQ(sale.piFrame.caption(), "Kuitti");
    EXPECT_EQ(till.sale.paymentOnlyMode, 0);
}

// Tells of every top-level window of the program as Qt shows it.
class QtShowWatch : public QObject {
  public:
    explicit QtShowWatch(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) {
        QApplication::instance()->installEventFilter(this);
    }
    ~QtShowWatch() override { QApplication::instance()->removeEventFilter(this); }
    QtShowWatch(const QtShowWatch&) = delete;
    QtShowWatch& operator=(const QtShowWatch&) = delete;

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow())
            shown_(widget);
        return false;
    }

  private:
    std::function<void(QWidget*)> shown_;
};

// A product feed waiting in the data set at the first login is taken in while the progress window
// stands in the middle of the screen where the login window was, before the main window comes;
// the import hides it again at its end.
TEST_F(QtRoad, AProductFeedAtLoginShowsItsProgressInTheMiddleOfTheScreen) {
    const std::string dataSet = program.file("DATASET");
    std::filesystem::create_directory(dataSet);
    testing_support::writeBytes(dataSet + "/tuo-tie.txt", "300\tSYOTETTY TUOTE\t\t\t4,50\t\r\n");
    struct ProgressShown {
        bool shown = false;
        bool beforeTheMainWindow = false;
        QRect frame;
        QRect screen;
    } seen;
    const QString caption =
        QString::fromUtf8(" Tuotetietojen päivitys tiedostosta \"tuo-tie.txt\"");
    QtShowWatch watch([&](QWidget* window) {
        if (window->windowTitle() != caption || seen.shown) return;
        seen.shown = true;
        QWidget* main = ui.backend.window(core::mainWindow(till));
        seen.beforeTheMainWindow = main == nullptr || !main->isVisible();
        seen.frame = window->geometry();
        seen.screen = window->screen()->availableGeometry();
    });
    startAndLogIn([](users::LoginWindow&) {});

    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.beforeTheMainWindow);
    // The window's outer frame is centred; its inside lies below the caption the form counts.
    EXPECT_LE(std::abs(seen.frame.center().x() - seen.screen.center().x()), 8);
    EXPECT_LE(std::abs(seen.frame.center().y() - seen.screen.center().y()), 20);
    QWidget* progress = ui.backend.window(ui.app.form<core::ProgressWindow>());
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    core::manageDataFiles(till, 0);
    EXPECT_GT(core::holdFoundItem(till, core::findItemByCode(till, "300")), 0);
    EXPECT_EQ(till.currentProduct.salesPrice, platform::Currency::fromRaw(45'000));
    EXPECT_TRUE(std::filesystem::exists(dataSet + "/tuo-tie.old"));
}

// A customer with two offers on Qt: the question over the form, Yes, cdtil centred over the main
// window, Space, Down and Enter take both, the payment frame shows, and No to the delete question
// leaves the focus in the paid field with the offers kept.
TEST_F(QtRoad, TheCustomersTwoOffersAreTakenWhenTheProductCodeGetsTheFocus) {
    startAndLogIn([](users::LoginWindow&) {});
    addTwoProducts();
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    sale.akoodi0.setText("500");
    sale.asrek[0].setText("TARJOUSASIAKAS OY");
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::saveFromForm);
    sale.akoodi0.setText("");
    sale.asrek[0].setText("");
    const int32_t key = core::findOrCreateKeyRecord(till, "A500");
    std::vector<std::string> offers;
    for (const char* product : {"100", "200"}) {
        const std::string name =
            sale::documentKeyPrefix(key) + "000" + std::string(product, 1) + ".0BX";
        testing_support::writeBytes(
            till.dataFolder + name,
            invoicing::headerLine(
                key, 45000,
                invoicing::documentTagText(" Tarjousnumero = 0000" + std::string(product, 1),
                                           " Voimassa toistaiseksi ", "MYY", key, "")) +
                "\r\n" +
                testing_support::storedRowLine({product, "RIVI", "1.00", "10.00", "", "10.00"}) +
                "\r\n");
        offers.push_back(name);
    }
    QWidget* main = ui.backend.window(core::mainWindow(till));
    ASSERT_NE(main, nullptr);
    auto* code = qobject_cast<QLineEdit*>(ui.backend.widget(sale.Tkoodi0));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));

    // The watch for unexpected boxes would answer these.
    boxWatch.stop();
    std::vector<std::string> asked;
    bool marked = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) return;
        if (auto* box = qobject_cast<QMessageBox*>(focused->window()); box != nullptr) {
            asked.push_back(box->text().toStdString());
            const bool takeThem = asked.size() == 1;
            if (takeThem) {
                // Over the form; the boxes after it find no window active on the offscreen
                // platform, which has no window manager to hand the activation back.
                EXPECT_EQ(box->windowHandle()->transientParent(), main->windowHandle());
                const std::filesystem::path shot = shotPath(program, "kysymys-tarjoukset.png");
                EXPECT_FALSE(main->grab().isNull());
                EXPECT_TRUE(box->grab().save(QString::fromStdString(shot.string())));
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == ui::qt::toQString(takeThem ? "Kyllä"_w : "Ei")) {
                    button->click();
                }
            }
            return;
        }
        sale::StoredDocumentDialog* rows = ui.app.existingForm<sale::StoredDocumentDialog>();
        if (rows == nullptr || marked || focused != ui.backend.widget(rows->tlist)) return;
        marked = true;
        QWidget* dialog = ui.backend.window(*rows);
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowTitle(), ui::qt::toQString("Merkitse käsiteltävät tarjoukset"_w));
        EXPECT_NEAR(dialog->frameGeometry().center().x(), main->frameGeometry().center().x(), 20);
        EXPECT_NEAR(dialog->frameGeometry().center().y(), main->frameGeometry().center().y(), 20);
        EXPECT_TRUE(ui::qt::saveFormScreenshot(
            ui.backend, *rows, QString::fromStdString(shotPath(program, "cdtil.png"))));
        QTest::keyClick(focused, Qt::Key_Space);
        QTest::keyClick(focused, Qt::Key_Down);
        QTest::keyClick(focused, Qt::Key_Return);
    });
    answer.start();
    QTest::keyClick(code, Qt::Key_Up);
    ui.backend.rethrowPending();
    auto* customer = qobject_cast<QLineEdit*>(ui.backend.widget(sale.akoodi0));
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == customer; }));
    QTest::keyClicks(customer, "500");
    QTest::keyClick(customer, Qt::Key_Return);
    ui.backend.rethrowPending();
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2; }));
    answer.stop();
    boxWatch.start();

    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0], ui::qt::toQString(" Asiakkaalla on sisällä tarjouskantaa.\r\n Haluatko nyt "
                                          "käsitellä tarjouksia? "_w)
                            .toStdString());
    EXPECT_TRUE(marked);
    ASSERT_EQ(till.sale.saleLineCount, 2);
    EXPECT_TRUE(sale.maframe.visible());
    auto* paid = ui.backend.widget(sale.Annettu[0]);
    EXPECT_EQ(ui.app.activeControl(), &sale.Annettu[0]);
    // The boxes leave no window active on the offscreen platform, which has no window manager to
    // hand the activation back: the paid field is the focus of its window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paid->window()->focusWidget() == paid; }));
    for (const std::string& name : offers) {
        EXPECT_TRUE(platform::fileExists(till.dataFolder + name)) << name;
    }
    EXPECT_TRUE(ui::qt::saveFormScreenshot(
        ui.backend, core::mainWindow(till),
        QString::fromStdString(shotPath(program, "cfmyy-tarjoukset.png"))));
}

// The web shop's list while its transfer program runs: message 147 stands modal over the report
// window, and once the program has ended and OK is pressed the report shows and the file is there.
TEST_F(QtRoad, TheWebShopListWaitsForTheTransferProgramWithMessage147) {
    installReportCatalogue();
    startAndLogIn([](users::LoginWindow&) {});
    core::enterWriteMode(till);
    for (const char* code : {"100", "200"}) {
        products::ProductRecord product;
        product.code = code;
        product.name = std::string("TUOTE ") + code;
        product.unit = "KPL";
        product.alertLimit = 1;
        product.salesPrice = platform::Currency::fromUnits(5);
        platform::File& items = till.files.at(core::kItemSlot);
        const int32_t number = core::recordCount(items, products::ProductRecord::kSize) + 1;
        core::writeRecord(items, number, product);
        core::insertItemIndexEntry(till, code, number);
    }
    core::leaveWriteMode(till);

    // A program of this user named as the transfer program.
    TempFolder transfer;
    std::string path = transfer.file("ZidadIdo");
    std::filesystem::copy_file("/bin/sleep", path);
    char* const arguments[] = {path.data(), const_cast<char*>("60"), nullptr};
    // Without the till's files, as the till's own launcher starts a program.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    const auto endChild = [&] {
        if (child == 0) return;
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
        child = 0;
    };

    core::switchModule(till, core::kReportsJob);
    ui.backend.rethrowPending();
    reports::ReportWindow& reports = reports::reportWindow(till);
    QWidget* name = ui.backend.widget(reports.akoodi3);
    QTest::keyClicks(name, "verkkokauppavienti");
    typeIntoList(&search::SearchWindow::haey, {Qt::Key_Return});
    QTest::keyClick(name, Qt::Key_Less);
    ui.backend.rethrowPending();
    ASSERT_EQ(till.reportEngine.reportInfo[3], "85");

    const QString waiting = ui::qt::toQString(
        "Verkkokaupan siirto-ohjelma on auki. Sulje se, raportti jatkuu sen jälkeen. "_w);
    const std::string file = till.programFolder + "V-IZIRED.DAT";
    QWidget* main = ui.backend.window(core::mainWindow(till));
    ASSERT_NE(main, nullptr);
    int shown = 0;
    QWidget* view = ui.backend.widget(reports.Picture2);
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            ++shown;
            EXPECT_EQ(box.text(), waiting);
            EXPECT_TRUE(box.isModal());
            EXPECT_EQ(box.windowHandle()->transientParent(), main->windowHandle());
            EXPECT_TRUE(ui.backend.window(reports)->isVisible());
            EXPECT_FALSE(std::filesystem::exists(file));
            endChild();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        [&] {
            for (int step = 0; step < 14 && shown == 0; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ui.backend.rethrowPending();
            }
        });
    endChild();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), view);
    const std::vector<std::string> page = reports.Picture2.lines();
    EXPECT_TRUE(std::any_of(page.begin(), page.end(), [](const std::string& line) {
        return line.find("TUOTE 200") != std::string::npos;
    }));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(core::splitTextLines(testing_support::readBytes(file)).size(), 2u);
    EXPECT_TRUE(till.reportEngine.exportPending);
}

// A combined card swiped on Qt: the usage list "Käyttötapa" takes the focus with the card's two
// usages; the credit card above its authorisation limit asks the phone code in its box, and the
// code typed there commits the voucher, the focus on the first after-sale option.
TEST_F(QtRoad, ACombinedCardIsPaidWithItsUsageAndAPhoneAuthorisationCode) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    // A till that takes cards: a settlement bank, the card's range and terms (the credit card
    // asks an authorisation from 10 on) and a blacklist that bars nothing of it.
    till.bankSettings.settlementBank = "12";
    ui.app.form<admin::SettingsWindow>(till).yrtie[4].setText("12");
    using testing_support::cardTermsLineWithLimits;
    testing_support::writeBytes(
        till.dataFolder + "DALMO.009",
        testing_support::cardRangeLine("9248", "OSUUSPANKIN YHDISTELMAKORTTI", "13", true, true,
                                       "36", "", "LK") +
            "\r\n");
    testing_support::writeBytes(
        till.dataFolder + "DALMO.011",
        cardTermsLineWithLimits("9248", '1', "  ", "", "5000", "100", "9999") + "\r\n" +
            cardTermsLineWithLimits("9248", '3', "LK", "", "5000", "10", "9999") + "\r\n");
    testing_support::writeBytes(till.dataFolder + "DALMO.012",
                                testing_support::blacklistWith(testing_support::blacklistRecord(
                                    "9248000099999999999", '0', '0')));
    core::fillLookupLists(till);
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    const auto type = [&](const std::string& keys) { typeIntoFocus(keys); };
    const auto focused = [&] { return ui::controlLabel(ui.app.activeControl()); };
    type(std::string(testing_support::CashSaleRoad::kCountedCode) + "\r");
    ASSERT_EQ(focused(), "Mkpl");
    type("5\r\r");
    ASSERT_EQ(focused(), "Annettu(0)");
    EXPECT_EQ(core::formatTwoDecimals(till.sale.payment.exactTotal), "50.00");

    type(";9248000012345677=2812201000000000007?\r");
    ASSERT_EQ(focused(), "pklist");
    EXPECT_TRUE(ui.backend.widget(sale.frapklist)->isVisible());
    EXPECT_EQ(sale.frapklist.caption(), "K\xE4ytt\xF6tapa");
    EXPECT_EQ(sale.pklist.listCount(), 2);

    type("\x01\r");
    ASSERT_EQ(focused(), "varmkdi");
    EXPECT_TRUE(ui.backend.widget(sale.mapic[2])->isVisible());
    EXPECT_FALSE(ui.backend.widget(sale.frapklist)->isVisible());
    type("123455");
    EXPECT_EQ(sale.varmkdi.text(), "123455");
    const QImage picture = ui::qt::grabForm(ui.backend, sale);
    EXPECT_FALSE(picture.isNull());
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        picture.save(QString::fromStdString(std::string(shots) + "/korttimaksu.png"));
    }
    type("\r");
    ASSERT_EQ(focused(), "mop(0)");
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
    const std::vector<core::LogRecord> journal = testing_support::recordsOf<core::LogRecord>(
        testing_support::readBytes(till.dataFolder + "DALMO.004"));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().recordType.view(), "A");
    EXPECT_EQ(journal.back().amount2, platform::Currency::fromUnits(50));
}

// A goods receipt on Qt: the supplier taken with Enter, a product code and Enter fill the line,
// start the voucher in the picture and focus the quantity; "§" books the handheld file of the work
// folder; Enter on the empty code prints the voucher on the receipt printer and goes back to the
// emptied supplier code.
TEST_F(QtRoad, AGoodsReceiptStartsAtTheProductCodeAndEndsWithThePrintedVoucher) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    {
        core::WriteModeScope bracket(till);
        core::findOrCreateKeyRecord(till, "H100");
        bracket.commit();
    }
    till.app->form<admin::SettingsWindow>(till).Chk[1].setValue(ui::kChecked);
    auto& goods = takeGoodsReceiptSupplier();
    const auto type = [&](const QString& keys, Qt::Key last) { typeIntoFocus(keys, last); };
    ASSERT_EQ(ui.app.activeControl(), &goods.Tkoodi2);
    type(testing_support::CashSaleRoad::kCountedCode, Qt::Key_Return);
    EXPECT_EQ(ui.app.activeControl(), &goods.osto[0]);
    EXPECT_EQ(goods.TNIMI2.text(), "KAHVI");
    const std::vector<std::string> picture = goods.ostkuitti.lines();
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.front(), " ************ OSTOKUITTI ************ ");
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        ui::qt::grabForm(ui.backend, core::mainWindow(till))
            .save(QString::fromStdString(std::string(shots) + "/ostokuitti.png"));
    }

    testing_support::writeBytes(till.workFolder + "KASI.inv", "1001         4\r\n");
    goods.Tkoodi2.setFocus();
    ui.backend.rethrowPending();
    type(QString::fromUtf8("§"), Qt::Key_Return);
    EXPECT_EQ(till.goodsin.goodsReceiptLineCount, 1);
    EXPECT_FALSE(std::filesystem::exists(till.workFolder + "KASI.inv"));
    EXPECT_TRUE(till.goodsin.supplierLinePosted);
    ASSERT_EQ(ui.app.activeControl(), &goods.Tkoodi2);

    const std::size_t printedBefore = testing_support::readBytes(program.file("lpt1.prn")).size();
    type("", Qt::Key_Return);
    const std::string printed =
        testing_support::readBytes(program.file("lpt1.prn")).substr(printedBefore);
    EXPECT_NE(printed.find("OSTOKUITTI"), std::string::npos);
    EXPECT_EQ(core::loadControlRecord(till).purchaseVoucherSeries, 1);
    EXPECT_EQ(ui.app.activeControl(), &goods.akoodi2);
    EXPECT_EQ(goods.akoodi2.text(), "");
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// A goods-receipt line on Qt: typed into the line's fields, Enter on its total posts it, the
// picture showing its lines under a new footer and the focus waiting in the emptied code field. A
// product outside stock accounting asks, modally over the main window with No focused, whether to
// count its stock.
TEST_F(QtRoad, AGoodsReceiptLineIsPostedByEnterOnItsTotal) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    products::ProductRecord outside = testing_support::sampleProduct("2002", "PALVELU");
    outside.stockMode = "E";
    testing_support::appendProduct(till, outside);
    {
        core::WriteModeScope bracket(till);
        core::findOrCreateKeyRecord(till, "H100");
        bracket.commit();
    }
    auto& goods = takeGoodsReceiptSupplier();
    const auto type = [&](const QString& keys, Qt::Key last) { typeIntoFocus(keys, last); };
    type(testing_support::CashSaleRoad::kCountedCode, Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.osto[0]);
    type("3", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.osto[2]);
    type("", Qt::Key_Return);
    ui.backend.rethrowPending();
    EXPECT_EQ(ui.app.activeControl(), &goods.Tkoodi2);
    EXPECT_EQ(QApplication::focusWidget(), ui.backend.widget(goods.Tkoodi2));
    EXPECT_EQ(platform::trim(goods.Tkoodi2.text()), "");
    const std::vector<std::string> picture = goods.ostkuitti.lines();
    const auto lineA = std::find_if(picture.begin(), picture.end(), [](const std::string& l) {
        return l.starts_with(" 1001 KAHVI ");
    });
    ASSERT_NE(lineA, picture.end());
    ASSERT_NE(lineA + 1, picture.end());
    EXPECT_EQ(*(lineA + 1), "          3 KPL       6.00      18.00");
    EXPECT_TRUE(std::any_of(picture.begin(), picture.end(), [](const std::string& l) {
        return l.starts_with(" OST TOS 01-000001  ");
    }));
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        ui::qt::grabForm(ui.backend, core::mainWindow(till))
            .save(QString::fromStdString(std::string(shots) + "/ostorivi.png"));
    }

    type("2002", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.osto[0]);
    type("1", Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.osto[2]);
    QWidget* main = ui.backend.window(core::mainWindow(till));
    ASSERT_NE(main, nullptr);
    bool asked = false;
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            asked = true;
            EXPECT_EQ(box.text(),
                      ui::qt::toQString(" Tämä tuote ei kuulu varastokirjanpidon piiriin. "_w +
                                        "\r\n" + " Käynnistetäänkö varastokirjanpito ? "_w));
            EXPECT_EQ(box.windowTitle(), ui::qt::toQString(" Kysymys "));
            EXPECT_TRUE(box.isModal());
            EXPECT_EQ(box.windowHandle()->transientParent(), main->windowHandle());
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->text(), ui::qt::toQString("Ei"));
            QTest::keyClick(focused, Qt::Key_Return);
        },
        [&] {
            typeIntoFocus("", Qt::Key_Return);
            ui.backend.rethrowPending();
        });
    EXPECT_TRUE(asked);
    const std::vector<core::LogRecord> journal = testing_support::recordsOf<core::LogRecord>(
        testing_support::readBytes(till.dataFolder + "DALMO.004"));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().recordType.view(), "h");
    EXPECT_EQ(ui.app.activeControl(), &goods.Tkoodi2);
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// The authorisation program on Qt: the wait window cdomv stands modally over the middle of the
// main window while the program works, closes by itself when the answer has come, and leaves
// the sale window in front with the code.
TEST_F(QtRoad, TheAuthorisationProgramsWaitWindowIsModalOverTheMainWindowUntilTheAnswer) {
    class AnsweringLauncher : public platform::DesktopLauncher {
      public:
        std::optional<int> companionExitStatus(const std::filesystem::path& path) override {
            const auto status = DesktopLauncher::companionExitStatus(path);
            if (!status && whileRunning) whileRunning();
            return status;
        }
        std::function<void()> whileRunning;
    };
    std::filesystem::copy_file(NOXWIN_MPVAR, program.file("mpvar.exe"));
    testing_support::writeBytes(program.file("mpvar.script"),
                                "answer=00,654321,X1,\\r\\n\ndelay=400\n");
    startAndLogIn([](users::LoginWindow&) {});
    AnsweringLauncher desktop;
    till.launcher = &desktop;
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    till.cards.cardNumber = "9246000055554443";
    till.cards.cardExpiry = "2812";
    till.cards.cardTrackText = "9246000055554443=2812201000000000000";
    till.cards.cardTransactionType = "03";

    bool modal = false;
    bool centred = false;
    QImage whileWaiting;
    desktop.whileRunning = [&] {
        if (!whileWaiting.isNull()) return;
        cards::AuthorisationWaitWindow& wait = ui.app.form<cards::AuthorisationWaitWindow>();
        QWidget* widget = ui.backend.window(wait);
        if (widget == nullptr || !widget->isVisible()) return;
        modal = QApplication::activeModalWidget() == widget;
        const ui::Form& main = core::mainWindow(till);
        const int middle = wait.left() + wait.width() / 2;
        const int mainMiddle = main.left() + main.width() / 2;
        centred =
            std::abs(middle - mainMiddle) <= 15 * 20 && wait.caption() == "Maksuvarmennusoitto";
        whileWaiting = ui::qt::grabForm(ui.backend, wait);
    };
    cards::authoriseCardOnline(till, sale.varmkdi, platform::Currency::fromUnits(60), false);
    ui.backend.rethrowPending();

    EXPECT_TRUE(modal);
    EXPECT_TRUE(centred);
    ASSERT_FALSE(whileWaiting.isNull());
    EXPECT_FALSE(ui.backend.window(ui.app.form<cards::AuthorisationWaitWindow>())->isVisible());
    EXPECT_EQ(front(), "cfmyy");
    EXPECT_EQ(sale.varmkdi.text(), "654321");
    EXPECT_TRUE(till.cards.codeAuthorisedOnline);
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        whileWaiting.save(QString::fromStdString(std::string(shots) + "/maksuvarmennus.png"));
    }
}

// The verification component on Qt: "Online varmennus" stands on top of every window for as long
// as the component's call runs, and goes when it has answered.
TEST_F(QtRoad, TheOnlineWaitWindowStaysOnTopDuringTheComponentsCall) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    platform::FakeInternetConnection online;
    till.internetConnection = &online;
    testing_support::ScriptedVerifier verifier;
    verifier.install(till);
    till.cards.cardNumber = "9246000055554443";
    till.cards.cardExpiry = "2812";
    till.cards.cardTransactionType = "03";
    bool onTop = false;
    QImage during;
    verifier.whileAuthorising = [&] {
        auto& wait = ui.app.form<cards::OnlineWaitWindow>();
        QWidget* widget = ui.backend.window(wait);
        onTop = widget != nullptr && widget->isVisible() &&
                (widget->windowFlags() & Qt::WindowStaysOnTopHint) != 0 &&
                widget->windowTitle() == "Online varmennus";
        during = ui::qt::grabForm(ui.backend, wait);
    };
    cards::authoriseCardOnline(till, sale.varmkdi, platform::Currency::fromUnits(60), false);
    ui.backend.rethrowPending();
    EXPECT_TRUE(onTop);
    EXPECT_FALSE(during.isNull());
    EXPECT_EQ(sale.varmkdi.text(), "123455");
    EXPECT_EQ(front(), "cfmyy");
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        during.save(QString::fromStdString(std::string(shots) + "/online_varmennus.png"));
    }
}

// The chain's register on Qt: a customer code that the chain's service knows, typed into the sale
// window, is fetched, stored and shown in the customer frame; a service that never answers frees
// the window within the lookup's time limit with message 157.
TEST_F(QtRoad, ACustomerCodeTheChainKnowsIsFetchedAndASilentServiceEndsInMessage157) {
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSaleJob);
    ui.backend.rethrowPending();
    sale::SaleWindow& sale = sale::saleWindow(till);
    testing_support::LocalHttpServer chain;
    platform::FakeInternetConnection online;
    till.internetConnection = &online;
    registry.set("Asiakas", "Asiakaslukko", "On");
    registry.set("NoxNet", "Ketju", "K12");
    registry.set("NoxNet", "Osoite", chain.address());
    chain.answer("1\t\tKETJUN ASIAKAS  KATU 5\tKANTA\t7,5\tmuistio");

    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.app.activeControl() == &sale.Tkoodi0; }));
    typeIntoFocus("", Qt::Key_Up);
    ASSERT_EQ(ui.app.activeControl(), &sale.akoodi0);
    typeIntoFocus("777", Qt::Key_Return);
    EXPECT_EQ(chain.requests().size(), 1u);
    EXPECT_GT(core::findKeyIndexPosition(till, "A777"), 0);
    EXPECT_EQ(sale.asrek[0].text(), "KETJUN ASIAKAS\r\nKATU 5");
    EXPECT_EQ(sale.aryhma[10].text(), "7.50");
    EXPECT_EQ(ui.app.activeControl(), &sale.Tkoodi0);
    const QImage fetched = ui::qt::grabForm(ui.backend, sale);
    EXPECT_FALSE(fetched.isNull());
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
        fetched.save(QString::fromStdString(std::string(shots) + "/ketjuasiakas.png"));
    }

    chain.behave(testing_support::LocalHttpServer::Behaviour::NeverAnswer);
    till.chainLookupSeconds = 1;
    typeIntoFocus("", Qt::Key_Up);
    ASSERT_EQ(ui.app.activeControl(), &sale.akoodi0);
    const QString notFound = ui::qt::toQString(
        "Asiakasta ei löydy, eikä ketjun rekisteristä saatu tietoja. Tarkista asiakaskoodi."_w);
    int shown = 0;
    const auto start = std::chrono::steady_clock::now();
    auto answered = start;
    whileAnsweringBoxes(
        [&](QMessageBox& box) {
            ++shown;
            answered = std::chrono::steady_clock::now();
            EXPECT_EQ(box.text().trimmed().toStdString(), notFound.toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        [&] { typeIntoFocus("778", Qt::Key_Return); });
    EXPECT_EQ(shown, 1);
    EXPECT_LT(answered - start, std::chrono::seconds(5));
    EXPECT_LT(core::findKeyIndexPosition(till, "A778"), 0);
    EXPECT_EQ(ui.app.activeControl(), &sale.akoodi0);
}

// Open order rows on Qt: a product with two rows at the voucher's supplier brings cdoti up modal
// over the goods receipt, centred on the main window, with the focus in the list on the first
// order row, which fills the line; Down fills it from the next row, and Enter closes the dialog
// with the focus in the net price and the line as chosen.
TEST_F(QtRoad, TheOpenOrderRowsOfAProductAreOfferedAndOneFillsTheLine) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    int32_t supplier = 0;
    {
        core::WriteModeScope bracket(till);
        supplier = core::findOrCreateKeyRecord(till, "H100");
        goodsin::updateSupplierOrderBook(till, supplier, "1001", "10/2405",
                                         platform::Currency::fromRaw(45'000));
        goodsin::updateSupplierOrderBook(till, supplier, "1001", "4/2401",
                                         platform::Currency::fromRaw(52'500));
        bracket.commit();
    }
    auto& goods = takeGoodsReceiptSupplier();
    ASSERT_EQ(ui.app.activeControl(), &goods.Tkoodi2);

    std::vector<std::string> filled;
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto& rows = ui.app.form<goodsin::OrderRowDialog>(till);
        QWidget* window = ui.backend.window(rows);
        ASSERT_NE(window, nullptr);
        offered = window->isVisible() && window->isModal();
        const QPoint offset = window->frameGeometry().center() -
                              ui.backend.window(core::mainWindow(till))->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 40);
        QWidget* list = ui.backend.widget(rows.Lista);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }));
        EXPECT_EQ(rows.Lista.listIndex(), 1);
        filled.push_back(goods.osto[0].text() + "/" + goods.osto[1].text());
        if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
            ui::qt::grabForm(ui.backend, core::mainWindow(till))
                .save(QString::fromStdString(std::string(shots) + "/ostotilaus.png"));
            window->grab().save(QString::fromStdString(std::string(shots) + "/cdoti.png"));
        }
        QTest::keyClick(list, Qt::Key_Down);
        ui.backend.rethrowPending();
        filled.push_back(goods.osto[0].text() + "/" + goods.osto[1].text());
        QTest::keyClick(list, Qt::Key_Return);
    });
    typeIntoFocus(testing_support::CashSaleRoad::kCountedCode, Qt::Key_Return);
    EXPECT_TRUE(offered);
    EXPECT_EQ(filled, (std::vector<std::string>{"4/5.25", "10/4.50"}));
    EXPECT_EQ(ui.app.activeControl(), &goods.osto[1]);
    QWidget* price = ui.backend.widget(goods.osto[1]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == price; }));
    EXPECT_EQ(goods.osto[0].text(), "10");
    EXPECT_EQ(goods.osto[1].text(), "4.50");
    ASSERT_TRUE(till.goodsin.line.orderRow);
    EXPECT_EQ(till.goodsin.line.orderRow->orderId, "2405");
    EXPECT_EQ(till.goodsin.line.orderRow->ordered, platform::Currency::fromUnits(10));
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// ">" in the quantity of a goods-receipt line opens the inventory count modally over the goods
// receipt, centred on the main window, with the stock after the purchase to type; Enter through
// to the month closes it and gives the quantity back its focus.
TEST_F(QtRoad, TheInventoryCountOpensFromTheQuantityAndClosesOnTheMonth) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    {
        core::WriteModeScope bracket(till);
        core::findOrCreateKeyRecord(till, "H100");
        bracket.commit();
    }
    core::switchModule(till, core::kGoodsReceiptJob);
    ui.backend.rethrowPending();
    auto& goods = ui.app.form<goodsin::GoodsReceiptWindow>(till);
    const auto typeInto = [&](const QString& keys, Qt::Key last) {
        ASSERT_NE(ui.app.activeControl(), nullptr);
        QWidget* widget = ui.backend.widget(*ui.app.activeControl());
        ASSERT_NE(widget, nullptr);
        if (!keys.isEmpty()) QTest::keyClicks(widget, keys);
        QTest::keyClick(widget, last);
        ui.backend.rethrowPending();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.app.activeControl() == &goods.akoodi2; }));
    typeInto("100", Qt::Key_Return);
    typeInto(testing_support::CashSaleRoad::kCountedCode, Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.osto[0]);
    const std::string stock = goods.vsaldo.caption();
    QWidget* quantity = ui.backend.widget(goods.osto[0]);
    QTest::keyClicks(quantity, "10");

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto& inventory = ui.app.form<goodsin::InventoryDialog>(till);
        ASSERT_NE(modalOverMainWindow(inventory, "Inventointi"), nullptr);
        QWidget* after = ui.backend.widget(inventory.inv[2]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == after; }));
        EXPECT_EQ(
            inventory.inv[2].text(),
            core::formatAmount(core::amountValue(stock) + platform::Currency::fromUnits(10), 100));
        EXPECT_EQ(inventory.inv[2].backColor(), ui::kBlack);
        if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
            ui::qt::grabForm(ui.backend, core::mainWindow(till))
                .save(QString::fromStdString(std::string(shots) + "/cfost-cdinv.png"));
            EXPECT_TRUE(ui::qt::saveFormScreenshot(
                ui.backend, inventory, QString::fromStdString(std::string(shots) + "/cdinv.png")));
        }
        shown = true;
        QTest::keyClick(after, Qt::Key_Return);
        QWidget* month = ui.backend.widget(inventory.inv[3]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == month; }));
        QTest::keyClick(month, Qt::Key_Return);
    });
    QTest::keyClick(quantity, Qt::Key_Greater, Qt::ShiftModifier);
    ui.backend.rethrowPending();
    ASSERT_TRUE(shown);
    auto& inventory = ui.app.form<goodsin::InventoryDialog>(till);
    EXPECT_FALSE(ui.backend.window(inventory)->isVisible());
    EXPECT_EQ(till.goodsin.line.inventoryIntervalDays, 365);
    EXPECT_EQ(goods.osto[0].text(), "10");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == quantity; }));
    EXPECT_TRUE(goods.osto[0].hasFocus());
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// In the pick-up notice form "§" in a goods-receipt field shows the supplier state dialog modally
// at the main window's top + 2720 and left + 75 twips with the caret after the memo; "12,5" and
// Enter show "12.50", "Päätetty" chosen and "§" close it with the supplier label bold. Ctrl in a
// field shows the responsible-seller dialog modally.
TEST_F(QtRoad, TheSupplierStateDialogAndTheSellerFromTheGoodsReceipt) {
    startAndLogIn([](users::LoginWindow&) {});
    registry.set("Asiakas", "Sovitus", "ZUZEDIZ");
    core::readInstallationOptions(till);
    {
        core::WriteModeScope bracket(till);
        core::findOrCreateKeyRecord(till, "H100");
        bracket.commit();
    }
    goodsin::writeSupplierMemo(till, "100", "Soita ensin");
    ui.app.form<goodsin::GoodsReceiptWindow>(till).unload();
    core::switchModule(till, core::kGoodsReceiptJob);
    ui.backend.rethrowPending();
    auto& goods = ui.app.form<goodsin::GoodsReceiptWindow>(till);
    goods.akoodi2.setText("100");
    goods.Tkoodi2.setEnabled(true);
    ASSERT_TRUE(goods.Tkoodi2.setFocus());
    QWidget* code = ui.backend.widget(goods.Tkoodi2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = ui.app.existingForm<goodsin::SupplierStateDialog>();
        ASSERT_NE(dialog, nullptr);
        QWidget* window = ui.backend.window(*dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isModal());
        // From the main window's outer corner: its inside begins below the border and caption
        // that the model counts (4 and 4 + 23 pixels).
        const QPoint main =
            ui.backend.window(core::mainWindow(till))->geometry().topLeft() - QPoint(4, 27);
        const QPoint at = window->geometry().topLeft() - main;
        EXPECT_NEAR(at.x(), 75 / 15, 2);
        EXPECT_NEAR(at.y(), qRound(2720 / 15.0), 2);
        QWidget* memo = ui.backend.widget(dialog->Text1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == memo; }));
        EXPECT_EQ(dialog->Text1.selStart(), 11);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(memo)) {
            EXPECT_EQ(edit->textCursor().position(), 11);
        }
        ASSERT_TRUE(dialog->txt[0].setFocus());
        QWidget* compensation = ui.backend.widget(dialog->txt[0]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == compensation; }));
        QTest::keyClicks(compensation, "12,5");
        QTest::keyClick(compensation, Qt::Key_Return);
        ui.backend.rethrowPending();
        EXPECT_EQ(dialog->txt[0].text(), "12.50");
        EXPECT_EQ(qobject_cast<QLineEdit*>(compensation)->text(), QString("12.50"));
        if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
            ui::qt::grabForm(ui.backend, core::mainWindow(till))
                .save(QString::fromStdString(std::string(shots) + "/cfost-cdmemo.png"));
        }
        EXPECT_TRUE(ui::qt::saveFormScreenshot(
            ui.backend, *dialog, QString::fromStdString(shotPath(program, "cdmemo.png"))));
        ASSERT_TRUE(dialog->Combo1.setFocus());
        QWidget* state = ui.backend.widget(dialog->Combo1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == state; }));
        QTest::keyClick(state, Qt::Key_Down);
        ui.backend.rethrowPending();
        EXPECT_EQ(dialog->Combo1.text(), "Päätetty"_w);
        shown = true;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8("§"));
    });
    QTest::keyClicks(code, QString::fromUtf8("§"));
    ui.backend.rethrowPending();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(ui.app.existingForm<goodsin::SupplierStateDialog>()->isLoaded());
    EXPECT_TRUE(goods.labtoreki.fontBold());
    EXPECT_TRUE(ui.backend.widget(goods.labtoreki)->font().bold());

    ASSERT_TRUE(goods.Tkoodi2.setFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == code; }));
    users::ResponsibleSellerDialog& seller = users::responsibleSellerDialog(till);
    bool sellerShown = false;
    QTimer::singleShot(0, [&] {
        sellerShown = seller.visible();
        QWidget* window = ui.backend.window(seller);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(till.dialogOpenFlag, -1);
        QTest::keyClick(ui.backend.widget(seller.Lista), Qt::Key_Return);
    });
    QTest::keyClick(code, Qt::Key_Control, Qt::ControlModifier);
    ui.backend.rethrowPending();
    EXPECT_TRUE(sellerShown);
    EXPECT_FALSE(seller.visible());
    EXPECT_EQ(till.dialogOpenFlag, 0);
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

// "E" in the paid field charges the card on the terminal, the stand-in terminal program answering
// after a moment. Meanwhile the main window is disabled (not hidden).
class QtTerminalRoad : public QtRoad {
  protected:
    struct Outcome {
        bool disabledMeanwhile = false;
        bool shownMeanwhile = false;
        std::string box;
        bool boxInFront = false;
    };

    Outcome payOnTerminal(const std::string& script) {
        terminal.script(script);
        registry.set("Asiakas", "EMV", terminal.path());
        startAndLogIn([](users::LoginWindow&) {});
        road.addCountedProduct();
        testing_support::writeBytes(till.dataFolder + "Emv_Sys.Dat", "");
        till.app->form<admin::SettingsWindow>(till).Chk[0].setValue(ui::kChecked);
        core::switchModule(till, core::kSaleJob);
        ui.backend.rethrowPending();
        typeIntoFocus(std::string(testing_support::CashSaleRoad::kCountedCode) + "\r\r\r");
        EXPECT_EQ(focused(), "Annettu(0)");
        road.setSaleStart();

        Outcome outcome;
        main = ui.backend.window(core::mainWindow(till));
        EXPECT_NE(main, nullptr);
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (main->isEnabled()) return;
            outcome.disabledMeanwhile = true;
            if (main->isVisible()) outcome.shownMeanwhile = true;
        });
        watch.start();
        whileAnsweringBoxes(
            [&](QMessageBox& box) {
                outcome.box = box.text().toStdString();
                outcome.boxInFront = QApplication::activeWindow() == &box;
                box.done(QMessageBox::Ok);
            },
            [&] { typeIntoFocus("E"); });
        watch.stop();
        return outcome;
    }
    std::string focused() const { return ui::controlLabel(ui.app.activeControl()); }

    testing_support::EmvTerminalFolder terminal{NOXWIN_EMV_CARD};
    testing_support::CashSaleRoad road{till, program};
    QWidget* main = nullptr;
};

// The printed line reaches the receipt printer ahead of the receipt, and option 0 has the focus.
TEST_F(QtTerminalRoad, AnApprovedCardClosesTheVoucherAfterTheTerminalsPrintOut) {
    const Outcome outcome = payOnTerminal(
        "print KORTTI LUETTU\\r\\n\ndelay 0.5\nreference R1\nresult C1\nreceipt MAKSUP[[TE\n"
        "approve\n");
    EXPECT_TRUE(outcome.disabledMeanwhile);
    EXPECT_TRUE(outcome.shownMeanwhile);
    EXPECT_EQ(outcome.box, "");
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(terminal.running());
    EXPECT_EQ(focused(), "mop(0)");
    const std::string printed = testing_support::readBytes(program.file("lpt1.prn"));
    const std::size_t line = printed.find("KORTTI LUETTU");
    EXPECT_NE(line, std::string::npos);
    EXPECT_LT(line, printed.find("MAKSUP"));
}

// A refused card brings message 160 in front; the paid field then has the focus again.
TEST_F(QtTerminalRoad, ARefusedCardShowsTheMessageInFrontAndTheFieldTakesTheFocus) {
    const Outcome outcome = payOnTerminal("delay 0.3\ndecline\n");
    EXPECT_TRUE(outcome.disabledMeanwhile);
    EXPECT_TRUE(outcome.shownMeanwhile);
    EXPECT_NE(outcome.box.find("Maksupääte hylkäsi maksun"), std::string::npos) << outcome.box;
    EXPECT_TRUE(outcome.boxInFront);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(terminal.running());
    EXPECT_EQ(focused(), "Annettu(0)");
}

// The purge page: a limit of today, "Asiakkaat" ticked, Enter through the boxes to the hidden
// box that saves the page: the decision and the purge table are printed, the bar was shown and
// moved, the table stands in the preview, the boxes untick and option 2 has the focus.
TEST_F(QtRoad, ThePurgePageRunsThePurgeAndShowsItsTable) {
    registry.set("Asiakas", "Poistoajo", "On");
    startAndLogIn([](users::LoginWindow&) {});
    core::switchModule(till, core::kSettingsJob);
    ui.backend.rethrowPending();
    auto& settings = ui.app.form<admin::SettingsWindow>(till);
    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(QApplication::focusWidget(), pressed);
        ui.backend.rethrowPending();
    };
    settings.mlyopt[2].setFocus();
    testing_support::ReceiptDevice printer(till, program.file("lpt1"));
    auto* bar = qobject_cast<QProgressBar*>(ui.backend.widget(settings.Bar));
    ASSERT_NE(bar, nullptr);
    int barMoves = 0;
    int barShown = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int) {
        ++barMoves;
        if (bar->isVisible()) ++barShown;
    });
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), ui.backend.widget(settings.pvmix));
    key(Qt::Key_End);
    key(Qt::Key_Return);
    for (int box = 10; box < 18; ++box) {
        if (box == 13) key(Qt::Key_Space);
        ASSERT_EQ(QApplication::focusWidget(), ui.backend.widget(settings.Chk[box])) << box;
        key(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), ui.backend.widget(settings.Chk[18]));
    key(Qt::Key_Return);

    const auto printed = printer.texts();
    ASSERT_EQ(printed.size(), 2u);
    const auto& table = printed[1];
    const auto has = [&table](const std::string& start) {
        return std::any_of(table.begin(), table.end(),
                           [&start](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_TRUE(has(" HAKUSANOJA"));
    EXPECT_TRUE(has(" POISTOAJO TEHTY: "));
    EXPECT_GT(barMoves, 0);
    EXPECT_GT(barShown, 0);
    EXPECT_FALSE(settings.Bar.visible());
    for (int box = 10; box <= 18; ++box) EXPECT_EQ(settings.Chk[box].value(), 0) << box;
    EXPECT_EQ(QApplication::focusWidget(), ui.backend.widget(settings.mlyopt[2]));
    const std::filesystem::path shot = program.file("kassa2-purge.png");
    EXPECT_TRUE(ui::qt::saveFormScreenshot(ui.backend, core::mainWindow(till),
                                           QString::fromStdString(shot.string())));
    if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(shots) / "kassa2-purge.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

// "<" in the net price of a goods-receipt line opens the pricing dialog modally over the goods
// receipt, centred on the main window, at the sales price; the multiplier 2 gives twice the
// pricing base, and Enter in the price closes it, the window showing the new price and the net
// price having the focus again.
TEST_F(QtRoad, ThePricingDialogSetsTheSalesPriceFromTheNetPrice) {
    testing_support::CashSaleRoad road(till, program);
    startAndLogIn([](users::LoginWindow&) {});
    road.addCountedProduct();
    {
        core::WriteModeScope bracket(till);
        core::findOrCreateKeyRecord(till, "H100");
        bracket.commit();
    }
    auto& goods = takeGoodsReceiptSupplier();
    typeIntoFocus(testing_support::CashSaleRoad::kCountedCode, Qt::Key_Return);
    ASSERT_EQ(ui.app.activeControl(), &goods.osto[0]);
    ASSERT_TRUE(goods.osto[1].setFocus());
    ui.backend.rethrowPending();
    QWidget* netPrice = ui.backend.widget(goods.osto[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == netPrice; }));

    std::string twiceTheBase;
    QTimer::singleShot(0, [&] {
        auto& pricing = ui.app.form<goodsin::PricingDialog>(till);
        ASSERT_NE(modalOverMainWindow(pricing, "Tuotehinnoittelu"), nullptr);
        QWidget* price = ui.backend.widget(pricing.mhinta);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == price; }));
        EXPECT_EQ(pricing.mhinta.backColor(), ui::kBlack);
        EXPECT_EQ(pricing.mhinta.foreColor(), ui::kWhite);
        twiceTheBase = core::formatTwoDecimals(platform::times(
            core::amountValue(pricing.os[4].caption()), platform::Currency::fromUnits(2)));
        if (const char* shots = std::getenv("NOXWIN_TEST_SHOTS")) {
            ui::qt::grabForm(ui.backend, core::mainWindow(till))
                .save(QString::fromStdString(std::string(shots) + "/cfost-cdhin.png"));
            EXPECT_TRUE(ui::qt::saveFormScreenshot(
                ui.backend, pricing, QString::fromStdString(std::string(shots) + "/cdhin.png")));
        }
        QTest::keyClick(price, Qt::Key_Up);
        ui.backend.rethrowPending();
        QTest::keyClick(ui.backend.widget(pricing.Kate), Qt::Key_Up);
        ui.backend.rethrowPending();
        QWidget* factor = ui.backend.widget(pricing.kerroin);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == factor; }));
        QTest::keyClicks(factor, "2");
        QTest::keyClick(factor, Qt::Key_Return);
        ui.backend.rethrowPending();
        EXPECT_EQ(pricing.mhinta.text(), twiceTheBase);
        EXPECT_EQ(pricing.kerroin.text(), "2");
        // To the price without taking one from the margin.
        QTest::mouseClick(price, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == price; }));
        EXPECT_EQ(pricing.mhinta.text(), twiceTheBase);
        QTest::keyClick(price, Qt::Key_Return);
    });
    QTest::keyClick(netPrice, Qt::Key_Less);
    ui.backend.rethrowPending();
    ASSERT_FALSE(twiceTheBase.empty());
    EXPECT_FALSE(ui.app.existingForm<goodsin::PricingDialog>()->isLoaded());
    EXPECT_EQ(goods.Mhinta.caption(), core::formatUnitPrice(till, core::amountValue(twiceTheBase)));
    EXPECT_EQ(road.product(testing_support::CashSaleRoad::kCountedCode).salesPrice,
              core::amountValue(twiceTheBase));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == netPrice; }));
    EXPECT_TRUE(goods.osto[1].hasFocus());
    EXPECT_TRUE(unexpectedBoxes.empty()) << unexpectedBoxes;
}

}  // namespace
}  // namespace app
