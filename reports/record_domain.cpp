#include "reports/record_domain.h"

#include <algorithm>
#include <cmath>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/payment_code.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/settings_records.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_field_texts.h"
#include "products/product_versions.h"
#include "reports/record_kind_fields.h"
#include "reports/record_times.h"
#include "reports/reports_state.h"
#include "reports/selection_totals.h"
#include "reports/used_vat_rates.h"

namespace reports {

namespace {

using core::codeNumber;
using core::PaymentCode;

constexpr int16_t kReferencePaymentKind = 14;
// Records of the journal per read of the stock pre-pass.
constexpr int32_t kChainBlockRecords = 4096;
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
      keyRecords_(core::recordCount(till.files.at(core::kKeySlot), core::KeyRecord::kSize)),
      textsAreReferences_(!till.registry.get("Tilit", "ViiteErittely", "").empty()),
      exportVatRate_(static_cast<int16_t>(std::lround(platform::leadingDecimal(
          platform::withoutBlanks(till.registry.get("Asiakas", "Ulosmyyntialv", "0")))))) {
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
    noteSettingsVatRates(till, usedVatRates_);
}

bool RecordDomain::knownTill(const core::LogRecord& record) {
    const std::string tillId = record.tillId.str();
    // A till id names one lock file, so one till of one store.
    if (tillId == ownTill_) return record.storeId.str() == ownStore_;
    if (!stores_.contains(record.storeId.str())) return false;
    return tills_.containsReadingJournal(till_.files.at(core::kJournalSlot), tillId);
}

void RecordDomain::readRegisterVatRates() {
    registerRead_ = true;
    for (const int slot : {core::kItemSlot, core::kItemHistorySlot}) {
        if (!till_.files.isOpen(slot)) continue;
        noteRegisterVatRates(till_.files.at(slot), usedVatRates_);
    }
}

bool RecordDomain::knownVatRate(int16_t percent) {
    if (percent < 0 || percent >= static_cast<int16_t>(kZeroVatReturnsCell)) return false;
    // The sale writes 0 for a customer who buys without VAT (a group "=0%", a foreign VAT id)
    // whatever the register's and the settings' rates are, so no shop's line at 0 is damage.
    if (percent == 0) return true;
    if (!allowedVatRates_.empty()) {
        return products::isAllowedVatRate(allowedVatRates_, std::to_string(percent));
    }
    if (!usedVatRates_.contains(percent) && !registerRead_) readRegisterVatRates();
    return usedVatRates_.contains(percent);
}

bool RecordDomain::knownProduct(std::string_view code) {
    auto known = products_.find(code);
    if (known == products_.end()) {
        known =
            products_.emplace(std::string(code), core::findItemByCode(till_, code).product).first;
    }
    return known->second.has_value();
}

// A line takes its product's VAT percent of the moment it is sold, the export sale's rate, or 0
// for a customer who buys without VAT. Another rate in use is damage all the same.
bool RecordDomain::vatOfItsProduct(const core::LogRecord& line) {
    const int16_t percent = line.attribute;
    if (percent == 0 || (exportVatRate_ > 0 && percent == exportVatRate_)) return true;
    if (!knownProduct(line.itemCode.view())) return false;
    const products::ProductRecord& current = *products_.find(line.itemCode.view())->second;
    return products::productVersionAt(till_, current, line.eventTime).vatPercent == percent;
}

void RecordDomain::judgeTimes(const platform::File& journal, int32_t first, int32_t last) {
    outOfStep_ = recordsOutOfStep(journal, first, last, now_);
    stockLeft_.clear();
    core::RecordReader<core::LogRecord> reader(journal, first, last, kChainBlockRecords);
    core::LogRecord record;
    int32_t number = 0;
    while (reader.next(record, number)) {
        // A sale line and a goods line keep the stock they found; a goods line outside stock
        // keeps 0 whatever the product had.
        const char type = record.recordType.view()[0];
        if (type != 'M' && type != 'm' && type != 'H') continue;
        const int32_t previous = record.productChainLink;
        if (previous >= first && previous < number) stockLeft_.emplace(previous, record.amount4);
    }
}

// A sale line "M" takes its quantity off the stock it found, "m" leaves the stock alone: the next
// line of its product found the stock it left, or the register holds it when it was the product's
// last. Where the figures cannot tell the two apart, the line is not judged by them.
bool RecordDomain::stockAsItsLetter(const core::LogRecord& line, int32_t number) {
    std::optional<platform::Currency> left;
    if (const auto next = stockLeft_.find(number); next != stockLeft_.end()) {
        left = next->second;
    } else if (knownProduct(line.itemCode.view())) {
        const products::ProductRecord& product = *products_.find(line.itemCode.view())->second;
        if (product.lastLogRecord == number) left = product.stockQuantity;
    }
    if (!left) return true;
    const bool tookStock = *left == line.amount4 - line.amount3;
    const bool leftStock = *left == line.amount4;
    if (tookStock == leftStock) return true;
    return tookStock == (line.recordType.view()[0] == 'M');
}

bool RecordDomain::closingFitsItsLines(const core::LogRecord& record) {
    const char type = record.recordType.view()[0];
    const std::string till = record.tillId.str();
    if (type == 'M' || type == 'm') {
        lastLine_[till] = {record.voucherNumber.str(), record.accountEventKind};
        return true;
    }
    if (type != 'A' && type != 'N') return true;
    const auto line = lastLine_.find(till);
    if (line == lastLine_.end() || line->second.first != record.voucherNumber.str()) return true;
    const int16_t lineCode = line->second.second;
    lastLine_.erase(line);
    // A money movement is a voucher of its own, with no sale lines.
    return type == 'A' && closingKindFitsLines(record.attribute, lineCode);
}

bool RecordDomain::admits(const core::LogRecord& record, int32_t number) {
    if (!core::isPossibleTime(record.eventTime, now_) || outOfStep_.contains(number)) {
        return false;
    }
    const bool settled = record.carriesAmounts() || record.recordType.view()[0] == 'T';
    if (settled && !knownTill(record)) return false;
    if (record.carriesAmounts() &&
        (record.keyRecordNumber < 0 || record.keyRecordNumber > keyRecords_)) {
        return false;
    }
    // A sale line links its text, which the sale writes just before it, or nothing.
    const char type = record.recordType.view()[0];
    const bool saleLine = type == 'M' || type == 'm';
    if (saleLine && record.link != 0 && record.link != number - 1) return false;
    const KindLimits limits{[this](int16_t percent) { return knownVatRate(percent); },
                            [this](std::string_view code) { return knownProduct(code); },
                            keyRecords_, textsAreReferences_};
    return fitsItsKind(record, limits) &&
           (!saleLine || (vatOfItsProduct(record) && stockAsItsLetter(record, number))) &&
           closingFitsItsLines(record);
}

}  // namespace reports
