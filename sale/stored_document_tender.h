#pragma once
// The stored-document branches of the tender step: an offer (87-89), automatic invoicing rows
// (94), a product recipe (95, 96) or an order (97-99) made of the sale's lines in place of a paid
// voucher.
//
// STAND-IN until the stored-document tenders are built: storeSaleAsDocument records its call
// ("storeSaleAsDocument", the payment code as detail) in Till::standInCalls, tells the cashier
// that documents cannot be stored from the till yet and ends with the field reset, writing
// nothing.

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome storeSaleAsDocument(core::Till& till, TenderStep& step);

}  // namespace sale
