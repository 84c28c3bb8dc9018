/*
 * Turns key records and their information records into listing lines, address entries, address
 * labels and tab-separated export lines. Callers give a record number; keyOf and infoOf read the
 * two records and answer with a blank one when the read fails, so the formatting carries on
 * without error branches. Free texts pass through wrappedLines, which gives every layout the same
 * four address lines. The result goes to the open report, to the file in the export slot or back
 * to the caller as a string. The supplier status listing also looks names up in a separate index
 * file by binary search.
 */
#include "reports/engine/register_lines.h"

#include <array>
#include <cmath>
#include <string>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/text_filters.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "goodsin/key_extra_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/party_columns.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

using namespace platform::literals;

namespace {

// The discount percent of a key information record as a figure: anyone may have written the
// record, and a value no percent can have (nor a float's NaN) shows as none rather than
// overflowing the conversion.
platform::Currency storedDiscount(float percent) {
    constexpr float kMostPercent = 999.99F;
    // A NaN compares false with every bound, so the range test alone would let it through. The
    // bound holds for both signs: 1000 and -1000 both give zero.
    if (!std::isfinite(percent) || std::fabs(percent) > kMostPercent) return {};
    return platform::Currency::fromDoubleHalfEven(percent);
}

constexpr std::size_t kRegisterNameWidth = 25;
constexpr std::size_t kName35 = 35;
constexpr std::size_t kAddressLine = 40;
constexpr int16_t kEntryNameWidth = 17;
constexpr int kExportSlot = 11;
constexpr std::size_t kPickupRecordSize = 128;
constexpr std::size_t kPickupKeyOffset = 13;

core::KeyRecord keyOf(core::Till& till, int32_t number) {
    if (auto key = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), number)) {
        return *key;
    }
    // Callers tell a failed read by the record number: groupNameOf accepts a group only when it is
    // above 0.
    return core::KeyRecord{};
}

// A party without an information record has no address, notes, discount or group.
customers::KeyInfoRecord infoOf(core::Till& till, int32_t number) {
    if (auto info =
            core::readRecord<customers::KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), number)) {
        return *info;
    }
    customers::KeyInfoRecord blank;
    // Zero sends groupNameOf straight to its fallback text without reading a key record.
    blank.groupRecordNumber = 0;
    return blank;
}

// The key without its type letter, 25 characters.
std::string nameOf(const core::KeyRecord& key) {
    return core::padRight(key.key.view().substr(1), kRegisterNameWidth);
}

// The name of the party's group; `none` when it has none or the group is not in the register.
std::string groupNameOf(core::Till& till, const customers::KeyInfoRecord& info,
                        std::string_view none) {
    if (info.groupRecordNumber > 0) {
        const core::KeyRecord group = keyOf(till, info.groupRecordNumber);
        if (group.recordNumber > 0) return nameOf(group);
    }
    return core::padRight(none, kRegisterNameWidth);
}

// The first line of the address block, upper-cased, cut at 35.
std::string name35Of(const customers::KeyInfoRecord& info) {
    const std::string text = info.infoText.str();
    std::size_t cut = text.find("\r\n");
    // A first line longer than 35, or a text with no line break, is cut at 35; a shorter one is
    // padded, so the columns after it stay in place.
    if (cut == std::string::npos || cut > kName35) cut = kName35;
    return core::padRight(platform::upperCase(text.substr(0, cut)), kName35);
}

// "VIRTANEN MATTI" for "MATTI VIRTANEN"; a company form as last word keeps the name as written.
std::string surnameFirst(const std::string& name) {
    const std::string trimmed = platform::trim(name);
    const std::size_t blank = trimmed.rfind(' ');
    if (blank == std::string::npos || blank == 0) return name;
    // The blank and the two letters after it are compared, so a name ending in OYJ is kept as
    // written just like one ending in OY.
    const std::string form = trimmed.substr(blank, 3);
    if (form == " OY" || form == " KY" || form == " RY" || form == " AB") return name;
    return core::padRight(trimmed.substr(blank + 1) + " " + trimmed.substr(0, blank), kName35);
}

// The supplier's state digit of DALMO.018: "0" when the file does not hold its record.
int stateOf(core::Till& till, int32_t number) {
    if (!till.files.isOpen(kKeyExtraSlot)) return 0;
    const auto extra =
        core::readRecord<goodsin::KeyExtraRecord>(till.files.at(kKeyExtraSlot), number);
    return extra ? static_cast<int>(extra->stateValue()) : 0;
}

// The mark is a blank and a bracketed letter. For state 0 the key itself decides: K once it has an
// event record, otherwise V when its name is in the pickup index and an empty bracket when not. A
// state above 2 or below 0 gives no mark. A nonzero amount puts the paragraph sign over the
// leading blank, so " (K)" becomes "§(K)" at the same width; the empty mark has no character to
// replace.
std::string statusMark(core::Till& till, const core::KeyRecord& key) {
    std::string mark;
    switch (stateOf(till, key.recordNumber)) {
        case 0:
            if (key.lastEventRecord > 0) {
                mark = " (K)";
            } else {
                mark = isInPickupNoticeIndex(till, nameOf(key)) == -1 ? " (V)" : " ( )";
            }
            break;
        case 1:
            mark = " (P)";
            break;
        case 2:
            mark = " (L)";
            break;
        default:
            break;
    }
    // A supplier with a memo text.
    if (key.amount != platform::Currency{} && !mark.empty()) mark[0] = "§"_w[0];
    return mark;
}

// Four lines of 40 from a free text.
std::array<std::string, 4> wrappedLines(std::string_view text) {
    // The lines are cut at 0, 40, 80 and 120, and substr throws when its start lies past the end,
    // so this relies on wrapAddressBlock returning at least 120 characters.
    const std::string block = core::wrapAddressBlock(platform::trimRight(text));
    std::array<std::string, 4> lines;
    for (std::size_t n = 0; n < lines.size(); ++n)
        lines[n] = block.substr(n * kAddressLine, kAddressLine);
    return lines;
}

// Right-aligned in the width, never cut: a wider number keeps every digit.
std::string alignedRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Twelve fields, each closed by a tab, the last one too: group, name, four address lines, four
// note lines, discount and amount. The amount changes sign on the way out, so a stored -50 is
// exported as 50.00.
std::string exportLineOf(core::Till& till, int32_t number, const customers::KeyInfoRecord& info) {
    const core::KeyRecord key = keyOf(till, number);
    std::string line = groupNameOf(till, info, "") + "\t" + nameOf(key) + "\t";
    for (const std::string& address : wrappedLines(info.infoText.view())) line += address + "\t";
    for (const std::string& note : wrappedLines(info.notesText.view())) line += note + "\t";
    const auto discount = storedDiscount(info.discountPercent);
    line += alignedRight(core::formatInSystemNumbers(till, discount, "0.00"), 5) + "\t";
    line += alignedRight(core::formatInSystemNumbers(till, -key.amount, "0.00"), 10) + "\t";
    return line + "\r\n";
}

void writeAddressEntry(core::Till& till, int32_t number, const customers::KeyInfoRecord& info) {
    const core::KeyRecord key = keyOf(till, number);
    const bool noAddress = platform::trim(info.infoText.view()).empty();
    // 120 dots fill three lines of 40, leaving room on paper to write the missing address by hand.
    const auto address = wrappedLines(noAddress ? std::string(120, '.') : info.infoText.str());
    const auto notes = wrappedLines(info.notesText.view());
    const std::string name = platform::trimRight(key.key.view().substr(1));
    std::string nameColumn = core::padRight(name, kEntryNameWidth);
    // Nothing separates the name column from the address, so a name of 17 characters or more would
    // touch it. Such a name gets a line of its own and the column below stays blank.
    if (name.size() >= kEntryNameWidth) {
        writeReportLine(till, name);
        nameColumn = std::string(kEntryNameWidth, ' ');
    }
    for (std::size_t n = 0; n < address.size(); ++n) {
        writeReportLine(till, (n == 0 ? nameColumn : std::string(kEntryNameWidth, ' ')) +
                                  address[n] + " " + notes[n]);
    }
    writeReportLine(till, "");
}

// Prints two addresses side by side, 15 blanks apart. With secondParty 0 the right half stays
// blank. The two empty lines at the end make each label six lines high.
void writeAddressLabel(core::Till& till, const customers::KeyInfoRecord& info,
                       int32_t secondParty) {
    const auto left = wrappedLines(info.infoText.view());
    std::array<std::string, 4> right;
    right.fill(std::string(kAddressLine, ' '));
    if (secondParty != 0) right = wrappedLines(infoOf(till, secondParty).infoText.view());
    for (std::size_t n = 0; n < left.size(); ++n) {
        writeReportLine(till, left[n] + std::string(15, ' ') + right[n]);
    }
    writeReportLine(till, "");
    writeReportLine(till, "");
}

}  // namespace

void writeRegisterListLine(core::Till& till, int32_t keyRecordNumber, int16_t listingMode) {
    const core::KeyRecord key = keyOf(till, keyRecordNumber);
    const customers::KeyInfoRecord info = infoOf(till, keyRecordNumber);
    std::string name35 = name35Of(info);
    if (key.key.view().front() == 'A' && listingMode == kSurnameFirst) {
        name35 = surnameFirst(name35);
    }
    const std::string group = groupNameOf(till, info, "puuttuu");
    if (listingMode == kSupplierStatus) {
        const std::string line =
            nameOf(key) + " " + name35 + "   " + statusMark(till, key) + "     " + group;
        auto& run = till.reportEngine.run;
        // The search covers the finished line, so the text may match the name, the address line,
        // the status mark or the group.
        if (till.reportEngine.limitBoxStates[9] != 0 &&
            line.find(run.rowSearchText) == std::string::npos) {
            return;
        }
        writeReportLine(till, line);
        return;
    }
    // The listing shows the discount without its sign: -5 prints as 5.00.
    const auto discount = storedDiscount(std::fabs(info.discountPercent));
    writeReportLine(till,
                    nameOf(key) + " " + name35 + core::formatAmount(discount, 7) + " %   " + group);
}

// Works on the key and information records already held in the listing state, so the caller has to
// set both before the call.
std::string formatRegisterPartyColumns(core::Till& till,
                                       core::RecordCache<customers::KeyInfoRecord>* infos) {
    auto& listing = till.reportEngine.listing;
    return formatPartyColumnsOf(till, listing.listingKeyRecord, listing.listingKeyInfo, infos);
}

// secondParty also selects the layout: -1 appends an export line to the file in the export slot,
// the party's own number writes an entry with notes, and any other value writes a label with that
// party on the right, or nothing there for 0.
void writeAddressListEntry(core::Till& till, int32_t keyRecordNumber, int32_t secondParty) {
    if (keyRecordNumber == 0) return;
    const customers::KeyInfoRecord info = infoOf(till, keyRecordNumber);
    if (secondParty == -1) {
        platform::File& file = till.files.at(kExportSlot);
        file.writeAt(file.size(), exportLineOf(till, keyRecordNumber, info));
    } else if (secondParty == keyRecordNumber) {
        writeAddressEntry(till, keyRecordNumber, info);
    } else {
        writeAddressLabel(till, info, secondParty);
    }
}

// Gives the same line that writeAddressListEntry exports, line break included; number 0 gives an
// empty string.
std::string formatPartyExportLine(core::Till& till, int32_t keyRecordNumber) {
    if (keyRecordNumber == 0) return {};
    return exportLineOf(till, keyRecordNumber, infoOf(till, keyRecordNumber));
}

std::string formatPartyAddressFields(core::Till& till, int32_t keyRecordNumber) {
    std::string fields;
    for (const std::string& line : wrappedLines(infoOf(till, keyRecordNumber).infoText.view())) {
        fields += line + "\t";
    }
    return fields;
}

// Answers -1 when the key is in the index and 0 when it is not, when the index file does not exist
// or when a record cannot be read in full. The halving search needs the records in ascending byte
// order of their keys.
int16_t isInPickupNoticeIndex(core::Till& till, std::string_view key) {
    const std::string path = till.dataFolder + "NoutoHaku.IND";
    // Another program keeps the index: a till only reads it, and never creates it.
    if (!platform::fileExists(path)) return 0;
    const platform::File index = platform::File::openSharedRead(path);
    // The stored keys are compared over all 25 characters, trailing blanks included, so the wanted
    // key is padded to the same width.
    const std::string wanted = core::padRight(key, kRegisterNameWidth);
    int32_t low = 1;
    int32_t high = core::recordCount(index, kPickupRecordSize);
    std::array<char, kRegisterNameWidth> found{};
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        // Records count from 1: record 3 has its key at 2 * 128 + 13 = 269. The widening comes
        // before the multiplication, so a large index cannot overflow 32 bits.
        const int64_t at = static_cast<int64_t>(middle - 1) * kPickupRecordSize + kPickupKeyOffset;
        if (index.readAt(at, found) < found.size()) return 0;
        const int order = std::string_view(found.data(), found.size()).compare(wanted);
        if (order == 0) return -1;
        // The middle record itself is left out of the next range, so the range shrinks on each
        // round and the loop ends.
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return 0;
}

}  // namespace reports::engine
