#pragma once
// The three passes of the key aggregation reports (27-30, 42-45, 65, 66, 70, 84, 88, 92, 93, 103,
// 104, 108-120, 127): every product of the item index with its stock at the period's last day
// (and first day for the stock values), then the period's journal lines of the selection, each
// totalled under the key of its line in the aggregation work files; then the keys in ascending
// order, each made into its row by the report's own layout.

namespace core {
struct Till;
}

namespace reports::engine {

// What a report of the family makes of each key's totals and how its body ends.
class KeyRows {
  public:
    // The row of the key in hand (aggregateKeyEntry and currentAggregate; its key columns in
    // lineText, and for a key by product code, in size order too, the product in
    // journalProduct: one the register lacks with its code, a name of dots and no stock) into
    // reportLine; it clears rowPrintFlag for a row that is not written.
    virtual void composeRow(core::Till& till) = 0;
    // After the last key, the work files deleted: the lines that end the body.
    virtual void finish(core::Till& till) = 0;

  protected:
    ~KeyRows() = default;
};

// Runs the passes of report run.reportNumber into the open report text, the selection in its
// slot, then `rows.finish`. False when the user cancelled: the work files are left for the next
// selection to delete.
bool runKeyAggregationPasses(core::Till& till, KeyRows& rows);

}  // namespace reports::engine
