/*
 * Ties the core to the folders above it. Code holding a till reaches the login, module switch,
 * settings pages and search lists through core::ProgramFrame, and Frame forwards those calls with
 * the till it is given, keeping no state of its own. setProgramServices stores the frame and the
 * subsystems' services in the till; the program start does this before it creates the login
 * window.
 */
#include "app/program_frame.h"

#include "admin/chain_register.h"
#include "admin/settings_window.h"
#include "app/login_initialisation.h"
#include "app/module_switch.h"
#include "app/program_windows.h"
#include "cards/card_service_of_cards.h"
#include "core/field_value.h"
#include "core/till.h"
#include "core/till_services.h"
#include "dayclose/day_close_service_of_dayclose.h"
#include "devices/customer_display.h"
#include "devices/print_dispatch.h"
#include "reports/report_service_of_reports.h"
#include "sale/credit_receipt_service_of_sale.h"
#include "sale/sale_state.h"
#include "search/open_search_list.h"
#include "users/login_window.h"
#include "users/responsible_seller_dialog.h"

namespace app {
namespace {

class Frame final : public core::ProgramFrame {
  public:
    // The app:: qualifier is needed: the bare name would find this member and recurse without end.
    bool initialiseAtLogin(core::Till& till) const override { return app::initialiseAtLogin(till); }
    void switchModule(core::Till& till, core::ModuleJob job) const override {
        app::switchModule(till, job);
    }
    void showResponsibleSellerDialog(core::Till& till) const override {
        users::showResponsibleSellerDialog(till);
    }
    void askForLogin(core::Till& till) const override { users::loginWindow(till).showModal(); }
    void reloadSettingsPages(core::Till& till) const override {
        admin::reloadCreatedSettingsWindow(till);
    }
    void openSearchList(core::Till& till, std::string_view kind) const override {
        search::openSearchList(till, kind);
    }
    bool cardPartPaymentOpen(const core::Till& till) const override {
        // The comparison is strict, so a rest equal to the default amount, or below it, counts as
        // no open part payment.
        return core::amountValue(till.sale.cardPartPaymentRest) > platform::Currency{};
    }
};

}  // namespace

const core::ProgramFrame& programFrameOfApp() {
    // Built at the first call and kept until the program ends, so the pointer stored in a till's
    // services stays valid.
    static const Frame frame;
    return frame;
}

void setProgramServices(core::Till& till) {
    core::TillServices& services = till.services;
    services.frame = &programFrameOfApp();
    services.customerDisplay = &devices::customerDisplayService();
    services.printing = &devices::printDispatchService();
    services.reports = &reports::reportServiceOfReports();
    services.dayClose = &dayclose::dayCloseServiceOfDayclose();
    services.cards = &cards::cardServiceOfCards();
    services.chainRegister = &admin::chainRegisterOfAdmin();
    services.creditReceipts = &sale::creditReceiptsOfSale();
    services.windows = &programWindowsOfApp();
    // Has to come last, as it checks the pointers assigned above.
    core::requireServices(services);
}

}  // namespace app
