/*
 * Weighs the number an owed mark names against the till's own records, giving nullopt when they
 * bear it out. A voucher must be the latest; an offer or order need only lie within its series.
 */
#include "devices/owed_receipt_proof.h"

#include "core/number_series.h"
#include "core/stored_voucher.h"
#include "core/till.h"
#include "platform/text.h"

namespace devices {

using namespace platform::literals;

std::optional<std::string> unprovenOwedReceipt(core::Till& till, const OwedReceipt& owed) {
    if (owed.of == OwedReceiptOf::Voucher) {
        const std::string naming = "nimeää tositteen "_w + owed.voucher;
        const std::optional<core::StoredVoucher> latest = core::latestVoucherOfThisTill(till);
        if (!latest || latest->closing.voucherNumber.view() != owed.voucher) {
            // The refusal is already decided here; this second lookup only picks its wording.
            return core::storedVoucherOfThisTill(till, owed.voucher)
                       ? naming + ", joka ei ole tämän kassan viimeisin tallennettu tosite"_w
                       : naming + ", jota tämä kassa ei ole tallentanut"_w;
        }
        return std::nullopt;
    }
    const bool offer = owed.of == OwedReceiptOf::Offer;
    // The step is 0 and the result is taken as the last number given: at 41, 00041 passes and
    // 00042 is refused.
    const int32_t given =
        core::advanceNumberSeries(till, offer ? core::kOfferSeries : core::kOrderSeries, 0);
    if (platform::leadingNumber(owed.voucher) > given)
        return (offer ? "nimeää tarjouksen "_w : "nimeää tilauksen "_w) + owed.voucher +
               ", jonka numeroa ei ole vielä annettu"_w;
    return std::nullopt;
}

}  // namespace devices
