#pragma once
// The order base reports over DALMO.tmp of the work folder, as the order base left it just before:
// the customers' orders (77) and the offers (91) by product with their margins, the suppliers'
// order books of the period's weeks by supplier (89) and line by line (90). The body ends with
// the grand total; DALMO.tmp is deleted after it, and left in place when it holds no line.

namespace core {
struct Till;
}

namespace reports::engine {

// Writes the body of report run.reportNumber into the open report text.
void runOrderBaseReport(core::Till& till);

}  // namespace reports::engine
