/*
 * Builds a till on a shared data folder and writes the sale that several such tills repeat against
 * each other. The folder is prepared first and its files closed again; each ProcessTill then opens
 * them for itself. A sale derives its voucher number and product record number from the shared
 * files, so it has to run whole inside one write bracket.
 */
#include "tests/support/contending_till.h"

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// The folder must end in a slash, since file names are appended to it directly. Ids and folders
// are set before manageDataFiles opens the files.
ProcessTill::ProcessTill(const std::string& folder, const std::string& tillId,
                         platform::Clock& clock)
    : registry_(folder + "registry-" + tillId + ".ini"), till(registry_, clock, boxes) {
    till.dataFolder = till.workFolder = till.programFolder = folder;
    till.storeRecord.tillId = tillId;
    till.storeRecord.storeId = "01";
    till.signIn.sellerCode = "SYS";
    core::manageDataFiles(till, 0);
}

void prepareContendedFolder(core::Till& t) {
    writeBytes(t.dataFolder + "DALMO.000", bytesOf(core::newControlRecord(t.clock.now())));
    core::manageDataFiles(t, 0);
    core::ensureHeaderKeys(t, 9);
    t.files.closeAll();
}

// Sale 3 of till 2 gives (111 + 22) % 100 + 100 = 133, so code "133-2"; the suffix keeps tills
// apart, and a till's codes repeat only after 100 sales.
void writeContendedSale(core::Till& t, int tillNumber, int sale) {
    const int32_t voucher = core::advanceNumberSeries(t, 1, 1);
    // Codes that land all over the index, so that insertions shift its tail.
    const std::string code = std::to_string((sale * 37 + tillNumber * 11) % 100 + 100) + "-" +
                             std::to_string(tillNumber);
    products::ProductRecord product;
    product.code = code;
    // The next free record number holds only while the bracket keeps other tills from appending.
    const int32_t number =
        core::recordCount(t.files.at(core::kItemSlot), products::ProductRecord::kSize) + 1;
    core::writeRecord(t.files.at(core::kItemSlot), number, product);
    core::insertItemIndexEntry(t, code, number);
    core::LogRecord line;
    line.setType(core::LogRecordType::SaleLine);
    line.voucherNumber = platform::right("00000" + std::to_string(voucher), 6);
    line.lineNumber = "001";
    line.itemCode = code;
    line.storeId = t.storeRecord.storeId.view();
    line.tillId = t.storeRecord.tillId.view();
    line.eventTime = t.clock.now();
    core::appendLogRecord(t, line);
    core::findOrCreateKeyRecord(t, "A" + std::to_string(1000 + sale));
}

void sellContendedLine(core::Till& t, int tillNumber, int sale) {
    core::enterWriteMode(t);
    writeContendedSale(t, tillNumber, sale);
    core::leaveWriteMode(t);
}

}  // namespace testing_support
