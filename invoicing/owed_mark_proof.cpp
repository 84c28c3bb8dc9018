#include "invoicing/owed_mark_proof.h"

#include "core/payment_code.h"
#include "core/stored_voucher.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "invoicing/invoice_print_job.h"
#include "invoicing/invoice_print_lines.h"
#include "invoicing/owed_document.h"
#include "platform/file.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

namespace {

// The codes a voucher on invoice is closed with: its own, or the one of a sale on invoice while
// the receivables are off.
bool closedOnInvoice(const core::LogRecord& closing) {
    using core::PaymentCode;
    if (closing.type() != core::LogRecordType::VoucherClose) return false;
    for (const PaymentCode code : {PaymentCode::Invoice, PaymentCode::WithoutReceivables,
                                   PaymentCode::InternalWithoutReceivables}) {
        if (closing.attribute == core::codeNumber(code)) return true;
    }
    return false;
}

// The customer's key record the invoice text's header names.
int64_t customerOfText(const std::string& text) {
    return platform::leadingNumber(platform::left(text, 6));
}

// The grand total the mark's lines make, as the invoice would print it; none when the lines
// cannot make an invoice (the build would refuse them too).
std::optional<platform::Currency> totalOfLines(core::Till& till, const OwedInvoice& owed) {
    InvoicePrintJob scratch;
    InvoiceBodySale body;
    body.hasGoodsLines = owed.hasGoodsLines;
    const std::optional<InvoiceBody> made = writeInvoiceBody(
        till, owed.kind, {owedInvoicePath(till), core::splitTextLines(owed.invoiceText)}, body,
        scratch);
    if (!made) return std::nullopt;
    return made->grandTotal;
}

}  // namespace

std::optional<std::string> unprovenOwedInvoice(core::Till& till, const OwedInvoice& owed) {
    const std::string naming = "nimeää tositteen "_w + owed.voucher;
    const std::optional<core::StoredVoucher> voucher =
        core::storedVoucherOfThisTill(till, owed.voucher);
    if (!voucher) return naming + ", jota tämä kassa ei ole tallentanut"_w;
    if (!closedOnInvoice(voucher->closing)) return naming + ", joka ei ole laskumyynti"_w;
    if (customerOfText(owed.invoiceText) != voucher->closing.keyRecordNumber)
        return naming + ", mutta sen asiakas ei ole tositteen asiakas"_w;
    const bool internal = owed.kind == InvoiceDocumentKind::InternalInvoice;
    const int32_t given = internal ? till.controlRecord.internalInvoiceSeries
                                   : till.controlRecord.externalInvoiceSeries;
    const InvoiceDocumentNaming document = namingOf(till, owed);
    if (owed.invoiceNumber > given)
        return naming + ", mutta laskunumeroa "_w + document.documentNumber +
               " ei ole vielä annettu"_w;
    const bool made =
        platform::fileExists(platform::resolvePath(till.dataFolder + document.storedName));
    if (owed.stored) {
        if (!made)
            return naming + ", mutta sen laskua "_w + document.documentNumber +
                   " ei ole tallessa"_w;
        return std::nullopt;
    }
    if (made) return naming + ", mutta sen lasku "_w + document.documentNumber + " on jo tehty"_w;
    const std::optional<platform::Currency> total = totalOfLines(till, owed);
    if (!total || *total != voucher->closing.amount4)
        return naming + ", mutta sen rivien summa ei ole tositteen summa"_w;
    return std::nullopt;
}

}  // namespace invoicing
