/*
 * Answers requests for a subsystem's window with a plain ui::Form pointer, so a caller needs none
 * of the concrete window headers included here. Each override passes the caller's till to
 * core::existingWindow with its own window class, and programWindowsOfApp hands out the object
 * behind the interface.
 */
#include "app/program_windows.h"

#include "admin/settings_window.h"
#include "core/till.h"
#include "core/window_views.h"
#include "goodsin/goods_receipt_window.h"
#include "invoicing/invoice_question_dialog.h"
#include "products/product_window.h"
#include "sale/sale_window.h"
#include "search/search_window.h"

namespace app {
namespace {

// Adds no data members: the till comes in with each call, so one const object can serve any till.
class Windows final : public core::WindowService {
  public:
    ui::Form* saleWindow(const core::Till& till) const override {
        return core::existingWindow<sale::SaleWindow>(till);
    }
    ui::Form* productsWindow(const core::Till& till) const override {
        return core::existingWindow<products::ProductWindow>(till);
    }
    ui::Form* goodsReceiptWindow(const core::Till& till) const override {
        return core::existingWindow<goodsin::GoodsReceiptWindow>(till);
    }
    ui::Form* invoiceQuestions(const core::Till& till) const override {
        return core::existingWindow<invoicing::InvoiceQuestionDialog>(till);
    }
    ui::Form* settingsWindow(const core::Till& till) const override {
        return core::existingWindow<admin::SettingsWindow>(till);
    }
    ui::Form* searchWindow(const core::Till& till) const override {
        return core::existingWindow<search::SearchWindow>(till);
    }
};

}  // namespace

const core::WindowService& programWindowsOfApp() {
    // Built on the first call and kept until the program exits, so the returned reference may be
    // stored.
    static const Windows windows;
    return windows;
}

}  // namespace app
