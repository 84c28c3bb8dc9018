#pragma once
// The export step of the product lists 73 and 85: the transfer file TUO-TIE.DAT of the work
// folder and the web shop's list V-IZIRED.DAT, each gathered during the list's pass and put in
// place when the pass has ended. Other numbers export nothing.

#include <cstdint>
#include <optional>

#include "platform/currency.h"
#include "products/product_record.h"
#include "reports/engine/export_file.h"
#include "reports/engine/product_text_files.h"

namespace core {
struct Till;
}

namespace reports::engine {

class KeyNames;

class ProductExportStep {
  public:
    ProductExportStep(core::Till& till, int16_t reportNumber, KeyNames& keys);

    // Before the pass. For 85: waits, repeating message 147, while a transfer program of the
    // web shop runs; then looks for the web shop's folder, and tells the user when it is missing
    // (the list prints, no file is written).
    void start();
    // One product of the pass with its weight: exported when the weight stays above 0. 73 leaves
    // out, with a per date before today, the products whose version is older than that day; 85
    // those whose code the text filter would change and those without a price.
    void step(const products::ProductRecord& product, platform::Currency& weight);
    // After a whole pass: the file put in place and, for 85, the transfer offered at the next
    // entry to the menu.
    void finish();

  private:
    void exportTransferLine(const products::ProductRecord& product, platform::Currency& weight);
    void exportWebShopLine(const products::ProductRecord& product, platform::Currency& weight);

    core::Till& till_;
    int16_t number_;
    KeyNames& keys_;
    std::optional<ExportFile> file_;
    std::optional<ProductTextFiles> textFiles_;
    bool twentyFields_ = false;
};

}  // namespace reports::engine
