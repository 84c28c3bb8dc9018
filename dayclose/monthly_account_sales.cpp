/*
 * Keeps a running total per customer in a fixed-width text file, one file per month. The entry
 * point derives path and key, addSale scans for the key and either rewrites that record in place
 * or appends one, and both ways end in writeRecord, which undoes a failed write. Refusals come
 * back as text and file errors as exceptions; the entry point turns both into one message.
 */
#include "dayclose/monthly_account_sales.h"

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/record_columns.h"
#include "platform/file.h"
#include "platform/text.h"

namespace dayclose {

namespace {

using platform::Currency;
using namespace platform::literals;

// Includes the CR LF, so 104 columns of text remain. The column constants count from 1.
constexpr std::size_t kRecordLength = 106;
constexpr std::size_t kKeyColumns = 11;
constexpr std::size_t kAmountColumn = 77;
constexpr int16_t kAmountColumns = 8;
constexpr std::size_t kLastDateColumn = 95;
// Raw values are ten-thousandths: -9999.99 and 99999.99. The minus sign takes one of the eight
// columns, hence the narrower lower bound.
constexpr Currency kLowestTotal = Currency::fromRaw(-99'999'900);
constexpr Currency kHighestTotal = Currency::fromRaw(999'999'900);

// Judges the rounded figure, since that is what gets printed: 99999.996 becomes 100000.00 and is
// refused.
bool fits(Currency total) {
    const Currency shown = total.rounded(2);
    return shown >= kLowestTotal && shown <= kHighestTotal;
}

std::string newRecord(const std::string& key, Currency amount, const std::string& today) {
    std::string record(kRecordLength - 2, ' ');
    place(record, 1, key);
    place(record, 28, "8521211747");
    place(record, kAmountColumn, core::formatAmount(amount, kAmountColumns));
    place(record, 85, today);
    place(record, kLastDateColumn, today);
    return record + "\r\n";
}

// Writes the record at `offset`; a write that fails puts back what was there (nothing, for an
// appended record) and passes the failure on.
void writeRecord(platform::File& file, int64_t offset, const std::string& record,
                 const std::string& before) {
    try {
        file.writeAt(offset, record);
        // Inside the try, so a failed sync is undone like a failed write.
        file.sync();
    } catch (const platform::FileError&) {
        // The failure passed on is what the user is told; a repair that fails too is covered by
        // that message.
        try {
            // An empty `before` marks an append, undone by cutting the file at the offset.
            if (before.empty()) {
                file.truncate(offset);
            } else {
                file.writeAt(offset, before);
            }
        } catch (const platform::FileError&) {
        }
        throw;
    }
}

// Empty when the sale was added; otherwise why not.
// Inside the voucher's bracket the file follows it: a voucher taken back takes its sum back too.
std::string addSale(core::Till& till, const std::string& path, const std::string& key,
                    Currency amount, const std::string& today) {
    platform::File file = core::openWithBracket(till, path);
    const std::string content = file.readAll();
    // A tail shorter than a record is not counted, and an append writes over it: with 250 bytes
    // the count is 2 and the next record goes to offset 212.
    const std::size_t count = content.size() / kRecordLength;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t offset = n * kRecordLength;
        if (content.compare(offset, kKeyColumns, key) != 0) continue;
        std::string record = content.substr(offset, kRecordLength);
        // Index 76 is column 77. A stored "   45.50" plus 10.00 gives 55.50; a field that does not
        // parse counts as zero.
        const Currency total =
            Currency::parse(record.substr(kAmountColumn - 1, kAmountColumns)).value_or(Currency()) +
            amount;
        if (!fits(total)) {
            return "kuukauden summa " + core::formatTwoDecimals(total) +
                   " ei mahdu tiedoston kahdeksaan sarakkeeseen";
        }
        place(record, kAmountColumn, core::formatAmount(total, kAmountColumns));
        // Only the latest date moves; the first sale's date in column 85 stays.
        place(record, kLastDateColumn, today);
        writeRecord(file, static_cast<int64_t>(offset), record,
                    content.substr(offset, kRecordLength));
        return {};
    }
    if (!fits(amount)) {
        return "summa ei mahdu tiedoston kahdeksaan sarakkeeseen";
    }
    writeRecord(file, static_cast<int64_t>(count * kRecordLength), newRecord(key, amount, today),
                {});
    return {};
}

}  // namespace

std::string accumulateMonthlyAccountSale(core::Till& till, Currency amount,
                                         const std::string& customerKey) {
    // One clock reading serves both file name and record dates, so a sale at midnight cannot get
    // one month's file and the next month's date.
    const double now = till.clock.now();
    const std::string path =
        till.dataFolder + "KASS" + core::formatDateDigits(now, false).substr(0, 4) + ".DAT";
    // Padded or cut to exactly the width addSale compares; another length would never match a
    // stored key.
    const std::string key = core::padRight(customerKey, static_cast<int16_t>(kKeyColumns));
    std::string reason;
    try {
        reason = addSale(till, path, key, amount, core::formatDateLong(now));
    } catch (const platform::FileError& error) {
        reason = error.what();
    }
    if (reason.empty()) return {};
    const std::string sale = core::formatTwoDecimals(amount);
    return "Asiakkaan "_w + platform::trim(key) + " tilimyyntiä "_w + sale +
           " ei lisätty kuukauden tilimyyntitiedostoon "_w + path + ": " + reason +
           ".\r\nMyynti on kirjattu kassaan; lisää summa "_w + sale + " asiakkaan riville käsin."_w;
}

}  // namespace dayclose
