/*
 * Reads the DALMO.* files of a folder as fixed-length little-endian records and lists what breaks
 * their layouts or the references between them. dataSetBytes loads the files, and
 * soundnessViolations hands them to a Check, which lays record views over the bytes and walks the
 * system records, items, index, journal, keys and till files in turn. The control record comes
 * first, since its version decides how long an item is. Findings are collected as Violations, so
 * one bad field does not hide the next, and describe turns them into lines. changedOutside works
 * apart from Check: it compares two loads record by record and reports the differences its caller
 * did not allow.
 */
#include "tests/support/data_set_soundness.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>

namespace testing_support {

namespace {

// Record lengths of the layouts.
constexpr std::size_t kSystemLength = 192;
// The key's 13 bytes, the item's record number in 4 and a flag in 1.
constexpr std::size_t kIndexLength = 18;
constexpr std::size_t kItemLength = 356;
// Data sets of versions below 4.081 keep items of 280 bytes: notes of 124 characters, the fields
// after them 76 bytes nearer the start.
constexpr std::size_t kOldItemLength = 280;
// A float like the stored field: a stored 4.081 then compares equal and counts as wide, where a
// double here could put it below by rounding.
constexpr float kWideItemsVersion = 4.081f;
// A text record's line fills bytes 50 to 103, so it ends with the record.
constexpr std::size_t kJournalLength = 104;
// Record number in bytes 0 to 3, key text in 4 to 29, passive flag at 30, journal pointer in 39 to
// 42.
constexpr std::size_t kKeyLength = 43;
// Two texts of 124 and 184 bytes, then two fields of 4 bytes each: 316.
constexpr std::size_t kKeyInfoLength = 316;
// Two 8-byte numbers.
constexpr std::size_t kTillPointerLength = 16;
// Till pointers are stored as ten-thousandths: 30'000 stands for journal record 3.
constexpr int64_t kCurrencyUnit = 10'000;

// The days a time stamp of the program can hold: 1.1.1980 to 1.1.2100.
constexpr double kFirstDay = 29221;
// Excluded itself: day() takes times up to the last moment before it.
constexpr double kLastDay = 73051;

// A person's key has this width too: ten marks and a code of three characters.
constexpr std::size_t kItemKeyLength = 13;
constexpr std::size_t kPersonMarks = 10;  // the characters of code 1 before a person's code
constexpr char kPersonMark = '\x01';

// The two characters between "DALMO." and the H are the till's id, as in DALMO.01H; tillPointers
// compares them with the journal's till field.
bool isTillPointerFile(const std::string& name) {
    return name.size() == 9 && name.starts_with("DALMO.") && name[8] == 'H';
}
// Named as the till pointer files are, with @ in place of the H.
bool isDayMarkerFile(const std::string& name) {
    return name.size() == 9 && name.starts_with("DALMO.") && name[8] == '@';
}

// A character that Windows-1252 shows: no control code, none of the five unassigned codes.
bool printable(unsigned char c) {
    // The blank, 0x20, passes, so a field padded with blanks is still text.
    if (c < 0x20 || c == 0x7F) return false;
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// Keeps the messages plain ASCII: a person mark comes out as \x01, and a letter above 0x7E, a
// quote or a backslash also as its hex code.
std::string shown(std::string_view bytes) {
    std::ostringstream out;
    out << '"';
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out << c;
        } else {
            // c is unsigned here, so c >> 4 stays within 0 to 15; a signed char above 0x7F would
            // index before the table.
            static constexpr char kHex[] = "0123456789ABCDEF";
            out << "\\x" << kHex[c >> 4] << kHex[c & 0xF];
        }
    }
    out << '"';
    return out.str();
}

// One record's bytes, its fields read little-endian at their offsets.
class Fields {
  public:
    // Keeps a view, not a copy: the bytes must stand as long as the Fields and the texts taken
    // from it.
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}
    std::string_view text(std::size_t at, std::size_t width) const {
        return bytes_.substr(at, width);
    }
    // The number is put together unsigned and then cast, so the top bit of its own width becomes
    // the sign: FF FF gives -1.
    int16_t i16(std::size_t at) const { return static_cast<int16_t>(unsignedAt(at, 2)); }
    int32_t i32(std::size_t at) const { return static_cast<int32_t>(unsignedAt(at, 4)); }
    int64_t i64(std::size_t at) const { return static_cast<int64_t>(unsignedAt(at, 8)); }
    // Copies the bit pattern into the float; a plain conversion would turn the bits into a number
    // of that size instead.
    float f32(std::size_t at) const {
        const auto bits = static_cast<uint32_t>(unsignedAt(at, 4));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double f64(std::size_t at) const {
        const uint64_t bits = unsignedAt(at, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

  private:
    // Goes from the last byte to the first, shifting the earlier ones up: the bytes 39 30 give
    // 0x3039, 12345. The caller keeps at + width within the record, as the view's operator[]
    // checks no bounds.
    uint64_t unsignedAt(std::size_t at, std::size_t width) const {
        uint64_t value = 0;
        for (std::size_t n = width; n-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes_[at + n]);
        return value;
    }
    std::string_view bytes_;
};

// A file's whole records.
struct Records {
    std::string_view bytes;
    // Not 0, so that count() of a Records not yet filled does not divide by zero.
    std::size_t length = 1;
    // A broken record at the end is left out: 250 bytes of 104 each count as 2. records() reports
    // the odd length.
    int64_t count() const { return static_cast<int64_t>(bytes.size() / length); }
    // Record n, counted from 1.
    Fields at(int64_t n) const {
        // Record 3 of 104 bytes starts at byte 208. n must lie within 1 to count(), so callers
        // test a number read from a file before they come here with it.
        return Fields(bytes.substr(static_cast<std::size_t>(n - 1) * length, length));
    }
    // The record's bytes as they stand, for comparing two records whole.
    std::string_view raw(int64_t n) const {
        return bytes.substr(static_cast<std::size_t>(n - 1) * length, length);
    }
};

// The length is tested first, as the later parts index into the key. A code shorter than three
// characters passes with blanks after it, but not before it.
bool isPersonKey(std::string_view key) {
    return key.size() == kItemKeyLength &&
           key.substr(0, kPersonMarks) == std::string(kPersonMarks, kPersonMark) &&
           std::all_of(key.begin() + kPersonMarks, key.end(),
                       [](unsigned char c) { return printable(c); }) &&
           key[kPersonMarks] != ' ';
}

// The letter decides how the rest of a journal record is read, so journal() skips the remaining
// checks of a record with any other.
bool isLogType(char type) {
    return std::string_view("0123456789ABHhIMmNPVTQ").find(type) != std::string_view::npos;
}
// The journal records chained to the previous one of their item through productChainLink.
bool isItemEvent(char type) {
    return std::string_view("PVMmHhI012").find(type) != std::string_view::npos;
}
// The till's session events, chained to the till's previous one.
bool isSessionEvent(char type) {
    // The codes 3 to 7 stand side by side, so a range does. 8 and 9 are log types too, but not of
    // a session, and their chain link is not looked at.
    return type >= '3' && type <= '7';
}

// One pass over one data set. The Records are views into the map given to the constructor, so that
// map must outlive the Check, and run() moves the findings out, so it is called once.
class Check {
  public:
    // records() reports a file that is not whole records, so found_ can hold violations before
    // run() starts.
    explicit Check(const DataSetBytes& files) : files_(files) {
        control_ = records("DALMO.000", kSystemLength);
        index_ = records("DALMO.001", kIndexLength);
        // The count is tested before the version is read, as there are no bytes at offset 140
        // without a control record. With no control record the present item length is taken.
        const bool narrow = control_.count() >= 1 && control_.at(1).f32(140) < kWideItemsVersion;
        itemLength_ = narrow ? kOldItemLength : kItemLength;
        items_ = records("DALMO.002", itemLength_);
        versions_ = records("DALMO.003", itemLength_);
        journal_ = records("DALMO.004", kJournalLength);
        keys_ = records("DALMO.005", kKeyLength);
        sortedKeys_ = records("DALMO.006", kKeyLength);
        keyInfo_ = records("DALMO.014", kKeyInfoLength);
    }

    std::vector<Violation> run() {
        // Without its control record the folder holds no data set yet (the next login makes one
        // over whatever files stand there): the layouts say nothing of its files.
        if (control_.count() < 1) return std::move(found_);
        // Needs the control record that the test above has made sure of.
        systemRecords();
        // The item file and the version file share one layout, so item() checks both; it tells
        // them apart by the Records it is given.
        for (int64_t n = 1; n <= items_.count(); ++n) item("DALMO.002", items_, n);
        for (int64_t n = 1; n <= versions_.count(); ++n) item("DALMO.003", versions_, n);
        itemIndex();
        journal();
        keyRegister();
        keyInfo();
        // The till files are found by the form of their names, as there may be some for each till.
        for (const auto& [name, bytes] : files_) {
            if (isTillPointerFile(name)) tillPointers(name);
            if (isDayMarkerFile(name)) dayMarker(name, bytes);
        }
        return std::move(found_);
    }

  private:
    // Tells a missing file from an empty one, which records() gives back alike.
    bool has(const std::string& name) const { return files_.contains(name); }

    // A missing file gives no records and no violation. One with a broken end is reported and its
    // whole records are still checked: 210 bytes of 104 each give a violation and 2 records.
    Records records(const std::string& name, std::size_t length) {
        const auto file = files_.find(name);
        if (file == files_.end()) return {std::string_view(), length};
        if (file->second.size() % length != 0) {
            add(name, 0, "length",
                std::to_string(file->second.size()) + " bytes, not whole records of " +
                    std::to_string(length));
        }
        return {file->second, length};
    }

    // Record 0 stands for the file as a whole; describe then leaves the record number out.
    void add(const std::string& file, int64_t record, const std::string& field,
             const std::string& problem) {
        found_.push_back({file, record, field, problem});
    }

    // A text field: Windows-1252 characters padded with blanks (CR LF between lines when
    // `lines`), or zero bytes where it was never written.
    void text(const std::string& file, int64_t n, const char* field, std::string_view value,
              bool lines = false) {
        // Only a field that is zero from end to end passes as never written. A zero byte among
        // characters is reported below.
        if (std::all_of(value.begin(), value.end(), [](char c) { return c == '\0'; })) return;
        for (std::size_t at = 0; at < value.size(); ++at) {
            const auto c = static_cast<unsigned char>(value[at]);
            if (printable(c) || (lines && (c == '\r' || c == '\n'))) continue;
            add(file, n, field, "holds " + shown(value) + ", not text");
            // One violation a field is enough: the message shows the whole value.
            return;
        }
    }
    // A day number with its time: 0 where allowed, otherwise within the program's days.
    void day(const std::string& file, int64_t n, const char* field, double value,
             bool zeroAllowed = true) {
        // Zero is left to the caller to allow: a person's validFrom, for one, must be set, a
        // product's may be 0.
        if (zeroAllowed && value == 0) return;
        // Written as a negation so that a value that is not a number, for which both comparisons
        // are false, is reported too.
        if (!(value >= kFirstDay && value < kLastDay)) {
            std::ostringstream problem;
            problem << "holds " << value << ", not a day number";
            add(file, n, field, problem.str());
        }
    }
    // Both ends belong to the range. Giving the same number twice demands that very value. It only
    // reports, so a caller that goes on to use the number as an index must test it again.
    void within(const std::string& file, int64_t n, const char* field, int64_t value,
                int64_t lowest, int64_t highest) {
        if (value < lowest || value > highest) {
            add(file, n, field,
                "holds " + std::to_string(value) + ", not " + std::to_string(lowest) + " to " +
                    std::to_string(highest));
        }
    }
    // Digits; a field left blank passes, as the hand-written journals of many tests leave it.
    void digits(const std::string& file, int64_t n, const char* field, std::string_view value) {
        // Wholly blank only: "12 " is neither blank nor all digits and is reported, and so are
        // zero bytes.
        if (std::all_of(value.begin(), value.end(), [](char c) { return c == ' '; })) return;
        if (!std::all_of(value.begin(), value.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
            add(file, n, field, "holds " + shown(value) + ", not digits");
        }
    }

    // The control record and the store record.
    void systemRecords() {
        // Both records are of 192 bytes in one file: the first holds counters, days and limits,
        // the second, when there is one, the store's texts.
        const std::string file = "DALMO.000";
        const Fields c = control_.at(1);
        // These four days may be 0.
        day(file, 1, "lastChangeTime", c.f64(0));
        day(file, 1, "lastPrintDay", c.f64(36));
        day(file, 1, "lastCounterChangeTime", c.f64(52));
        day(file, 1, "settingsChangedTime", c.f64(148));
        within(file, 1, "voucherSeries", c.i32(8), 0, 999'999);
        within(file, 1, "purchaseVoucherSeries", c.i32(12), 0, 999'999);
        within(file, 1, "inventoryVoucherSeries", c.i32(16), 0, 999'999);
        within(file, 1, "campaignNumberCounter", c.i32(20), 0, INT32_MAX);
        within(file, 1, "accountEventSeries", c.i32(24), 0, 999'999);
        within(file, 1, "externalInvoiceSeries", c.i32(28), 0, 99'999);
        within(file, 1, "invoiceSeriesAtPurge", c.i32(32), 0, 99'999);
        within(file, 1, "series4Flag", c.i16(44), 0, 0);
        // Nothing is being rewritten in a data set at rest.
        within(file, 1, "updateCounter", c.i16(46), 0, 0);
        within(file, 1, "cardBatchSeries", c.i32(48), 0, 99'999);
        // The first number starts at 1 and the last at 0, so the pair 1 and 0 passes.
        within(file, 1, "batchRangeFirst", c.i32(60), 1, INT32_MAX);
        within(file, 1, "batchRangeLast", c.i32(64), 0, INT32_MAX);
        within(file, 1, "longestCodeLength", c.i16(68), 3, kItemKeyLength);
        // A single allowed day, 1.1.2002 in this numbering: 8036 days after 29221, which is
        // 1.1.1980. Zero is reported as well.
        within(file, 1, "euroStartDay", c.i32(70), 37257, 37257);
        // Unlike the day above, 0 passes here; any other value must be the one day.
        if (c.i32(74) != 0) within(file, 1, "oldCurrencyEndDay", c.i32(74), 37315, 37315);
        text(file, 1, "currencyName", c.text(78, 4));
        text(file, 1, "oldCurrencyName", c.text(82, 4));
        within(file, 1, "reserved86", c.i32(86), 0, 0);
        // In the order of their 8-byte fields from offset 90 on: maxPrice, the fourth, lies at 90
        // + 8 * 3 = 114. A name moved here would put the wrong field into the message.
        const char* limits[] = {"maxLineAmount", "maxSaleTotal",  "maxQuantity",
                                "maxPrice",      "maxStockValue", "maxPurchaseLineAmount"};
        for (std::size_t n = 0; n < std::size(limits); ++n)
            within(file, 1, limits[n], c.i64(90 + 8 * n), 1, INT64_MAX);
        // The comparison is negated, as in day(), so that a version that is not a number is
        // reported. The upper limit is a float like the field and is itself allowed.
        const float version = c.f32(140);
        if (!(version > 0 && version <= 6.105f)) {
            add(file, 1, "dataVersion", "holds " + std::to_string(version) + ", not a version");
        }
        within(file, 1, "internalInvoiceSeries", c.i32(144), 0, 99'999);
        within(file, 1, "documentSeriesBT", c.i32(156), 0, 99'999);
        // Infinity is greater than 0, so isfinite has to rule it out.
        const double rate = c.f64(160);
        if (!(std::isfinite(rate) && rate > 0)) add(file, 1, "oldCurrencyRate", "not a rate");
        within(file, 1, "documentSeriesBX", c.i32(168), 0, 99'999);
        within(file, 1, "lastCustomerNumber", c.i32(172), 0, INT32_MAX);
        within(file, 1, "lastSupplierNumber", c.i32(176), 0, INT32_MAX);
        within(file, 1, "lastProductNumber", c.i64(180), 0, INT64_MAX);
        text(file, 1, "reserved188", c.text(188, 4));

        // A data set with the control record alone passes.
        if (control_.count() < 2) return;
        const Fields store = control_.at(2);
        text(file, 2, "storeId", store.text(0, 2));
        text(file, 2, "tillId", store.text(2, 2));
        text(file, 2, "dataPath", store.text(4, 36));
        text(file, 2, "companyName", store.text(40, 36));
        text(file, 2, "addressLine1", store.text(76, 36));
        text(file, 2, "addressLine2", store.text(112, 36));
    }

    // A product or a person of the item file or the version file.
    void item(const std::string& file, const Records& records, int64_t n) {
        // Works on both files; the fields common to persons and products are checked here, the
        // others in person() or product().
        const Fields r = records.at(n);
        const std::string_view key = r.text(0, kItemKeyLength);
        // Told by address: the caller must pass versions_ itself, as a copy of it would be checked
        // as the item file.
        const bool version = &records == &versions_;
        // The first byte alone decides, so a key that starts with a mark but is otherwise
        // malformed goes to person(), which reports it.
        if (key[0] == kPersonMark) {
            person(file, n, r);
        } else {
            product(file, n, r);
        }
        const int32_t lastLog = r.i32(113);
        // A person must have a journal record; a product may have none, which is 0.
        within(file, n, "lastLogRecord", lastLog, key[0] == kPersonMark ? 1 : 0, journal_.count());
        // The range is tested again because within() only reports: reading a record beyond the
        // journal would fail.
        if (lastLog >= 1 && lastLog <= journal_.count() &&
            journal_.at(lastLog).text(29, kItemKeyLength) != key) {
            add(file, n, "lastLogRecord",
                "journal record " + std::to_string(lastLog) + " is about " +
                    shown(journal_.at(lastLog).text(29, kItemKeyLength)) + ", not " + shown(key));
        }
        // For version 5 the pointer may be 0 to 4, so a chain of versions leads strictly back and
        // cannot turn in a circle. An item of DALMO.002 may point to any version there is.
        const int32_t previous = r.i32(117);
        // A version keeps what it pointed to while it was current: an earlier version.
        within(file, n, "previousVersion", previous, 0, version ? n - 1 : versions_.count());
        // The version pointed to must carry the same key, or the item's history would go on in
        // that of another.
        if (previous >= 1 && previous <= versions_.count() &&
            versions_.at(previous).text(0, kItemKeyLength) != key) {
            add(file, n, "previousVersion",
                "version " + std::to_string(previous) + " is of " +
                    shown(versions_.at(previous).text(0, kItemKeyLength)) + ", not " + shown(key));
        }
    }

    void person(const std::string& file, int64_t n, const Fields& r) {
        if (!isPersonKey(r.text(0, kItemKeyLength))) {
            add(file, n, "personKey",
                "holds " + shown(r.text(0, kItemKeyLength)) + ", not ten marks and a code");
        }
        text(file, n, "personName", r.text(13, 25));
        // Eight 16-bit flags, at offsets 48, 50 and so on to 62; the message counts them from 0.
        for (int right = 0; right < 8; ++right) {
            const int16_t flag = r.i16(48 + 2 * static_cast<std::size_t>(right));
            if (flag != 0 && flag != 1)
                add(file, n, "rights",
                    "right " + std::to_string(right) + " holds " + std::to_string(flag) +
                        ", not 0 or 1");
        }
        // Only this one of the three days may be 0.
        day(file, n, "replacedAt", r.f64(84));
        day(file, n, "validFrom", r.f64(92), false);
        day(file, n, "lastTouchedAt", r.f64(100), false);
        text(file, n, "storeId", r.text(108, 2));
        text(file, n, "recordedBy", r.text(110, 3));
    }

    // Checks the fields that a person's record does not have or uses otherwise; the key's journal
    // and version pointers are left to item().
    void product(const std::string& file, int64_t n, const Fields& r) {
        const std::string_view code = r.text(0, kItemKeyLength);
        // The code's first character must be more than a blank. The rest is looked at only when it
        // is, so one bad code gives one violation.
        if (!printable(static_cast<unsigned char>(code[0])) || code[0] == ' ') {
            add(file, n, "code", "holds " + shown(code) + ", not a code");
        } else {
            text(file, n, "code", code);
        }
        text(file, n, "name", r.text(13, 25));
        text(file, n, "unit", r.text(38, 3));
        // The letter is the key type the reference must lead to: a key of another type is reported
        // even though its number exists.
        keyReference(file, n, "groupKeyRecord", r.i32(41), 'R');
        keyReference(file, n, "classKeyRecord", r.i32(45), 'S');
        within(file, n, "vatPercent", r.i16(61), 0, 100);
        // Zero means never written and passes. The cast keeps the codes above 0x7F positive for
        // printable().
        const auto mode = static_cast<unsigned char>(r.text(79, 1)[0]);
        if (mode != 0 && !printable(mode)) add(file, n, "stockMode", "not a code");
        keyReference(file, n, "supplierKeyRecord", r.i32(80), 'H');
        day(file, n, "inventoryDate", r.f64(84));
        day(file, n, "validFrom", r.f64(92));
        day(file, n, "lastTouchedAt", r.f64(100));
        text(file, n, "storeId", r.text(108, 2));
        text(file, n, "recordedBy", r.text(110, 3));
        text(file, n, "contentUnit", r.text(123, 3));
        text(file, n, "contentQuantity", r.text(126, 6));
        // 0 for items of 356 bytes and 356 - 280 = 76 for the old ones: the notes are then 200 -
        // 76 = 124 wide and incomingDate lies at 340 - 76 = 264.
        const std::size_t narrowedBy = kItemLength - itemLength_;
        text(file, n, "notes", r.text(132, 200 - narrowedBy), true);
        // A whole day in 4 bytes, where the other days are 8-byte numbers with a time; it converts
        // to double exactly.
        day(file, n, "incomingDate", r.i32(340 - narrowedBy));
    }

    // A product's reference to a key of one type; 0 is none.
    void keyReference(const std::string& file, int64_t n, const char* field, int32_t number,
                      char type) {
        if (number == 0) return;
        // Returns after reporting, since the key below is read by this number.
        if (number < 0 || number > keys_.count()) {
            add(file, n, field,
                "holds " + std::to_string(number) + ", beyond the " +
                    std::to_string(keys_.count()) + " keys");
            return;
        }
        // The key's text follows its 4-byte number, and its first letter is the type.
        const std::string_view key = keys_.at(number).text(4, 26);
        if (key[0] != type) {
            add(file, n, field,
                "key " + std::to_string(number) + " is " + shown(key) + ", not of type " + type);
        }
    }

    // The item index against the item file: one entry per record, sorted, each naming its record
    // by the record's own key.
    void itemIndex() {
        // With neither file there is nothing to compare. With only one of them the counts below
        // differ as soon as it holds a record.
        if (!has("DALMO.001") && !has("DALMO.002")) return;
        const std::string file = "DALMO.001";
        // The entries are still checked one by one after this, so the message about the length
        // comes with those that show where it went wrong.
        if (index_.count() != items_.count()) {
            add(file, 0, "length",
                std::to_string(index_.count()) + " entries for " + std::to_string(items_.count()) +
                    " items");
        }
        // Collects the item numbers seen. With as many entries as items and no number named twice,
        // every item has its entry.
        std::set<int32_t> named;
        for (int64_t n = 1; n <= index_.count(); ++n) {
            const Fields e = index_.at(n);
            const std::string_view key = e.text(0, kItemKeyLength);
            // Equal neighbours pass, unlike in the sorted key index. Bytes compare as unsigned, so
            // persons, whose keys start with code 1, stand before the products.
            if (n > 1 && key < index_.at(n - 1).text(0, kItemKeyLength)) {
                add(file, n, "key", shown(key) + " sorts before the entry above it");
            }
            const int32_t number = e.i32(13);
            const char flag = e.text(17, 1)[0];
            // Blank and zero are the two values a flag may have.
            if (flag != ' ' && flag != '\0') add(file, n, "flag", "holds " + shown(e.text(17, 1)));
            if (number < 1 || number > items_.count()) {
                add(file, n, "recordNumber",
                    "holds " + std::to_string(number) + ", beyond the " +
                        std::to_string(items_.count()) + " items");
                // A number out of range names no item, so there is no key to compare.
                continue;
            }
            if (!named.insert(number).second) {
                add(file, n, "recordNumber", "item " + std::to_string(number) + " named twice");
            }
            // Looking an item up goes by the index, so an entry whose key is not that of its item
            // would lead to the wrong record.
            const std::string_view itemKey = items_.at(number).text(0, kItemKeyLength);
            if (itemKey != key) {
                add(file, n, "key",
                    shown(key) + " but item " + std::to_string(number) + " is " + shown(itemKey));
            }
        }
    }

    // Checks each record by its type and against the one before it, then the links back. Items and
    // keys are named here by code or number, and keys must exist in DALMO.005.
    void journal() {
        const std::string file = "DALMO.004";
        for (int64_t n = 1; n <= journal_.count(); ++n) {
            const Fields r = journal_.at(n);
            const char type = r.text(0, 1)[0];
            if (!isLogType(type)) {
                add(file, n, "recordType", "holds " + shown(r.text(0, 1)) + ", not a type");
                // The fields below depend on the type, so nothing more can be said of this record.
                continue;
            }
            const std::string_view voucher = r.text(1, 6);
            // A type B record may carry letters in its voucher number; the others are held to
            // zeros or digits.
            if (type == 'B') {
                text(file, n, "voucherNumber", voucher);
            } else if (type == '0' || type == '1' || type == '2') {
                // A person's own events carry no voucher.
                if (voucher != "000000")
                    add(file, n, "voucherNumber", "holds " + shown(voucher) + ", not \"000000\"");
            } else {
                digits(file, n, "voucherNumber", voucher);
            }
            // The session events (and the marks copied from them) carry the user's code there.
            if (type >= '3' && type <= '9') {
                text(file, n, "lineNumber", r.text(7, 3));
            } else {
                digits(file, n, "lineNumber", r.text(7, 3));
            }
            const double time = r.f64(10);
            day(file, n, "eventTime", time, false);
            // Two records of the same moment pass. The record before is taken whatever its type.
            if (n > 1 && time < journal_.at(n - 1).f64(10)) {
                add(file, n, "eventTime", "earlier than the record before it");
            }
            text(file, n, "storeId", r.text(18, 2));
            text(file, n, "tillId", r.text(20, 2));
            text(file, n, "userCode", r.text(22, 3));
            // 0 is no key.
            within(file, n, "keyRecordNumber", r.i32(25), 0, keys_.count());
            const std::string_view item = r.text(29, kItemKeyLength);
            // The item field holds a product's code or a person's key, told apart by the first
            // byte as in the item file. One that is blank or all zero passes as text.
            if (item[0] == kPersonMark) {
                if (!isPersonKey(item)) add(file, n, "itemCode", shown(item) + ", not a person");
            } else {
                text(file, n, "itemCode", item);
            }
            // Some tests' journals carry a text record in the number layout, zero bytes where
            // the amounts were: text with zero bytes passes there.
            if (type == 'T' || type == 'Q') {
                // The line runs from byte 50 to the record's end: 50 + 54 = 104.
                const std::string_view line = r.text(50, 54);
                if (!std::all_of(line.begin(), line.end(),
                                 [](unsigned char c) { return c == 0 || printable(c); })) {
                    add(file, n, "lineText", "holds " + shown(line) + ", not text");
                }
            }
            // Only for these types is the number at offset 84 read as a link to another record.
            if (isItemEvent(type) || isSessionEvent(type)) chainLink(n, r, type);
        }
        if (journal_.count() >= 1) firstJournalRecord();
    }

    // The previous record of the same item, or of the same till's sessions.
    void chainLink(int64_t n, const Fields& r, char type) {
        // The link may be stored negative, so its size alone counts: -5 leads to record 5. It is
        // widened first, as the lowest 32-bit number has no positive counterpart in 32 bits.
        const int64_t link = std::abs(static_cast<int64_t>(r.i32(84)));
        // A link has to lead strictly back, so following a chain always ends. The return also
        // keeps the reads below within the journal.
        if (link >= n) {
            add("DALMO.004", n, "productChainLink",
                "points to record " + std::to_string(link) + ", not an earlier one");
            return;
        }
        // 0 and 1 are accepted without looking at the record they lead to.
        if (link <= 1) return;
        const Fields linked = journal_.at(link);
        if (isItemEvent(type) && linked.text(29, kItemKeyLength) != r.text(29, kItemKeyLength)) {
            add("DALMO.004", n, "productChainLink",
                "record " + std::to_string(link) + " is about " +
                    shown(linked.text(29, kItemKeyLength)) + ", not " +
                    shown(r.text(29, kItemKeyLength)));
        }
        // Two conditions on the linked record: it is a session event itself, and of the same till.
        // A link into another till's sessions is reported.
        if (isSessionEvent(type) &&
            (!isSessionEvent(linked.text(0, 1)[0]) || linked.text(20, 2) != r.text(20, 2))) {
            add("DALMO.004", n, "productChainLink",
                "record " + std::to_string(link) + " is no session event of till " +
                    shown(r.text(20, 2)));
        }
    }

    // Record 1 as the new data set writes it: the data set created, with its first person, who is
    // record 1 of the item file.
    void firstJournalRecord() {
        const Fields first = journal_.at(1);
        // A journal that begins with another type is not held to the rest.
        if (first.text(0, 1)[0] != '0') return;
        const std::string_view person = first.text(29, kItemKeyLength);
        if (!isPersonKey(person)) {
            add("DALMO.004", 1, "itemCode", shown(person) + ", not the first person");
        }
        // Compared only when there is an item; the violation is put on the item file, though the
        // journal showed it.
        if (items_.count() >= 1 && items_.at(1).text(0, kItemKeyLength) != person) {
            add("DALMO.002", 1, "personKey",
                "holds " + shown(items_.at(1).text(0, kItemKeyLength)) + ", not " + shown(person) +
                    " whose creation journal record 1 holds");
        }
    }

    // First DALMO.005 in the order of its numbers, then DALMO.006, which must hold the same
    // records in the order of their text.
    void keyRegister() {
        if (!has("DALMO.005") && !has("DALMO.006")) return;
        // Views into the data set's own bytes, which outlive the Fields they are taken through.
        std::set<std::string_view> keys;
        for (int64_t n = 1; n <= keys_.count(); ++n) {
            const Fields r = keys_.at(n);
            const std::string file = "DALMO.005";
            // The lowest and highest are both n: a key's record number is its place in the file,
            // and that is what lets other files refer to it by number.
            within(file, n, "recordNumber", r.i32(0), n, n);
            const std::string_view key = r.text(4, 26);
            if (std::string_view("AHRSCGDY*").find(key[0]) == std::string_view::npos) {
                add(file, n, "key", "holds " + shown(key) + ", not of a key type");
            } else {
                text(file, n, "key", key);
            }
            // The whole 26 bytes are compared, padding included.
            if (!keys.insert(key).second) add(file, n, "key", shown(key) + " twice");
            const char passive = r.text(30, 1)[0];
            if (passive != '0' && passive != '1' && passive != ' ' && passive != '\0') {
                add(file, n, "passiveFlag", "holds " + shown(r.text(30, 1)));
            }
            // As with the journal's links, the sign is left out of account and the number widened
            // before that.
            const int64_t head = std::abs(static_cast<int64_t>(r.i32(39)));
            within(file, n, "lastEventRecord", head, 0, journal_.count());
            // Only a type B record is asked which key it is about; its number at offset 25 must
            // lead back to this key. A head of 0 or 1, or one of another type, passes.
            if (head > 1 && head <= journal_.count() && journal_.at(head).text(0, 1) == "B" &&
                journal_.at(head).i32(25) != n) {
                add(file, n, "lastEventRecord",
                    "key record " + std::to_string(head) + " of the journal is about key " +
                        std::to_string(journal_.at(head).i32(25)));
            }
        }
        const std::string file = "DALMO.006";
        // Compared even when only one of the two files is there, so a missing index shows as 0
        // keys.
        if (sortedKeys_.count() != keys_.count()) {
            add(file, 0, "length",
                std::to_string(sortedKeys_.count()) + " keys for " + std::to_string(keys_.count()) +
                    " in DALMO.005");
        }
        std::set<int32_t> named;
        for (int64_t n = 1; n <= sortedKeys_.count(); ++n) {
            const Fields r = sortedKeys_.at(n);
            const std::string_view key = r.text(4, 26);
            // Equal keys are reported too: a key stands once in the register, so each must sort
            // strictly after the one above.
            if (n > 1 && key <= sortedKeys_.at(n - 1).text(4, 26)) {
                add(file, n, "key", shown(key) + " does not sort after the key above it");
            }
            const int32_t number = r.i32(0);
            if (number < 1 || number > keys_.count()) {
                add(file, n, "recordNumber",
                    "holds " + std::to_string(number) + ", beyond the " +
                        std::to_string(keys_.count()) + " keys");
                // Without a key of that number there is no record to compare with.
                continue;
            }
            if (!named.insert(number).second) {
                add(file, n, "recordNumber", "key " + std::to_string(number) + " named twice");
            }
            // Byte for byte, the journal pointer at the end included: a change of a key record in
            // DALMO.005 has to be made in its copy here as well.
            if (sortedKeys_.raw(n) != keys_.raw(number)) {
                add(file, n, "record",
                    "differs from record " + std::to_string(number) + " of DALMO.005");
            }
        }
    }

    // One information record per key, under the key's number.
    void keyInfo() {
        // The information records have no number of their own: record n belongs to key n, so the
        // counts must agree.
        if (!has("DALMO.014") && !has("DALMO.005")) return;
        const std::string file = "DALMO.014";
        if (keyInfo_.count() != keys_.count()) {
            add(file, 0, "length",
                std::to_string(keyInfo_.count()) + " records for " + std::to_string(keys_.count()) +
                    " keys");
        }
        for (int64_t n = 1; n <= keyInfo_.count(); ++n) {
            const Fields r = keyInfo_.at(n);
            text(file, n, "infoText", r.text(0, 124), true);
            // Bytes 124 to 307, up to the discount at 308. Line ends are allowed here as in
            // infoText.
            text(file, n, "notesText", r.text(124, 184), true);
            // Any finite number passes, a negative one too.
            if (!std::isfinite(r.f32(308))) add(file, n, "discountPercent", "not a number");
            within(file, n, "groupRecordNumber", r.i32(312), 0, INT32_MAX);
        }
    }

    // The till's two journal record numbers, whole numbers within the journal.
    void tillPointers(const std::string& name) {
        // Opened here rather than in the constructor, as the name depends on the till.
        const Records pointers = records(name, kTillPointerLength);
        // An empty file holds no pointers yet and passes. Of a longer one only the first record is
        // read.
        if (pointers.count() == 0) return;
        const Fields r = pointers.at(1);
        const char* fields[] = {"lastLogRecord", "baseLogRecord"};
        for (std::size_t n = 0; n < 2; ++n) {
            const int64_t raw = r.i64(8 * n);
            // 45'000 would be record 4.5 and is reported; 30'000 passes as record 3. The quotient
            // of a broken number means nothing, so its range is not checked.
            if (raw % kCurrencyUnit != 0) {
                add(name, 1, fields[n], "holds " + std::to_string(raw) + ", not a whole number");
                continue;
            }
            // The upper end is at least 1, so pointers of 1 pass while the journal is empty.
            within(name, 1, fields[n], raw / kCurrencyUnit, 1,
                   std::max<int64_t>(journal_.count(), 1));
        }
        // The remainder is tested again because the loop above goes on after reporting it. Base 1
        // passes whatever record 1 is.
        const int64_t base = r.i64(8) / kCurrencyUnit;
        if (base > 1 && base <= journal_.count() && r.i64(8) % kCurrencyUnit == 0) {
            const Fields event = journal_.at(base);
            // The till's id comes from the file's name: DALMO.01H must point to a session event of
            // till 01.
            if (!isSessionEvent(event.text(0, 1)[0]) || event.text(20, 2) != name.substr(6, 2)) {
                add(name, 1, "baseLogRecord",
                    "journal record " + std::to_string(base) + " is no session event of the till");
            }
        }
    }

    // The journal's length when the till's day began: one number, within the journal.
    void dayMarker(const std::string& name, const std::string& bytes) {
        // The file is text, unlike the others. Reading skips blanks and line ends, so "12" with a
        // line end passes, while "12x", "12 13" and an empty file are reported.
        std::istringstream in(bytes);
        int64_t count = -1;
        std::string rest;
        if (!(in >> count) || (in >> rest)) {
            add(name, 1, "count", "holds " + shown(bytes) + ", not one number");
            return;
        }
        // 0 is a day begun before the first journal record.
        within(name, 1, "count", count, 0, journal_.count());
    }

    // A reference: the Records below view the bytes it holds.
    const DataSetBytes& files_;
    std::vector<Violation> found_;
    std::size_t itemLength_ = kItemLength;
    Records control_, index_, items_, versions_, journal_, keys_, sortedKeys_, keyInfo_;
};

}  // namespace

// One line for each violation, as "DALMO.004 record 3 eventTime: earlier than the record before
// it", and "" for none, so a test can compare the result with "".
std::string describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const Violation& v : violations) {
        text += v.file + (v.record > 0 ? " record " + std::to_string(v.record) : "") + " " +
                v.field + ": " + v.problem + "\n";
    }
    return text;
}

// Takes the files of the folder itself, not of the folders in it. A folder that cannot be opened
// throws from the iterator.
DataSetBytes dataSetBytes(const std::string& folder) {
    DataSetBytes files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.starts_with("DALMO.")) continue;
        // Binary, so that no line end is translated and the offsets hold on Windows too.
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Names outside the data set are dropped before the check. The copy stands until run() has
// returned, as the views inside Check need.
std::vector<Violation> soundnessViolations(const DataSetBytes& files) {
    DataSetBytes dataSet;
    for (const auto& [name, bytes] : files) {
        if (name.starts_with("DALMO.")) dataSet.emplace(name, bytes);
    }
    return Check(dataSet).run();
}

std::vector<Violation> soundnessViolations(const std::string& folder) {
    return soundnessViolations(dataSetBytes(folder));
}

// Gives 0 for a file without fixed records, such as a day marker. changedOutside takes such a file
// as one piece; a caller that divides by the length must have a file of records.
std::size_t recordLengthOf(const std::string& name) {
    static const std::map<std::string, std::size_t> kLengths = {{"DALMO.000", kSystemLength},
                                                                {"DALMO.001", kIndexLength},
                                                                {"DALMO.002", kItemLength},
                                                                {"DALMO.003", kItemLength},
                                                                {"DALMO.004", kJournalLength},
                                                                {"DALMO.005", kKeyLength},
                                                                {"DALMO.006", kKeyLength},
                                                                {"DALMO.007", kKeyLength},
                                                                {"DALMO.012", 23},
                                                                {"DALMO.013", 83},
                                                                {"DALMO.014", kKeyInfoLength},
                                                                {"DALMO.016", kSystemLength},
                                                                {"DALMO.018", 39},
                                                                {"DALMO.019", kIndexLength},
                                                                {"DALMO.020", 512},
                                                                {"DALMO.117", kKeyLength}};
    if (const auto known = kLengths.find(name); known != kLengths.end()) return known->second;
    // The till pointer files are known by the form of their names, as the tills' ids cannot be
    // listed in the table.
    return isTillPointerFile(name) ? kTillPointerLength : 0;
}

// Compares place by place: a record put in the middle of a file shows every shifted one after it
// as changed, so the caller allows from that place on.
std::vector<Violation> changedOutside(const DataSetBytes& before, const DataSetBytes& after,
                                      const std::vector<MayChange>& mayChange) {
    // The names of both sides, so that a file which appeared or went away is compared too.
    std::set<std::string> names;
    for (const auto& [name, bytes] : before) names.insert(name);
    for (const auto& [name, bytes] : after) names.insert(name);
    // first and last both belong to what may change; the ranges may overlap, one that fits is
    // enough.
    const auto allowed = [&](const std::string& name, int64_t n) {
        return std::any_of(mayChange.begin(), mayChange.end(), [&](const MayChange& may) {
            return may.file == name && n >= may.first && n <= may.last;
        });
    };
    std::vector<Violation> changed;
    for (const std::string& name : names) {
        const auto was = before.find(name);
        const auto is = after.find(name);
        // A missing file counts as an empty one, so all its records come out as appended or gone.
        const std::string_view old = was == before.end() ? std::string_view() : was->second;
        const std::string_view now = is == after.end() ? std::string_view() : is->second;
        const std::size_t length = recordLengthOf(name);
        if (length == 0) {
            // Without records the bytes alone cannot show an empty file made or removed, so
            // whether it is there is compared as well.
            if ((was == before.end()) != (is == after.end()) || old != now) {
                // A file without records is allowed through its record 1, so a range that starts
                // later does not cover it.
                if (!allowed(name, 1)) changed.push_back({name, 0, "file", "changed"});
            }
            continue;
        }
        // The longer side sets the end, so records appended and records cut off are both reached.
        const std::size_t longest = std::max(old.size(), now.size());
        for (std::size_t at = 0; at < longest; at += length) {
            // Byte 208 of a file of 104-byte records is the start of record 208 / 104 + 1 = 3.
            const auto n = static_cast<int64_t>(at / length) + 1;
            // The side that has ended gives an empty view, which the message below reads as
            // appended or gone. A broken record at the end is compared with the bytes it has.
            const std::string_view a =
                at < old.size() ? old.substr(at, length) : std::string_view();
            const std::string_view b =
                at < now.size() ? now.substr(at, length) : std::string_view();
            if (a == b || allowed(name, n)) continue;
            changed.push_back(
                {name, n, "record", a.empty() ? "appended" : (b.empty() ? "gone" : "changed")});
        }
    }
    return changed;
}

}  // namespace testing_support
