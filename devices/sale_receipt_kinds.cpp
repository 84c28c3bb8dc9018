#include "devices/sale_receipt_kinds.h"

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/number_series.h"
#include "core/till.h"
#include "devices/receipt_lines.h"
#include "devices/sale_receipt_view.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {

using namespace platform::literals;

namespace {

constexpr int kSubtotalBlankLines = 4;
// Six lines of the picture's font: the next print starts over the rule again, so a view that
// goes on printing lines below the last one overwrites the subtotal instead of leaving it behind.
constexpr int kSubtotalRewindTwips = 1620;

std::string sixDigits(int32_t number) {
    const std::string digits = std::to_string(number);
    return platform::right(std::string(6, '0') + digits, 6);
}

}  // namespace

void composeVoucherNumberLine(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    const std::string number = sixDigits(core::nextVoucherNumber(till));
    sale->slipLines().addItem(" Tositeno " + std::string(till.storeRecord.tillId.view()) + "-" +
                              number + " " + core::formatDateShort(till.transactionTime) + " " +
                              core::formatTime(till.transactionTime));
}

void composeSubtotalText(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    ui::PictureBox& picture = sale->receiptPicture();
    const std::string currency =
        platform::lowerCase(platform::trimRight(till.controlRecord.currencyName.view()));
    picture.print(kReceiptRule);
    picture.printPart(" Välisumma "_w + platform::right(std::string(14, ' ') + currency, 14));
    picture.print(core::formatAmount(sale->receiptSale(till).lines.at(0).lineTotal, 12) + " ");
    for (int blank = 0; blank < kSubtotalBlankLines; ++blank) picture.print(kBlankReceiptLine);
    picture.setCurrentY(picture.currentY() - kSubtotalRewindTwips);
}

}  // namespace devices
