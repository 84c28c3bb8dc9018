#include "cards/card_record_view.h"

#include "core/window_views.h"

namespace cards {

CardRecordView* cardRecordView(const core::Till& till) {
    return core::existingView<CardRecordView>(till);
}

}  // namespace cards
