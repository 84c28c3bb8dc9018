#include "sale/stored_document_tender.h"

#include "platform/text.h"

namespace sale {

using namespace platform::literals;

TenderOutcome storeSaleAsDocument(core::Till& till, TenderStep& step) {
    return refuseUnavailableTender(till, "storeSaleAsDocument",
                                   "Tarjouksen, tilauksen, reseptin ja laskutusrivien tallennus",
                                   step.code);
}

}  // namespace sale
