/*
 * Walks one compile-time list of window types, first to unload those that exist and then to load
 * them all, and ends by handing the till to core::prepareDataSetAtLogin, whose answer is the
 * result. Both walks expand the same list, so a window type added to it takes part in both, at the
 * same place.
 */
#include "app/login_initialisation.h"

#include <stdexcept>
#include <type_traits>

#include "admin/settings_window.h"
#include "cards/card_window.h"
#include "core/login_initialisation.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "goodsin/goods_receipt_window.h"
#include "products/product_window.h"
#include "reports/report_window.h"
#include "sale/sale_window.h"
#include "ui/application.h"
#include "users/personnel_window.h"

namespace app {
namespace {

// The module windows in the order of their loading and unloading.
template <class... Windows>
struct WindowList {
    static void unload(ui::Application& windows) { (unloadOne<Windows>(windows), ...); }
    static void load(core::Till& till) { (loadOne<Windows>(till), ...); }

  private:
    template <class Window>
    static void loadOne(core::Till& till) {
        // A window whose constructor takes the till is given it, and others are built without it.
        // The choice is made at compile time, so the branch not taken need not compile.
        if constexpr (std::is_constructible_v<Window, ui::Application&, core::Till&>) {
            till.app->form<Window>(till);
        } else {
            till.app->form<Window>();
        }
    }
    template <class Window>
    static void unloadOne(ui::Application& windows) {
        if (Window* window = windows.existingForm<Window>()) window->unload();
    }
};

using ModuleWindows =
    WindowList<goodsin::GoodsReceiptWindow, sale::SaleWindow, products::ProductWindow,
               reports::ReportWindow, customers::BenefitWindow, cards::CardWindow,
               users::PersonnelWindow, admin::SettingsWindow>;

}  // namespace

bool initialiseAtLogin(core::Till& till) {
    if (till.app == nullptr) {
        throw std::logic_error("the login initialisation needs the till's windows");
    }
    ++till.loginRunCount;
    if (till.loginRunCount > 1) ModuleWindows::unload(*till.app);
    ModuleWindows::load(till);
    return core::prepareDataSetAtLogin(till);
}

}  // namespace app
