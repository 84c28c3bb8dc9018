#pragma once
// The stored-document branches of the tender step: an offer (87-89), automatic invoicing rows
// (94), a product recipe (95, 96) or an order (97-99) made of the sale's lines in place of a paid
// voucher. The branch only prepares the payment frame (the document's number as the commit will
// take it, its validity, delivery time or quick code, the after-sale options) and the title on the
// on-screen receipt; the commit of the closing sequence stores the document. No number series is
// advanced here, so the number shown may differ from the stored one when another till stores a
// document in between.

#include "sale/tender_branch.h"

namespace sale {

// Refuses (message 68) an offer, order or automatic rows for the anonymous customer "*" and
// automatic rows for a customer code that is no whole number, and (message 105) a recipe
// without a quick code that can name its file, before anything is written.
TenderOutcome storeSaleAsDocument(core::Till& till, TenderStep& step);

}  // namespace sale
