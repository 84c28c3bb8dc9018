#pragma once
// The purge of old data: the journal cut at the limit date of the purge page and the registers'
// records it lets go, run from the save of that page.
//
// STAND-IN until the purge of old data is built: purgeOldData only records its call
// ("purgeOldData", with the write-mode depth) in Till::standInCalls and purges nothing, and
// purgeOldDataAvailable says false, so that the purge page's save tells the user that the purge
// is not available yet and neither prints its decision nor writes anything.

namespace core {
struct Till;
}  // namespace core

namespace admin {

// Whether the purge can be run in this build.
bool purgeOldDataAvailable();

// Purges the data older than the purge page's limit date as its boxes allow; the caller holds the
// write-mode bracket.
void purgeOldData(core::Till& till);

}  // namespace admin
