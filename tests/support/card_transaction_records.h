#pragma once
// Card transaction records of DALMO.013 as the card payment writer lays them down, and the
// settings of one settlement batch run, for the tests of the settlement batch.

#include <cstdint>
#include <string>

#include "cards/settlement_batch_lines.h"
#include "core/amount_format.h"

namespace testing_support {

// An 83-byte record: kind "2" payment or "3" notification, transaction type "0" to "3", the
// amount in cents and the voucher number of the archive reference (sale day 09.12.2025, till 01).
inline std::string cardTransactionRecord(const std::string& type, const std::string& merchant,
                                         char kind, char transaction, int64_t cents,
                                         int voucher = 1) {
    std::string amount = std::to_string(cents);
    amount = std::string(11 - amount.size(), '0') + amount;
    std::string reference = std::to_string(voucher);
    reference = "25120901" + std::string(6 - reference.size(), '0') + reference;
    return core::padRight(type, 2) + core::padRight(merchant, 11) + std::string(1, kind) +
           std::string(1, transaction) + "0000004571000011112" + "3" + amount + reference + "A1" +
           "123456" + "1" + " " + std::string(13, ' ');
}

// Identification 012345678-007, bank 31, merchant id KAUPPA, run code 007, batch 1001.
inline cards::SettlementBatchHead settlementTestHead(const std::string& created = "2512091200") {
    cards::SettlementBatchHead head;
    head.identification = "012345678";
    head.identificationSuffix = "007";
    head.settlementBank = "31";
    head.merchantId = "KAUPPA";
    head.runCode = "007";
    head.batchNumber = 1001;
    head.created = created;
    return head;
}

}  // namespace testing_support
