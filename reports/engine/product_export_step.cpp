/*
 * Runs the export side of one product list: start() picks the file by the report number, step()
 * takes the products one by one, and finish() puts the file in place. The weight goes through
 * step() by reference; setting it to zero drops the product and tells the caller so. file_ carries
 * the state between the calls, and when start() leaves it empty for list 85, products are still
 * judged but nothing is written.
 */
#include "reports/engine/product_export_step.h"

#include <stdexcept>
#include <string>

#include "core/messages.h"
#include "core/text_filters.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "reports/engine/key_names.h"
#include "reports/engine/product_export_lines.h"
#include "reports/engine/report_engine_state.h"
#include "ui/message_box.h"

namespace reports::engine {

namespace {

using platform::Currency;
using namespace platform::literals;

constexpr int16_t kTransferList = 73;
constexpr int16_t kWebShopList = 85;

// The web shop's folder as the menu's transfer offer reads it: the program folder when none is
// set, with a separator at its end.
std::string webShopFolder(const core::Till& till) {
    std::string folder = till.registry.get("V-Izired", "Datat", "");
    if (folder.empty()) return till.programFolder;
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

bool transferProgramRunning(core::Till& till) {
    // Without a launcher the question has no answer; throwing keeps that from passing as "not
    // running".
    if (till.launcher == nullptr) throw std::logic_error("the till cannot see running programs");
    return till.launcher->programRunning("ZidadIdo") || till.launcher->programRunning("DizerIvo");
}

ProductKeyNames keyNamesOf(KeyNames& keys, const products::ProductRecord& product) {
    ProductKeyNames names{keys.name(product.groupKeyRecord), keys.name(product.classKeyRecord),
                          std::string(25, ' '), false};
    // hasSupplier turns true only when the record number is above 0 and the key is found;
    // otherwise the 25 blanks stay.
    if (product.supplierKeyRecord > 0) {
        if (const auto& supplier = keys.find(product.supplierKeyRecord)) {
            names.supplier = *supplier;
            names.hasSupplier = true;
        }
    }
    return names;
}

}  // namespace

ProductExportStep::ProductExportStep(core::Till& till, int16_t reportNumber, KeyNames& keys)
    : till_(till), number_(reportNumber), keys_(keys) {}

void ProductExportStep::start() {
    if (number_ == kTransferList) {
        // Only the exact setting "18", which is also the default, keeps the short line; another
        // value gives twenty fields.
        twentyFields_ = till_.registry.get("Asiakas", "Tuo-Tie", "18") != "18";
        file_.emplace(till_, till_.workFolder + "TUO-TIE.DAT");
    } else if (number_ == kWebShopList) {
        // Both programs are looked for again after each message, so the export goes on only once
        // neither runs.
        while (transferProgramRunning(till_))
            core::showMessage(till_, core::Message::transferProgramOpen);
        const std::string folder = webShopFolder(till_);
        if (!platform::folderExists(folder)) {
            till_.boxes.show("Verkkokaupan kansiota "_w + folder +
                                 " ei löydy: tiedostoa V-IZIRED.DAT ei kirjoitettu."_w,
                             ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
            // file_ and textFiles_ both stay empty here, which exportWebShopLine and finish() test
            // for.
            return;
        }
        textFiles_.emplace(till_.dataFolder);
        file_.emplace(till_, folder + "V-IZIRED.DAT");
    }
}

void ProductExportStep::step(const products::ProductRecord& product, Currency& weight) {
    if (number_ == kTransferList) {
        exportTransferLine(product, weight);
    } else if (number_ == kWebShopList) {
        exportWebShopLine(product, weight);
    }
}

void ProductExportStep::exportTransferLine(const products::ProductRecord& product,
                                           Currency& weight) {
    const int32_t perDay = till_.reportEngine.run.perDay;
    // With today 45010 and a per day of 45000, a version valid from 44990.5 is dropped and one
    // from 45000.25 stays. A per day of today or later drops nothing.
    if (perDay < platform::wholeDay(till_.transactionTime) && product.validFrom < perDay) {
        weight = Currency{};
    }
    if (weight == Currency{}) return;
    // file_ is used without a test, so start() must have run before the first product of this
    // list.
    file_->add(transferExportLine(product, keyNamesOf(keys_, product), till_.systemDecimalSeparator,
                                  twentyFields_));
}

void ProductExportStep::exportWebShopLine(const products::ProductRecord& product,
                                          Currency& weight) {
    const std::string code = platform::trimRight(product.code.view());
    const std::string description =
        textFiles_ ? textFiles_->read(code).value_or(product.notes.str()) : product.notes.str();
    const std::string line =
        core::filterFreeText(webShopExportLine(product, keyNamesOf(keys_, product), description));
    // The filter ran over the whole line, so a start that no longer equals the trimmed code means
    // that the filter changed the code.
    if (line.compare(0, code.size(), code) != 0 || product.salesPrice == Currency{}) {
        weight = Currency{};
    }
    // The weight is settled before file_ is looked at, so a missing folder does not change which
    // products drop out.
    if (weight == Currency{} || !file_) return;
    file_->add(line);
    // The line end is added after filtering, so the filter never sees it.
    file_->add("\r\n");
}

void ProductExportStep::finish() {
    // When put() fails, exportPending is left as it was.
    if (!file_ || !file_->put()) return;
    if (number_ == kWebShopList) till_.reportEngine.exportPending = true;
}

}  // namespace reports::engine
