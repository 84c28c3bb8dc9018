#pragma once
// The purge's side files: the key information and key extras at the keys' new numbers, the
// documents named by key numbers, the campaign and invoice files, the supplier memos, the card
// transactions, the passivation of unused groups and classes, the till markers, and the full
// reset of the series under "Varastosaldot" with "Myyntitilisaldot".
//
// STAND-IN until the side files of the purge are built: both calls only record themselves
// ("rebuildSideFilesAfterPurge", "fullResetAfterPurge") in Till::standInCalls and change nothing.
// Without them the key information starts empty and documents keep their old numbers, so the
// purge page's save does not run the purge yet (purgeOldDataAvailable).

namespace core {
struct Till;
}  // namespace core

namespace admin {

void rebuildSideFilesAfterPurge(core::Till& till);
void fullResetAfterPurge(core::Till& till);

}  // namespace admin
