#pragma once
// The benefit table DALMO.007, in which the sale looks up a customer's campaign prices: rebuilt
// from the campaign files so that campaigns that begin or end take effect.
//
// STAND-IN until the campaign files and the benefit table are built: rebuildBenefitTable only
// records its call as "rebuildBenefitTable" in Till::standInCalls; no table is written yet.

namespace core {
struct Till;
}  // namespace core

namespace customers {

// Recreates DALMO.007 from the campaign files of the data folder.
void rebuildBenefitTable(core::Till& till);

}  // namespace customers
