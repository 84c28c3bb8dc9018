#pragma once
// A data set whose suppliers have received goods: products, product classes and suppliers in the
// registers, and each supplier's goods-in lines "H" chained through LogRecord::extra from the
// key's chain head, newest first, as the goods-receipt posting leaves them. Journal record 1 marks
// the data set's creation on kDataSetDay. For the tests of the goods receipt (header-only).
//
//     SupplierChainJournal j(t);
//     j.product("A", "50.00", 24);
//     const int32_t supplier = j.supplier("100");
//     j.goodsIn(supplier, "A", "2");
//     j.open();

#include <cstdint>
#include <string>

#include "core/log_record.h"
#include "core/record_files.h"
#include "platform/currency.h"
#include "products/product_record.h"
#include "tests/support/party_journal.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

class SupplierChainJournal {
  public:
    static constexpr double kDataSetDay = 45000;

    explicit SupplierChainJournal(TestTill& till) : journal(till), till_(till) {
        journal.add(PartyJournal::record("0", "000000", kDataSetDay + 0.25));
        till->storeRecord.storeId = "01";
        till->storeRecord.tillId = "01";
        till->signIn.sellerCode = "SYS";
    }

    static platform::Currency amount(const std::string& text) {
        return platform::Currency::parse(text).value();
    }

    // A counted product; `classKey` 0 for none.
    products::ProductRecord& product(const std::string& code, const std::string& salesPrice,
                                     int16_t vatPercent, const std::string& averagePrice = "0",
                                     const std::string& stock = "0", int32_t classKey = 0) {
        products::ProductRecord& p = journal.data.product(code, "TUOTE " + code);
        p.unit = "KPL";
        p.salesPrice = amount(salesPrice);
        p.vatPercent = vatPercent;
        p.averagePrice = amount(averagePrice);
        p.stockQuantity = amount(stock);
        p.stockMode = "K";
        p.classKeyRecord = classKey;
        return p;
    }
    // A key (a product class "S...", a supplier "H...") and its record number.
    int32_t key(const std::string& key) { return journal.data.key(key).recordNumber; }
    int32_t supplier(const std::string& code) { return key("H" + code); }
    // A goods-in line of the supplier ("h" for an item outside stock accounting), a return with a
    // negative quantity, at the head of its chain; its record number.
    int32_t goodsIn(int32_t supplier, const std::string& code, const std::string& quantity,
                    const std::string& type = "H") {
        core::LogRecord r = PartyJournal::record(type, "000001", kDataSetDay + 1);
        r.itemCode = code;
        r.amount3 = amount(quantity);
        r.keyRecordNumber = supplier;
        core::KeyRecord& head = journal.data.keyRecord(supplier);
        r.extra = head.lastEventRecord;
        head.lastEventRecord = journal.add(r);
        return head.lastEventRecord;
    }
    // A record of another kind on the day given, outside every chain; its number.
    int32_t filler(double day) { return journal.add(PartyJournal::record("M", "000002", day)); }

    void open() { journal.open(); }

    // The fresh start after a kill of the kill tables: the read set opened and one empty bracket,
    // which rolls back what a dead till left.
    static bool freshStart(TestTill& till) {
        core::manageDataFiles(*till, 0);
        core::enterWriteMode(*till);
        core::leaveWriteMode(*till);
        till->files.closeAll();
        return true;
    }

    PartyJournal journal;

  private:
    TestTill& till_;
};

}  // namespace testing_support
