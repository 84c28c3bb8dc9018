#pragma once
// The windows of the subsystems built above the folders that work on them: the sale window, the
// products window, the goods receipt window, the invoice questions, the settings window and the
// search window. A folder below reaches one as the view that it declares and the window
// implements (core::windowView, core/window_views.h), never by searching the run's windows for
// the view nor by the module letter.
// The program start sets it as Till::services.windows.

namespace ui {
class Form;
}  // namespace ui

namespace core {

struct Till;

class WindowService {
  public:
    virtual ~WindowService() = default;
    // Each window when the run has created it, loaded or not; null before that and in a till
    // without windows.
    // The sale window cfmyy (sale/).
    virtual ui::Form* saleWindow(const Till& till) const = 0;
    // The products window cftuo (products/).
    virtual ui::Form* productsWindow(const Till& till) const = 0;
    // The goods receipt window cfost (goodsin/).
    virtual ui::Form* goodsReceiptWindow(const Till& till) const = 0;
    // The invoice questions cdkys (invoicing/).
    virtual ui::Form* invoiceQuestions(const Till& till) const = 0;
    // The settings window kassa2 (admin/).
    virtual ui::Form* settingsWindow(const Till& till) const = 0;
    // The search window cfhae (search/).
    virtual ui::Form* searchWindow(const Till& till) const = 0;

  protected:
    WindowService() = default;
    WindowService(const WindowService&) = default;
    WindowService& operator=(const WindowService&) = default;
};

// The till's windows; std::logic_error when none is set.
const WindowService& windowService(const Till& till);

}  // namespace core
