#include "reports/record_domain.h"

#include <algorithm>

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/payment_code.h"
#include "core/record_files.h"
#include "core/settings_records.h"
#include "core/till.h"
#include "platform/file.h"
#include "products/product_field_texts.h"
#include "reports/reports_state.h"
#include "reports/selection_totals.h"

namespace reports {

namespace {

using core::codeNumber;
using core::PaymentCode;

constexpr int16_t kReferencePaymentKind = 14;
constexpr int16_t kCardKinds = 10;  // the card's kind 0 to 9 in the tens of a card code

bool isCardCode(int16_t code) {
    return code == codeNumber(PaymentCode::TypedCard) ||
           code == codeNumber(PaymentCode::BankCardImprint) ||
           code == codeNumber(PaymentCode::CreditCardImprint) ||
           code == codeNumber(PaymentCode::MagneticTrack) || code == codeNumber(PaymentCode::Emv);
}

}  // namespace

bool isKnownPaymentKind(int16_t kind) {
    switch (static_cast<PaymentCode>(kind)) {
        case PaymentCode::InternalWithoutReceivables:
        case PaymentCode::TypedCard:
        case PaymentCode::Cash:
        case PaymentCode::WithoutReceivables:
        case PaymentCode::CollectiveInvoice:
        case PaymentCode::OtherMethod:
        case PaymentCode::SalesAccount:
        case PaymentCode::Invoice:
        case PaymentCode::BankCardImprint:
        case PaymentCode::CreditCardImprint:
        case PaymentCode::MagneticTrack:
        case PaymentCode::Emv:
        case PaymentCode::Offer:
        case PaymentCode::OfferWithReceiptCopy:
        case PaymentCode::OfferPrinted:
        case PaymentCode::AutomaticInvoicingRows:
        case PaymentCode::RecipeByQuickCode:
        case PaymentCode::RecipeByQuickCodeD:
        case PaymentCode::Order:
        case PaymentCode::OrderWithReceiptCopy:
        case PaymentCode::OrderPrinted:
            return true;
        default:
            break;
    }
    if (kind == kReferencePaymentKind) return true;
    if (kind < kCardKinds) return false;
    // A card code with its card's kind in the tens; Emv's 10 carries into the next ten.
    for (int16_t cardKind = 1; cardKind < kCardKinds; ++cardKind) {
        const auto code = static_cast<int16_t>(kind - cardKind * kCardKinds);
        if (code >= 0 && isCardCode(code)) return true;
    }
    return false;
}

RecordDomain::RecordDomain(core::Till& till)
    : now_(till.clock.now()),
      allowedVatRates_(till.registry.get("Asiakas", "AlvKannat", "")),
      ownStore_(till.storeRecord.storeId.str()),
      ownTill_(till.storeRecord.tillId.str()),
      tills_(till),
      till_(till),
      keyRecords_(core::recordCount(till.files.at(core::kKeySlot), core::KeyRecord::kSize)) {
    // The stores the data set knows: this till's, and the data set's own in record 2 of the
    // shared DALMO.000, which till 01 keeps (it always works in the data folder itself). The
    // data set keeps no list of a chain's stores, nor another till's store beside its lock file.
    stores_.insert(ownStore_);
    if (till.files.isOpen(core::kSystemSlot)) {
        if (const auto dataSetStore =
                core::readRecord<core::StoreRecord>(till.files.at(core::kSystemSlot), 2)) {
            stores_.insert(dataSetStore->storeId.str());
        }
    }
}

bool RecordDomain::knownTill(const core::LogRecord& record) {
    const std::string tillId = record.tillId.str();
    // A till id names one lock file, so one till of one store.
    if (tillId == ownTill_) return record.storeId.str() == ownStore_;
    if (!stores_.contains(record.storeId.str())) return false;
    if (!tills_.contains(tillId) && !sessionsRead_) {
        tills_.noteJournal(till_.files.at(core::kJournalSlot));
        sessionsRead_ = true;
    }
    return tills_.contains(tillId);
}

bool RecordDomain::knownVatRate(int16_t percent) const {
    if (percent < 0 || percent >= static_cast<int16_t>(kZeroVatReturnsCell)) return false;
    return products::isAllowedVatRate(allowedVatRates_, std::to_string(percent));
}

void RecordDomain::follow(double previousTime) {
    if (core::isPossibleTime(previousTime, now_)) earliest_ = std::max(earliest_, previousTime);
}

bool RecordDomain::admits(const core::LogRecord& record) {
    if (!core::isPossibleTime(record.eventTime, now_) || record.eventTime < earliest_) {
        return false;
    }
    earliest_ = record.eventTime;
    const bool settled = record.carriesAmounts() || record.recordType.view()[0] == 'T';
    if (!settled) return true;
    if (!knownTill(record)) return false;
    if (record.carriesAmounts() &&
        (record.keyRecordNumber < 0 || record.keyRecordNumber > keyRecords_)) {
        return false;
    }
    switch (record.recordType.view()[0]) {
        case 'A':
        case 'N':
            return isKnownPaymentKind(record.attribute);
        case 'M':
        case 'm':
            return isCommissionLine(record) || knownVatRate(record.attribute);
        default:
            return true;
    }
}

}  // namespace reports
