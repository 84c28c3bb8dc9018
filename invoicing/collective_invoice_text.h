#pragma once
// A customer's collective file viewed straight from its text as read, without copying its lines:
// the browser shows files of thousands of lines at every move of its list.

#include <string_view>

#include "invoicing/collective_invoice_view.h"

namespace invoicing {

// collectiveInvoiceView of the lines of `text`, ended by CR LF (or CR or LF).
CollectiveInvoiceReading collectiveInvoiceView(std::string_view text);

}  // namespace invoicing
