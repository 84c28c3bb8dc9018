/*
 * Builds the subsystem parts as one heap object, binds the till's references to them, then
 * connects the file table to the rollback journal and the read set's reopening.
 */
#include "core/till.h"

#include "cards/cards_state.h"
#include "customers/customers_state.h"
#include "dayclose/dayclose_state.h"
#include "devices/devices_state.h"
#include "goodsin/goodsin_state.h"
#include "products/products_state.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "sale/sale_state.h"
#include "search/search_state.h"
#include "users/users_state.h"

namespace core {

struct TillParts {
    users::UsersState users;
    search::SearchState search;
    sale::SaleState sale;
    products::ProductsState products;
    devices::DevicesState devices;
    cards::CardsState cards;
    customers::CustomersState customers;
    goodsin::GoodsInState goodsin;
    reports::ReportsState reports;
    reports::engine::ReportEngineState reportEngine;
    dayclose::DaycloseState dayclose;
};

// The header declares parts_ before the references, so it is already made when they bind to its
// members.
Till::Till(platform::Registry& registry, platform::Clock& clock, ui::MessageBoxes& boxes)
    : registry(registry),
      clock(clock),
      boxes(boxes),
      parts_(std::make_unique<TillParts>()),
      users(parts_->users),
      search(parts_->search),
      sale(parts_->sale),
      products(parts_->products),
      devices(parts_->devices),
      cards(parts_->cards),
      customers(parts_->customers),
      goodsin(parts_->goodsin),
      reports(parts_->reports),
      reportEngine(parts_->reportEngine),
      dayclose(parts_->dayclose) {
    // rollbackJournal is declared before files, so it is destroyed after the table that was given
    // its guard.
    files.guardWith(&rollbackJournal.sharedGuard());
    // The captured pointer stays right because a Till can be neither copied nor moved.
    files.reopenWith([this](int slot) { reopenReadSetOnDemand(*this, slot); });
}

// Defaulted here because unique_ptr can delete TillParts only where the type is complete.
Till::~Till() = default;

}  // namespace core
