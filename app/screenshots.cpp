// Pictures of the running program for the README: the real program started on Qt's offscreen
// platform in a temporary program folder holding one shop's new data set; the login window is
// taken as it waits for the code, then the code is typed into it and the main window with the
// menu is taken.
//
//     screenshots <output folder> [<folder of the shipped files>]
//
// Writes login.png and menu.png into the output folder. Run by hand, not by the tests. The
// offscreen platform has no window manager to draw title bars, so each picture gets a plain one
// with the window's caption.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/program_start.h"
#include "core/main_window.h"
#include "core/module_switch.h"
#include "core/new_data_set.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "reports/report_catalogue.h"
#include "reports/report_pick_list.h"
#include "reports/report_window.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_ui.h"
#include "ui/qt/quiet_qt_notes.h"
#include "ui/qt/screenshot.h"
#include "users/login_window.h"
#include "users/users_state.h"

namespace {

using namespace platform::literals;
namespace fs = std::filesystem;

const char* const kShippedFiles[] = {"DALMO.MSG", "dalmo.vro", "dalmo.ltu", "dalmo.kty",
                                     "DALMO.rpt"};

fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "noxwin-screenshots-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

// The shop's data set, as the first login would make it, with the shop's name and address.
void makeShop(core::Till& till, const fs::path& program) {
    const fs::path dataSet = program / "DATASET";
    fs::create_directory(dataSet);
    till.programFolder = program.string() + "/";
    till.workFolder = till.dataFolder = dataSet.string() + "/";
    core::WriteModeScope bracket(till);
    core::createDefaultDatabase(till);
    till.storeRecord.companyName = "MALLIKAUPPA OY";
    till.storeRecord.addressLine1 = "Kauppakatu 1";
    till.storeRecord.addressLine2 = "00100 HELSINKI";
    core::writeRecord(till.files.at(core::kSystemSlot), 2, till.storeRecord);
    bracket.commit();
    till.files.closeAll();
}

constexpr int kTitleHeight = 26;

// The window's picture under a title bar with its caption, in a one-pixel frame.
QImage framed(const QImage& window, const std::string& caption) {
    QImage picture(window.width() + 2, window.height() + kTitleHeight + 2, QImage::Format_RGB32);
    picture.fill(QColor(58, 58, 58));
    QPainter painter(&picture);
    painter.fillRect(1, 1, window.width(), kTitleHeight, QColor(46, 52, 64));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 1, window.width() - 20, kTitleHeight), Qt::AlignVCenter,
                     QString::fromStdString(platform::toUtf8(caption)).trimmed());
    painter.drawImage(1, kTitleHeight + 1, window);
    painter.end();
    return picture;
}

bool save(ui::qt::QtUi& ui, const ui::Form& form, const fs::path& file) {
    QApplication::processEvents();
    const QImage window = ui::qt::grabForm(ui.backend, form);
    if (!window.isNull() &&
        framed(window, form.caption()).save(QString::fromStdString(file.string()), "PNG")) {
        std::cout << file.string() << '\n';
        return true;
    }
    std::cerr << "screenshots: " << file.string() << " could not be written\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: screenshots <output folder> [<folder of the shipped files>]\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform's notes (it raises no window) are Qt's, not the tool's.
    ui::qt::keepQtNotesOffTerminal();
    const fs::path output = fs::absolute(argv[1]);
    const fs::path resources = argc > 2 ? fs::path(argv[2]) : fs::path(NOXWIN_RESOURCE_DIR);
    const fs::path program = makeTemporaryFolder();
    int status = 0;
    try {
        fs::create_directories(output);
        for (const char* name : kShippedFiles) fs::copy_file(resources / name, program / name);

        ui::qt::QtUi ui(argc, argv);
        platform::Registry registry(program / "registry.ini");
        platform::DesktopLauncher launcher;
        core::Till till(registry, ui.clock, ui.boxes);
        till.app = &ui.app;
        makeShop(till, program);
        // The pictures are of the windows: the sign-in's notice of the unset receipt printer, a
        // box that would wait for a user, counts as told.
        till.users.unsetPrinterTold = true;

        bool loginTaken = false;
        // While the login window waits for its code: its picture, then the code typed into it.
        QTimer::singleShot(200, [&] {
            users::LoginWindow& login = users::loginWindow(till);
            loginTaken = save(ui, login, output / "login.png");
            QWidget* field = ui.backend.widget(login.Text1);
            QTest::keyClicks(field, "1234");
            QTest::keyClick(field, Qt::Key_Return);
        });
        app::startProgram(till, {program, program, program / "noxwin.lock", launcher});
        const bool menuTaken = save(ui, core::mainWindow(till), output / "menu.png");
        // The report window with a report of the shipped catalogue loaded and its period focused.
        core::switchModule(till, core::kReportsJob);
        reports::ReportWindow& report = reports::reportWindow(till);
        if (const auto sales = reports::findReportByNumber(till, 15)) {
            report.akoodi3.setText(sales->definition.reportName.str());
            report.setChosenReportRecord(reports::threeDigits(sales->firstRecord));
            report.rappo(till);
            report.pvmin[0].setFocus();
        }
        const bool reportsTaken = save(ui, core::mainWindow(till), output / "reports.png");
        status = loginTaken && menuTaken && reportsTaken ? 0 : 1;
        core::mainWindow(till).unload();
        QApplication::processEvents();
    } catch (const core::ProgramExit& exit) {
        std::cerr << "screenshots: the program ended (" << exit.code() << ")\n";
        status = 1;
    } catch (const std::exception& error) {
        std::cerr << "screenshots: " << platform::toUtf8(error.what()) << '\n';
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(program, ignored);
    return status;
}
