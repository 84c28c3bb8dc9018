/*
 * Asks the window service for the sale window at each call and keeps no pointer.
 */
#include "cards/card_record_view.h"

#include "core/window_service.h"
#include "core/window_views.h"

namespace cards {

CardRecordView* cardRecordView(const core::Till& till) {
    return core::windowView<CardRecordView>(core::windowService(till).saleWindow(till));
}

}  // namespace cards
