#pragma once
// The responsible-seller dialog cdmja "Vastuumyyjä": the sale window shows it modally for the
// cashier to pick the seller whose code and name go into the journal records
// (till.users.sellerCode, sellerName).
//
// STAND-IN until the responsible-seller dialog is built: records its call ("cdmja", with
// Till::dialogOpenFlag at the call as detail) in Till::standInCalls; no dialog is shown and the
// seller stays as it is.

namespace core {
struct Till;
}  // namespace core

namespace users {

void showResponsibleSellerDialog(core::Till& till);

}  // namespace users
