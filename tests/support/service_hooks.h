/*
 * Forwards calls made through a till's service pointers to replaceable std::function members, so
 * that a test decides what lies behind them. One HookedServices object implements nine service
 * interfaces and, once installed, stands behind nine pointers of the till's services; it refers to
 * a ServiceHooks object and keeps no copy. A hook is looked up at the moment of the call, so a
 * test may set, swap or clear it after installing. Both objects must outlive their use by the
 * till. Questions for a window have no hook: they go to the till's application, which is asked for
 * a form by name.
 */
#pragma once
// Every service of a till (core/till_services.h) as a test stands in for it: each call goes to
// the hook of its name, and a hook the test has not set does nothing (false, 0 or nothing for an
// answer), as the services of the folders above the one under test are not there. A test sets
// the hook to record the call, to answer it, or to the real work of the folder that owns it
// (`hooks.dispatchPrintList = devices::dispatchPrintList`). The windows (core/window_service.h)
// are the created windows of the names that the program's windows have, so that a window a test
// creates, or a form of the same name standing in for it, is found as in the program. TestTill sets
// its till's services to these; the program start sets the program's own services over them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/card_service.h"
#include "core/chain_register_service.h"
#include "core/credit_receipt_service.h"
#include "core/customer_display.h"
#include "core/day_close_service.h"
#include "core/module_switch.h"
#include "core/print_service.h"
#include "core/program_frame.h"
#include "core/report_service.h"
#include "core/till.h"
#include "core/till_services.h"
#include "core/window_service.h"
#include "platform/currency.h"
#include "ui/application.h"

namespace testing_support {

// A new object holds only empty functions. Calling an empty std::function throws, so each
// forwarding method of HookedServices tests its hook first; code that calls a hook directly has to
// do the same. A hook runs within the caller's own call, and an exception it throws passes on to
// that caller.
struct ServiceHooks {
    std::function<bool(core::Till&)> initialiseAtLogin;
    std::function<void(core::Till&, core::ModuleJob job)> switchModule;
    std::function<void(core::Till&)> responsibleSellerDialog;
    std::function<void(core::Till&)> askForLogin;
    std::function<void(core::Till&)> reloadSettingsPages;
    // The kind is a view that does not own its characters, so a hook that records it must copy it
    // into a std::string.
    std::function<void(core::Till&, std::string_view kind)> openSearchList;
    std::function<bool(const core::Till&)> cardPartPaymentOpen;
    std::function<void(core::Till&, core::CustomerDisplayOperation, const std::string&)>
        customerDisplayText;
    std::function<void(core::Till&)> customerDisplayClose;
    std::function<void(core::Till&)> closeDevicesSerialPort;
    // The list pointer is handed on unchecked and without ownership; a hook that wants the rows
    // later should copy them during the call.
    std::function<void(core::Till&, core::DocumentKind kind, ui::ListBox* list)> dispatchPrintList;
    std::function<void(core::Till&)> runReport;
    std::function<void(core::Till&, const std::string& kind, const std::string& number)>
        runChosenReport;
    std::function<void(core::Till&, int16_t step)> showRecentTransactions;
    std::function<void(core::Till&)> preparePickupNoticeLog;
    std::function<bool(core::Till&)> sortCardWorkCopy;
    std::function<bool(core::Till&, int16_t mode)> composeCashSettlement;
    std::function<void(core::Till&)> clearAccountTotals;
    // Unit price, quantity and amount all have the type Currency, so a hook that names them in
    // another order still compiles. The order is price, quantity, then amount after the VAT
    // percent and the kind.
    std::function<void(core::Till&, std::string_view itemCode, int32_t keyRecordNumber,
                       platform::Currency unitPrice, platform::Currency quantity,
                       int16_t vatPercent, char kind, platform::Currency amount)>
        postSpecialCustomerInvoiceLine;
    std::function<std::vector<std::string>(const core::Till&)> accountPostingTexts;
    std::function<void(core::Till&, float dataVersionAtStart)> updateCardTerms;
    // A hook answers through the two callbacks, a line of text to writeLine and a percentage to
    // showProgress. They arrive as references, so one kept beyond the call must be copied. With no
    // hook set, neither is called.
    std::function<void(core::Till&, int16_t reportNumber,
                       const std::function<void(std::string_view line)>& writeLine,
                       const std::function<void(int percent)>& showProgress)>
        printCardTables;
    std::function<int16_t(core::Till&, const std::string& kind)> lookUpChainRegister;
    std::function<void(core::Till&)> composeCreditReceipt;
};

// The services of a till as the hooks.
class HookedServices final : public core::ProgramFrame,
                             public core::CustomerDisplay,
                             public core::PrintService,
                             public core::ReportService,
                             public core::DayCloseService,
                             public core::CardService,
                             public core::ChainRegister,
                             public core::CreditReceipts,
                             public core::WindowService {
  public:
    // Only a reference to the hooks is stored, so pass a lasting object: a temporary would be
    // accepted here but would be gone before the first service call.
    explicit HookedServices(const ServiceHooks& hooks) : hooks_(hooks) {}

    // Every service of the till as these hooks.
    void install(core::TillServices& services) const {
        // The same object is assigned through nine base classes, replacing whatever each pointer
        // held. The services get plain pointers and no ownership, so this object must neither move
        // nor be destroyed while the till can still call them. A service set to something else
        // after this call leaves the other eight with the hooks.
        services.frame = this;
        services.customerDisplay = this;
        services.printing = this;
        services.reports = this;
        services.dayClose = this;
        services.cards = this;
        services.chainRegister = this;
        services.creditReceipts = this;
        services.windows = this;
    }

    bool initialiseAtLogin(core::Till& till) const override {
        // An unset hook gives the same answer as one that returns false, so a test that needs the
        // login to go on as successful must set a hook returning true. The same holds for
        // sortCardWorkCopy and composeCashSettlement.
        return hooks_.initialiseAtLogin ? hooks_.initialiseAtLogin(till) : false;
    }
    void switchModule(core::Till& till, core::ModuleJob job) const override {
        if (hooks_.switchModule) hooks_.switchModule(till, job);
    }
    // The method and its hook differ in name here, as they do for setText (customerDisplayText),
    // close (customerDisplayClose), closeSerialPort (closeDevicesSerialPort) and lookUp
    // (lookUpChainRegister).
    void showResponsibleSellerDialog(core::Till& till) const override {
        if (hooks_.responsibleSellerDialog) hooks_.responsibleSellerDialog(till);
    }
    void askForLogin(core::Till& till) const override {
        if (hooks_.askForLogin) hooks_.askForLogin(till);
    }
    // The till is const here, as in accountPostingTexts, so a hook can answer from its state but
    // is not given a till to change.
    bool cardPartPaymentOpen(const core::Till& till) const override {
        return hooks_.cardPartPaymentOpen ? hooks_.cardPartPaymentOpen(till) : false;
    }
    void reloadSettingsPages(core::Till& till) const override {
        if (hooks_.reloadSettingsPages) hooks_.reloadSettingsPages(till);
    }
    void openSearchList(core::Till& till, std::string_view kind) const override {
        if (hooks_.openSearchList) hooks_.openSearchList(till, kind);
    }
    void setText(core::Till& till, core::CustomerDisplayOperation operation,
                 const std::string& text) const override {
        if (hooks_.customerDisplayText) hooks_.customerDisplayText(till, operation, text);
    }
    void close(core::Till& till) const override {
        if (hooks_.customerDisplayClose) hooks_.customerDisplayClose(till);
    }
    void closeSerialPort(core::Till& till) const override {
        if (hooks_.closeDevicesSerialPort) hooks_.closeDevicesSerialPort(till);
    }
    void dispatchPrintList(core::Till& till, core::DocumentKind kind,
                           ui::ListBox* list) const override {
        if (hooks_.dispatchPrintList) hooks_.dispatchPrintList(till, kind, list);
    }
    void runReport(core::Till& till) const override {
        if (hooks_.runReport) hooks_.runReport(till);
    }
    void runChosenReport(core::Till& till, const std::string& kind,
                         const std::string& number) const override {
        if (hooks_.runChosenReport) hooks_.runChosenReport(till, kind, number);
    }
    void showRecentTransactions(core::Till& till, int16_t step) const override {
        if (hooks_.showRecentTransactions) hooks_.showRecentTransactions(till, step);
    }
    void preparePickupNoticeLog(core::Till& till) const override {
        if (hooks_.preparePickupNoticeLog) hooks_.preparePickupNoticeLog(till);
    }
    bool sortCardWorkCopy(core::Till& till) const override {
        return hooks_.sortCardWorkCopy ? hooks_.sortCardWorkCopy(till) : false;
    }
    bool composeCashSettlement(core::Till& till, int16_t mode) const override {
        return hooks_.composeCashSettlement ? hooks_.composeCashSettlement(till, mode) : false;
    }
    void clearAccountTotals(core::Till& till) const override {
        if (hooks_.clearAccountTotals) hooks_.clearAccountTotals(till);
    }
    void postSpecialCustomerInvoiceLine(core::Till& till, std::string_view itemCode,
                                        int32_t keyRecordNumber, platform::Currency unitPrice,
                                        platform::Currency quantity, int16_t vatPercent, char kind,
                                        platform::Currency amount) const override {
        // A posting without a hook is dropped silently; a test that expects lines here must record
        // them in its own hook.
        if (hooks_.postSpecialCustomerInvoiceLine) {
            hooks_.postSpecialCustomerInvoiceLine(till, itemCode, keyRecordNumber, unitPrice,
                                                  quantity, vatPercent, kind, amount);
        }
    }
    std::vector<std::string> accountPostingTexts(const core::Till& till) const override {
        // Both branches must give a vector, hence the explicit empty one: an unset hook reads as
        // an account posting with no texts.
        return hooks_.accountPostingTexts ? hooks_.accountPostingTexts(till)
                                          : std::vector<std::string>{};
    }
    void updateCardTerms(core::Till& till, float dataVersionAtStart) const override {
        if (hooks_.updateCardTerms) hooks_.updateCardTerms(till, dataVersionAtStart);
    }
    void printCardTables(core::Till& till, int16_t reportNumber,
                         const std::function<void(std::string_view line)>& writeLine,
                         const std::function<void(int percent)>& showProgress) const override {
        if (hooks_.printCardTables)
            hooks_.printCardTables(till, reportNumber, writeLine, showProgress);
    }
    int16_t lookUp(core::Till& till, const std::string& kind) const override {
        // The typed zero keeps both branches int16_t; a plain 0 would make the expression an int
        // that is narrowed on return.
        return hooks_.lookUpChainRegister ? hooks_.lookUpChainRegister(till, kind) : int16_t{0};
    }
    void composeCreditReceipt(core::Till& till) const override {
        if (hooks_.composeCreditReceipt) hooks_.composeCreditReceipt(till);
    }

    ui::Form* saleWindow(const core::Till& till) const override { return created(till, "cfmyy"); }
    ui::Form* productsWindow(const core::Till& till) const override {
        return created(till, "cftuo");
    }
    ui::Form* goodsReceiptWindow(const core::Till& till) const override {
        return created(till, "cfost");
    }
    ui::Form* invoiceQuestions(const core::Till& till) const override {
        return created(till, "cdkys");
    }
    ui::Form* settingsWindow(const core::Till& till) const override {
        return created(till, "kassa2");
    }
    ui::Form* searchWindow(const core::Till& till) const override { return created(till, "cfhae"); }

  private:
    // A till without an application answers nullptr for every window, so callers have to be ready
    // for a null form. The search runs anew at each call and nothing is cached, so the answer
    // follows the forms as they come and go.
    static ui::Form* created(const core::Till& till, std::string_view name) {
        return till.app == nullptr ? nullptr : till.app->findForm(name);
    }

    // The const applies to this access only: the owner of the hooks may still change them, and a
    // hook called through it may change the till or whatever it has captured.
    const ServiceHooks& hooks_;
};

}  // namespace testing_support
