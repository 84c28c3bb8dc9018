#pragma once
// The purchases journals: the goods received in the period line by line, grouped by goods-in
// voucher and supplier, each voucher closed by a footer with its total. The five reports differ
// in the lines they take and the value they give a line: 2 the purchase price (or today's average
// purchase price, when the user asks for it) and the VAT table of purchases; 74 the cash paid, of
// cash purchases only; 101 today's sales price; 113 and 129 half and 0.3 times today's sales
// price, of products that had a real price when the goods came in. Each also lists the stock a
// product had when its placeholder price 0.01 was first replaced by a real one, at half today's
// sales price.

namespace core {
struct Till;
}

namespace reports::engine {

// The body of the run's report number, into the open report text, from the journal selection
// open in its slot. A cancelled run stops at once.
void runPurchasesJournal(core::Till& till);

}  // namespace reports::engine
