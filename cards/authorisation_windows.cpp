/*
 * Builds two fixed dialogs without a control box, both centred on the main window as they load.
 * The first is merely painted and leaves the waiting to its caller. The second carries the work
 * itself: showWhile stores a function, the activation of the modal form runs it, and hiding the
 * form lets showWhile return.
 */
#include "cards/authorisation_windows.h"

#include <utility>

#include "core/main_window.h"
#include "ui/application.h"

namespace cards {

namespace {

constexpr const char* kCostAllocationCaption = "Ostohinnan jyvitys";

}  // namespace

OnlineWaitWindow::OnlineWaitWindow(ui::Application& app) : Form(app, "cdodo2") {
    onLoad = [this] { core::centreOnMainWindow(*this); };
}

void OnlineWaitWindow::design() {
    setCaption("Online varmennus");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    move(0, 0, 4200, 1500);
    Image1.move(120, 120, 3840, 780);
    Image1.setBackColor(ui::kWhite);
    Label1.move(360, 360, 3360, 300);
    Label1.setBackColor(ui::kWhite);
    Label1.setCaption("Yhteys pankkiin, odota hetki ......");
}

void OnlineWaitWindow::showOnTop() {
    show();
    setTopmost(true);
    refresh();
    app().doEvents();
}

AuthorisationWaitWindow::AuthorisationWaitWindow(ui::Application& app) : Form(app, "cdomv") {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    onActivate = [this] {
        if (caption() == kCostAllocationCaption || !wait_) return;
        // Taken out of the member before it runs: the wait may process events, and a second
        // activation during it must find nothing to start.
        const std::function<void()> wait = std::move(wait_);
        wait_ = nullptr;
        wait();
        hide();
    };
}

void AuthorisationWaitWindow::design() {
    setCaption("Maksuvarmennusoitto");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    move(0, 0, 4200, 1300);
    Label1.move(240, 300, 3600, 300);
    Label1.setCaption("Odota hetki ......");
    DkVeriC1.move(3600, 600, 400, 400);
    DkVeriC1.setVisible(false);
}

void AuthorisationWaitWindow::showWhile(std::function<void()> wait) {
    load();
    wait_ = std::move(wait);
    showModal();
    // Under the cost allocation caption the function is never taken, so it is dropped here with
    // whatever it refers to.
    wait_ = nullptr;
}

}  // namespace cards
