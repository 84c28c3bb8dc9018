#pragma once
// Automatic invoices: on every entry to the till sale, when "*.bil" files wait in the data folder,
// the user is asked " Tehdäänkö nyt automaattilaskut?  " (No the default) and on Yes each file
// becomes an invoiced sale.
//
// STAND-IN until the invoicing is built: records its call ("makeAutomaticInvoices") in
// Till::standInCalls, asks nothing and invoices nothing.

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

void makeAutomaticInvoices(core::Till& till);

}  // namespace invoicing
