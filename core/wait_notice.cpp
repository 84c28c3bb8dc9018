/*
 * Puts one small form on the screen for the length of a wait. WaitNoticeShown::tell fetches the
 * form from the application, fills and shows it, the destructor hides it, and shownWaitNotice
 * reads its texts back.
 */
#include "core/wait_notice.h"

#include <algorithm>

#include "core/main_window.h"
#include "core/till.h"

namespace core {

namespace {
constexpr int kWidth = 5700;
constexpr int kHeight = 1500;
constexpr int kMargin = 240;
}  // namespace

WaitNotice::WaitNotice(ui::Application& app) : Form(app, "cdilm") {
    // Over the middle of the main window when there is one, else of the screen.
    onLoad = [this] {
        const ui::Screen& screen = this->app().screen();
        // The place on the screen is set first and stands when there is no main window. max keeps
        // the corner visible: a screen 5000 wide gives (5000 - 5700) / 2 = -350, so 0.
        move(std::max(0, (screen.width() - kWidth) / 2),
             std::max(0, (screen.height() - kHeight) / 2), kWidth, kHeight);
        centreOnMainWindow(*this);
    };
}

void WaitNotice::design() {
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setShowInTaskbar(false);
    setTopmost(true);
    setActivates(false);
    move(0, 0, kWidth, kHeight);
    // Measured from the client area, so it has to follow the border style and the move that settle
    // it.
    Label1.move(kMargin, kMargin, scaleWidth() - 2 * kMargin, scaleHeight() - 2 * kMargin);
    Label1.setFontName("Arial");
    Label1.setFontSize(10);
}

WaitNoticeShown::~WaitNoticeShown() {
    // An object whose tell() never showed anything leaves the notice alone. The lookup below uses
    // existingForm, so that hiding does not create the window.
    if (!shown_ || till_.app == nullptr) return;
    if (WaitNotice* notice = till_.app->existingForm<WaitNotice>()) notice->hide();
}

void WaitNoticeShown::tell(const std::string& title, const std::string& text) {
    if (till_.app == nullptr) return;
    WaitNotice& notice = till_.app->form<WaitNotice>();
    notice.setCaption(title);
    notice.Label1.setCaption(text);
    notice.show();
    // Paints at once, as a wait that handles no window messages would leave the notice blank.
    notice.refresh();
    shown_ = true;
}

std::optional<WaitNoticeText> shownWaitNotice(const Till& till) {
    if (till.app == nullptr) return std::nullopt;
    const WaitNotice* notice = till.app->existingForm<WaitNotice>();
    if (notice == nullptr || !notice->isLoaded() || !notice->isShown()) return std::nullopt;
    return WaitNoticeText{notice->caption(), notice->Label1.caption()};
}

}  // namespace core
