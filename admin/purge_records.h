#pragma once
// What a purge changes in each surviving record: the journal's links lowered by the records cut
// off the front, key numbers renumbered, and which keys, persons and products stay.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "admin/purge_keys.h"
#include "core/log_record.h"
#include "products/product_record.h"
#include "users/person_record.h"

namespace admin {

// A version archived before this day (21.3.1998), or never, counts as archived on it.
inline constexpr int32_t kEarliestArchiveDay = 35875;

// The options of the purge page, boxes 10 to 18.
struct PurgeOptions {
    bool zeroStock = false;      // 10 "Varastosaldot"
    bool zeroAccounts = false;   // 11 "Myyntitilisaldot"
    bool dropPersons = false;    // 12 "Käyttäjät"
    bool dropCustomers = false;  // 13 "Asiakkaat"
    bool dropSuppliers = false;  // 14 "Toimittajat"
    bool dropProducts = false;   // 15 "Tuotteet"
    bool dropGroups = false;     // 16 "Tuoteryhmät"
    bool dropClasses = false;    // 17 "Tuoteluokat"
    bool dropOtherKeys = false;  // 18 "Viiteryhmät"
};

// |value| - by with value's sign while that is above 0, else 0: a link into the journal, whose
// sign may mark a supplier's chain, after `by` records went from its front.
int32_t lowerKeepingSign(int32_t value, int32_t by);
// value - by, not below 0.
int32_t lowerNotBelowZero(int32_t value, int32_t by);

// Whether an item record (a version or a current item) is a person's.
bool isPersonItem(std::string_view code);

// The archive day of a version, raised to the earliest (written so into the record).
double raisedArchiveTime(double archiveTime);

// A surviving version with its links moved down by the versions cut off (dropped) and its keys
// renumbered; `now` is the run's time.
void renumberProductVersion(products::ProductRecord& version, int32_t droppedVersions,
                            PurgeKeys& keys, double now);
void renumberPersonVersion(users::PersonRecord& version, int32_t droppedVersions, double now);

// A surviving journal record with its links lowered by the records cut off (dropped) and its key
// numbers renumbered; text records and "!" stay as they are.
void renumberJournalRecord(core::LogRecord& record, int32_t dropped, PurgeKeys& keys);

// The keep rule of an old key. `head` is its chain head already lowered; `hasDocuments`: a
// document of the data folder names it by its old number (order book, collective-invoice lines,
// order or offer).
bool keyIsKept(const core::KeyRecord& key, const PurgeOptions& options, bool hasDocuments);

}  // namespace admin
