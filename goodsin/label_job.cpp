/*
 * Turns a posted line into a one-line text file for the label program. The posting calls
 * writeLabelJob, which decides whether a job is due, builds path and line, and hands both over to
 * be written after the commit.
 */
#include "goodsin/label_job.h"

#include "core/amount_format.h"
#include "core/field_value.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_file_name.h"
#include "ui/message_box.h"

namespace goodsin {

namespace {

using namespace platform::literals;

constexpr const char* kLabelJobExtension = "kvo";
constexpr int kLabelJobNumberWidth = 12;

}  // namespace

std::string labelJobLine(const products::ProductRecord& product, platform::Currency salesPrice,
                         platform::Currency quantity) {
    // Code and name go out with their padding, which keeps the columns fixed: the price starts at
    // position 40.
    return product.code.str() + "\t" + product.name.str() + "\t" +
           core::formatAmount(salesPrice, kLabelJobNumberWidth) + "\t" +
           core::alignRight(core::formatWithPattern(quantity, "0"), kLabelJobNumberWidth) + "\r\n";
}

std::string labelJobPath(const core::Till& till, const products::ProductRecord& product) {
    const std::string stored = product.code.str();
    // "ABC" stored in 13 characters has 10 blanks at its end. They go back in before the four
    // characters of ".kvo", giving "ABC", 10 blanks, ".kvo"; a longer or shorter extension would
    // need another offset.
    const std::size_t padding = stored.size() - platform::trimRight(stored).size();
    std::string name = products::productFileName(stored, kLabelJobExtension);
    name.insert(name.size() - 4, padding, ' ');
    return till.registry.get("Barcode", "KelvoPath", "") + name;
}

void writeLabelJob(core::Till& till, const products::ProductRecord& product,
                   std::string_view salesPriceCaption, platform::Currency quantity,
                   bool orderLine) {
    // Only exactly zero is skipped; a negative quantity still leaves a job.
    if (quantity == platform::Currency() || orderLine) return;
    if (till.registry.get("Barcode", "KelvoPath", "").empty()) return;
    // The label program may take the file away at any moment, so it is written only once the
    // posting is stored, never rolled back.
    const std::string path = labelJobPath(till, product);
    core::replaceAfterCommit(till, path,
                             labelJobLine(product, core::amountValue(salesPriceCaption), quantity),
                             " Tarratiedostoa "_w + path);
}

}  // namespace goodsin
