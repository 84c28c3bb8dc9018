#pragma once
// The sales statistics by product and unit price (124): first the sale lines paid in cash, then
// those paid by card, each part a row per product and price in the order of the item index
// (code order) with its quantity, discount from the list price, average prices without VAT, of
// VAT and with VAT, and its value; each part ends with its total, the whole with the grand total
// and the sales VAT table. Lines of other payments (an invoice, an account) are in neither part.
// A line whose product the register no longer holds is totalled apart, under its price on a row
// of its own with no code or name, never with another product.

namespace core {
struct Till;
}

namespace reports {

// Appends the statistics to the open report text; nothing more when the user cancelled on the
// way. The aggregate work files DALMOtuo.tmp and DALMOtuo.key exist only while it runs.
void runSalesByPrice(core::Till& till);

}  // namespace reports
