#pragma once
// The card terms update cfkor.pklkUpdate: brings the card terms table DALMO.011 up to date from
// DALMO.009 and DALMO.010 after the data upgrade has copied the shipped card tables over
// DALMO.008 and DALMO.009; with the data version below 4.5 at the upgrade's start it drops the
// lines beginning "492057".
//
// STAND-IN until the card table files are built: records its call ("cfkor.pklkUpdate", with the
// starting data version in three decimals as the detail) in Till::standInCalls and rewrites
// nothing.

namespace core {
struct Till;
}  // namespace core

namespace cards {

void pklkUpdate(core::Till& till, float dataVersionAtStart);

}  // namespace cards
