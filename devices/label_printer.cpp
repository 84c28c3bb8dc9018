/*
 * Builds the command text of a label job and sends it to the label port. A product label is laid
 * out by one of three builders and an address label by its own code. Both start with the same
 * header, put their texts behind position records and close with a quantity and an "E" line.
 * Nearly all records and commands come from settings with a fallback in the code. The finished
 * text then goes to sendLabel, which writes the spool file first and sends it afterwards. A
 * builder that returns no text stops the job before the spool is touched.
 */
#include "devices/label_printer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/amount_format.h"
#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/goods_receipt_view.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/code_pages.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

// Kept apart from the letters that follow it: in one literal "\x02f" the f would be read as a
// further hex digit and give another byte.
const std::string kStx = "\x02";
constexpr const char* kFirmName = "Rudedivodidevo Oy";
// A price shifts its field left by this many dots per character, so that it always ends at the
// same place.
constexpr double kDotsPerPriceCharacter = 10.5;

enum class Variant { Standard, Zuzediz, Zodadu };

std::string argox(const core::Till& till, const std::string& key, const std::string& fallback) {
    return till.registry.get("Argox", key, fallback);
}

// The setting is compared in upper case, and a type that is neither of the two names gets the
// standard label.
Variant labelVariant(const core::Till& till) {
    const std::string type = platform::upperCase(argox(till, "Tyyppi", "Vakio"));
    if (type == "ZODADU") return Variant::Zodadu;
    if (type == "ZUZEDIZ") return Variant::Zuzediz;
    return Variant::Standard;
}

// The label lines, each to be ended by CR LF.
class LabelText {
  public:
    void add(const std::string& line) { text_ += line + kLineEnd; }
    // The line is built before skip is looked at, so what a caller passes must be valid even when
    // it is skipped. The price is: the builders have returned by then if it holds no value.
    void addUnless(bool skip, const std::string& line) {
        if (!skip) add(line);
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// The commands every label begins with; the product labels may set the thermal mode and the
// cutter.
void addHeader(const core::Till& till, LabelText& label, bool product, bool cutter) {
    const std::string thermal = argox(till, "Thermal", "");
    // The thermal setting is read for address labels too but goes out on product labels alone.
    label.addUnless(!product || thermal.empty(), kStx + "KI7" + thermal);
    label.add(kStx + "KI3");
    label.add(kStx + "f" + argox(till, "Niiaus", "272"));
    label.addUnless(!cutter, kStx + "V1");
    // The commands above carry STX. The lines from here to the closing E do not, and callers add
    // theirs after this header, so the order must stay.
    label.add(kStx + "L");
    label.add(argox(till, "Tummuus", "H10"));
    label.add(argox(till, "Nopeus", "PC"));
    label.add("D11");
    label.addUnless(!product, "z");
}

std::string fourDigits(long value) {
    return core::formatWithPattern(platform::Currency::fromUnits(value), "0000");
}

// The price field moved left by the width of the price text. A column that would fall below the
// label's edge stays at 0; a record too short to hold a column cannot be used.
std::optional<std::string> priceRecord(const std::string& record, const std::string& price) {
    // An empty record is passed on as empty, which makes the caller leave the price line out. No
    // value, as below, drops the whole label.
    if (record.empty()) return record;
    if (record.size() < 15) return std::nullopt;
    // Characters 12 to 15 hold the column. With "191100500050195" and "12.50" it is 195 - 10.5 * 5
    // = 142.5, rounded up to 143, and the record becomes "191100500050143".
    const double column = platform::leadingDecimal(record.substr(11, 4)) -
                          kDotsPerPriceCharacter * static_cast<double>(price.size());
    const long rounded = std::max(0L, static_cast<long>(std::floor(column + 0.5)));
    return record.substr(0, 11) + fourDigits(rounded) + record.substr(15);
}

// The packing text: from "P=" (in any case) to the end of its line.
std::optional<std::string> packingText(const std::string& notes) {
    // Searched in an upper-case copy but cut from the notes themselves, so the text keeps its own
    // case. This needs both to have the same byte positions.
    const std::size_t at = platform::upperCase(notes).find("P=");
    if (at == std::string::npos) return std::nullopt;
    // Without a line end the length is a huge number, and substr stops at the end of the notes.
    // From "p=6 kpl\r\nX" comes "p=6 kpl".
    return notes.substr(at, notes.find("\r\n", at) - at);
}

// The supplier of the goods receipt in hand: its code, or the frame's supplier when the code is
// "*" or empty.
std::string goodsReceiptSupplier(core::Till& till) {
    GoodsReceiptView* receipt = goodsReceiptView(till);
    if (receipt == nullptr) return std::string();
    const std::string supplier = platform::trim(receipt->supplierCode().text());
    if (!supplier.empty() && supplier != "*") return supplier;
    return receipt->frameSupplier();
}

struct ProductLabel {
    std::string code;
    std::string name;
    std::string price;
    std::string notes;
    long count = 0;
};

// Gives no value when the price record is too short. Optional lines are left out by an empty
// record, except the packing text, which depends on the notes.
std::optional<std::string> standardLabel(core::Till& till, const ProductLabel& p, bool cutter) {
    const auto price = priceRecord(argox(till, "EuroArvo", "191100500050195"), p.price);
    if (!price) return std::nullopt;
    LabelText label;
    addHeader(till, label, true, cutter);
    const std::string fixedText = argox(till, "VakiTeksti", "");
    label.addUnless(fixedText.empty(), fixedText);
    label.add(argox(till, "TuoteNimi", "191100200800020") + platform::ansiToDos(p.name));
    const std::string bar = argox(till, "Bar", "1a3104500320019");
    // A bar record beginning with "1" gets the code with its spaces as it came, any other the
    // trimmed code.
    label.add(bar + (bar.starts_with("1") ? p.code : platform::trim(p.code)));
    const std::string codeRecord = argox(till, "TuoteKoodi", "191100300160026");
    label.addUnless(codeRecord.empty(), codeRecord + platform::trim(p.code));
    if (const auto packing = packingText(p.notes))
        label.add(argox(till, "Pakkaustapa", "191100300020019") + *packing);
    const std::string euro = argox(till, "EuroTeksti", "191100300240161");
    label.addUnless(euro.empty(), euro + "EUR");
    // Compares the price as text, so "0.00" is the one form that counts as zero. The "EUR" line
    // above is not affected.
    const bool noZeroPrice = argox(till, "EuroArvoPois", "") == "Kyllä"_w && p.price == "0.00";
    label.addUnless(price->empty() || noZeroPrice, *price + p.price);
    label.add("Q" + fourDigits(p.count));
    label.addUnless(!cutter, ":" + fourDigits(p.count));
    label.add("E");
    return label.text();
}

// Unlike the standard label it adds supplier and firm lines, trims the code for each bar record,
// and has no fixed text, packing text or zero price test.
std::optional<std::string> zuzedizLabel(core::Till& till, const ProductLabel& p, bool cutter) {
    const auto price = priceRecord(argox(till, "EuroArvo", "191100500050195"), p.price);
    if (!price) return std::nullopt;
    LabelText label;
    addHeader(till, label, true, cutter);
    label.add(argox(till, "TuoteNimi", "191100200830019") + platform::ansiToDos(p.name));
    const std::string supplierRecord = argox(till, "ZuzedizNouto1", "191100300700019");
    // With no goods receipt in hand the supplier is empty, and the record still goes out with no
    // text behind it.
    label.addUnless(supplierRecord.empty(), supplierRecord + goodsReceiptSupplier(till));
    label.add(argox(till, "Bar", "1a3100000320019") + platform::trim(p.code));
    const std::string codeRecord = argox(till, "ZuzedizNouto", "191100300160019");
    label.addUnless(codeRecord.empty(), codeRecord + platform::trim(p.code));
    const std::string firmRecord = argox(till, "ZuzedizFirma", "191100200060019");
    label.addUnless(firmRecord.empty(), firmRecord + kFirmName);
    const std::string euro = argox(till, "EuroTeksti", "191100300240161");
    label.addUnless(euro.empty(), euro + "EUR");
    label.addUnless(price->empty(), *price + p.price);
    label.add("Q" + fourDigits(p.count));
    label.addUnless(!cutter, ":" + fourDigits(p.count));
    label.add("E");
    return label.text();
}

// Uses the price record as it stands, without moving its column, so there is no length to check
// and a text always comes back. The cutter setting has no effect here.
std::string zodaduLabel(core::Till& till, const ProductLabel& p) {
    LabelText label;
    addHeader(till, label, true, false);
    label.add(argox(till, "TuoteNimi", "111100000700010") + platform::ansiToDos(p.name));
    const std::string code = platform::trim(p.code);
    // The trimmed length decides: 11 characters or more are printed by the text record, 10 or
    // fewer by the bar record.
    if (code.size() > 10) {
        label.add(argox(till, "Tuotekoodi", "121100000200012") + code);
    } else {
        label.add(argox(till, "Bar", "1A2102500040015") + platform::left(p.code, 10));
    }
    const std::string price = argox(till, "EuroArvo", "191100400450025");
    label.addUnless(price.empty(), price + p.price);
    label.add("Q" + fourDigits(p.count));
    label.add("E");
    return label.text();
}

// Writes the job afresh and sends it by the label port.
void sendLabel(core::Till& till, const std::string& text) {
    // Set before the calls below, which get the till and no file name.
    till.devices.currentSpoolFile = kLabelJob;
    if (const SpoolWrite write = writeSpoolAfresh(till, text); !write) {
        tellSpoolNotWritten(till, write.cause);
        return;
    }
    newDocumentInSpool(till);
    // A label job is written afresh: one left unanswered by a till that stopped is gone with it,
    // and there is nothing left to ask about.
    handOverAnswered(till);
    const std::string field = portField(argox(till, "Portti", ""));
    const std::string type = field.substr(0, 3);
    if (type == "LPT") {
        // "LPT1" trims to four characters and is copied straight to the device; a field of another
        // length goes through the line printer program.
        if (platform::trim(field).size() == 4) {
            copySpoolToDevice(till, field + ":");
        } else {
            startLinePrinterProgram(till, field);
        }
    } else if (type == "COM") {
        printSpoolSerial(till, field);
    }
}

// Size code, column and row base of the address lines by the length of the longest one.
struct AddressLayout {
    // Size and column are texts because they are pasted into the record with their leading zeros.
    const char* size;
    const char* column;
    int rowBase;
};

// The tests run from short to long and each relies on those before it: 18 gives size "004" at
// column "0020", 20 the same size further left, and 32 to 37 reach the last line. A longest of 0
// means that all lines were blank.
AddressLayout addressLayout(std::size_t longest) {
    if (longest == 0 || longest >= 38) return {"001", "0010", -3};
    if (longest <= 16) return {"005", "0020", -9};
    if (longest == 17) return {"005", "0015", -9};
    if (longest <= 19) return {"004", "0020", -7};
    if (longest == 20) return {"004", "0015", -7};
    if (longest <= 23) return {"003", "0020", -5};
    if (longest <= 31) return {"002", "0020", -5};
    return {"001", "0020", -3};
}

}  // namespace

void printProductLabel(core::Till& till, const std::string& code, const std::string& name,
                       const std::string& price, const std::string& notes,
                       const std::string& count) {
    const platform::Currency labels =
        platform::Currency::parse(count).value_or(platform::Currency{});
    // A count that could not be read has become 0 and stops here, as does 2.5, whose raw value
    // leaves a remainder.
    if (labels < platform::Currency::fromUnits(1) || labels.raw() % platform::Currency::kScale != 0)
        return;
    const ProductLabel product{code, name, price, notes, static_cast<long>(labels.roundedUnits())};
    // Any value other than exactly "Ei" turns the cutter on.
    const bool cutter = argox(till, "Leikkuri", "Ei") != "Ei";
    std::optional<std::string> text;
    switch (labelVariant(till)) {
        case Variant::Zodadu:
            text = zodaduLabel(till, product);
            break;
        case Variant::Zuzediz:
            text = zuzedizLabel(till, product, cutter);
            break;
        case Variant::Standard:
            text = standardLabel(till, product, cutter);
            break;
    }
    if (text) sendLabel(till, *text);
}

void printAddressLabel(core::Till& till, const std::string& text) {
    // Product labels have no such test: with a blank port their job file is still written.
    if (platform::trim(portField(argox(till, "Portti", ""))).empty()) return;
    if (text.empty() || text == "*") return;

    std::array<std::string, 4> lines;
    std::size_t from = 0;
    std::size_t longest = 0;
    for (std::string& line : lines) {
        const std::size_t end = from > text.size() ? std::string::npos : text.find("\r\n", from);
        if (from <= text.size())
            line = platform::ansiToDos(platform::trim(text.substr(from, end - from)));
        // After the last line this points past the end, so the remaining rounds leave their lines
        // empty. For "A\r\nB" it goes 0, 3, 5. Text after a fourth line is dropped.
        from = end == std::string::npos ? text.size() + 1 : end + 2;
        longest = std::max(longest, line.size());
    }
    // A three-line address ends on the bottom line.
    if (platform::trim(lines[3]).empty()) {
        // Moved from the bottom up so that no line is overwritten before it is copied. A, B, C
        // becomes A, blank, B, C, and the first line keeps its place.
        lines[3] = lines[2];
        lines[2] = lines[1];
        lines[1].clear();
    }

    const AddressLayout layout = addressLayout(longest);
    LabelText label;
    addHeader(till, label, false, false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // The row follows the index, so a skipped line leaves its gap. Size "005" has base -9 and
        // rows 71, 51, 31 and 11; the first record then begins "191100500710020".
        const int row = layout.rowBase + 80 - 20 * static_cast<int>(i);
        label.add(std::string("1911") + layout.size + fourDigits(row) + layout.column + lines[i]);
    }
    label.add("Q0001");
    label.add("E");
    sendLabel(till, label.text());
}

}  // namespace devices
