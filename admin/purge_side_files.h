#pragma once
// The purge's side files: the key information and key extras at the keys' new numbers, the
// documents named by key numbers (collective-invoice lines, order books, orders and offers), the
// campaign and invoice files, the supplier memos, the card transactions, the till markers, and
// the deletions of the full reset under "Varastosaldot" with "Myyntitilisaldot".
//
// Like the record files, every side file is built under a work name and only read in its old
// place; what is to be renamed, replaced or deleted becomes steps of the purge's switch list, so
// the old documents stay as they are until the run's one commit. A document's work name is its
// own name with the extension ".1..." (".1KL", ".1BT", ".1BX", ".1TT", ".1ET"); the other work
// files are named "DALMO.TM?".

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "admin/purge_keys.h"
#include "admin/purge_records.h"
#include "core/purge_switch.h"

namespace admin {

// A document as the folder's listing found it, with what the run decides it by.
struct PurgeDocument {
    std::string name;      // as on the disk
    std::string workName;  // ".0XY" as ".1XY"
    int64_t size = 0;
    // Orders and offers: the owner the first line names (nullopt: none) and the document number.
    std::optional<int32_t> owner;
    int32_t documentNumber = 0;
    bool handled = false;  // taken by its key's step
};

class PurgeSideFiles {
  public:
    // Lists the folder's documents once, reads the first lines of its orders and offers and the
    // customers of its invoice files written after the limit day, and opens every other file the
    // steps will read, so that one that cannot be read stops the run before anything is written.
    // Throws platform::FileError naming the file.
    PurgeSideFiles(std::string folder, const PurgeOptions& options, int32_t limitDay);

    // Every work file the steps may write, for the purge file written before the first of them.
    std::vector<std::string> workNames() const;
    // The bytes the steps write at most: the sizes of the files they rebuild or copy.
    int64_t bytesToBuild() const { return bytesToBuild_; }

    // Documents of keys that go or under the balance options; key information, key extras and
    // the documents of every surviving key at its new number. A "C" or "G" group key of a kept
    // key is created when it did not survive. `advance` moves the progress bar once per old key.
    void rebuildKeyFiles(PurgeKeys& keys, const std::function<void()>& advance);
    // Lines for the purge table: each order or offer whose new name was taken by another.
    const std::vector<std::string>& nameClashes() const { return clashes_; }
    // The key information of every new key, fresh for the keys created by the run. Called once
    // no key is created any more.
    void writeKeyInformation(const PurgeKeys& keys);

    // Campaign files with their keys renumbered; `advance` once per file.
    void rewriteCampaigns(const PurgeKeys& keys, const std::function<void()>& advance);
    // Invoice files ".LKU" of the limit day or earlier, or of a customer that went; `advance`
    // once per file.
    void cutInvoiceFiles(const PurgeKeys& keys, const std::function<void()>& advance);
    // The memos of the surviving suppliers in the old index's order, each right-trimmed, and the
    // supplier key's amount its length. Nothing without DALMO.019.
    void rebuildSupplierMemos(PurgeKeys& keys);
    // The card transactions dated after the limit day, and all from the first of the open batch
    // on; a torn last record is not carried. Returns the count dropped.
    int32_t cutCardTransactions(int32_t batchRangeFirst);
    // Every till marker goes but this till's (`ownMarker`, empty without a till id), whose day
    // stays open: it names the same records at their new numbers, `droppedRecords` lower. A
    // missing or damaged one is not made up: like the other tills' markers, it is rebuilt from
    // the journal at the till's next start, with the day's records.
    void renewTillMarkers(const std::string& ownMarker, int32_t droppedRecords,
                          int32_t oldJournalCount);
    // The full reset: the card transactions, DALMO.015 and the named files deleted (missing
    // ones do not matter).
    void deleteForFullReset(const std::vector<std::string>& names);

    // The renames and deletions the switch makes, after the record files' own.
    std::vector<core::PurgeSwitchStep> switchSteps() const;

  private:
    std::string path(const std::string& name) const { return folder_ + name; }
    void replaceWith(const std::string& name, const std::string& workName);
    void dropDocuments(std::map<std::string, PurgeDocument>& documents);
    // The key pass of rebuildKeyFiles, one surviving key at a time.
    struct KeyPass;
    KeyPass startKeyPass();
    void carryKeyExtra(KeyPass& pass, int32_t number, int32_t newNumber);
    // The key's collective-invoice lines, order book, orders and offers under its new number.
    void carryDocuments(KeyPass& pass, int32_t oldNumber, int32_t newNumber);
    // The key's information at its new number, its customer or supplier group renumbered.
    void carryKeyInformation(PurgeKeys& keys, const KeyPass& pass, const core::KeyRecord& key,
                             int32_t number, int32_t newNumber);
    void carryOrders(std::multimap<std::string, PurgeDocument*>& byPrefix, int32_t oldNumber,
                     int32_t newNumber, const char* extension);
    std::string freeOrderName(int32_t newNumber, int32_t digits, const char* extension);

    const std::string folder_;
    const PurgeOptions options_;
    const int32_t limitDay_;
    int64_t bytesToBuild_ = 0;
    // By upper-cased name.
    std::map<std::string, PurgeDocument> collectiveLines_;  // "K000012.0KL"
    std::map<std::string, PurgeDocument> orderBooks_;       // "00000040.0TT"
    std::map<std::string, PurgeDocument> orders_;           // "000C0123.0BT"
    std::map<std::string, PurgeDocument> offers_;           // "000C0123.0BX"
    std::map<std::string, PurgeDocument> campaigns_;        // "a0042.0ET"
    std::vector<std::string> invoiceFiles_;                 // ".LKU", ".LKX", ".LKY"
    // The customer of each ".LKU" written after the limit day, by name.
    std::map<std::string, std::string> invoiceCustomers_;
    std::vector<std::string> markers_;
    bool hasKeyExtras_ = false;
    bool hasMemos_ = false;
    bool hasCards_ = false;
    std::vector<std::string> newKeyInfo_;  // record by new number, "" for a fresh one
    std::set<std::string> newNames_;       // upper-cased
    std::vector<core::PurgeSwitchStep> replacements_;
    std::vector<std::string> deletions_;
    std::vector<std::string> clashes_;
};

// Whether the folder has room for what a purge builds: "" when it has, else the message.
std::string purgeRoomShortage(const std::string& folder, int64_t needed, int64_t available);

}  // namespace admin
