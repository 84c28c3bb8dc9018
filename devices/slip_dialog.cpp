/*
 * Lets the user pick a sale line of the last voucher closed at this till and stamps it on a slip.
 * Loading the form fills List1 with one fixed-column row per line and the hidden List2 with the
 * shop header. Enter or a double click cuts the selected row into the stamp text, which goes to a
 * spool file and from there to the serial port. The stamp is built from the row's text alone, so
 * the row layout and the cuts must agree.
 */
#include "devices/slip_dialog.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/serial_control.h"
#include "devices/spool_file.h"
#include "platform/code_pages.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "ui/application.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "users/person_record.h"

namespace devices {
namespace {

using namespace platform::literals;

// These widths fix the row: a blank in column 1, name and amount in 2 to 35, five blanks, the
// seller in 41 to 65, the voucher reference from 66. stampText cuts at the same columns with plain
// numbers, so both must change together.
constexpr std::size_t kNameAndAmountWidth = 34;
constexpr std::size_t kSellerWidth = 25;
const std::string kSlipRule(34, '-');
constexpr const char* kStampFile = "DALMO.KPS";
constexpr const char* kSlipSettings = "9600,n,8,1";

// The classic error numbers of the serial control and of a file that cannot be written.
constexpr int kFileError = 75;
constexpr int kPortOpenError = 8002;
constexpr int kPortWriteError = 8020;

struct SlipError {
    int number;
    std::string description;
};

// A shop header line as the stamp has it: centred on the receipt, less its first two columns.
std::string stampHeader(const std::string& header) {
    return platform::trimRight(platform::mid(core::centreReceiptLine(header), 3));
}

// An item record read into the dialog's own buffer, so that the product or person the windows
// are showing stays as it is.
template <class Record>
std::optional<Record> findItemRecord(core::Till& till, const std::string& key) {
    // A closed file counts as an item not found: the row then gets a blank name, or the seller
    // stays empty.
    if (!till.files.isOpen(core::kItemIndexSlot) || !till.files.isOpen(core::kItemSlot))
        return std::nullopt;
    core::IndexEntryRecord entry;
    if (core::searchIndex(till.files.at(core::kItemIndexSlot), platform::FixedString<13>(key),
                          entry) == 0)
        return std::nullopt;
    return core::readRecord<Record>(till.files.at(core::kItemSlot), entry.recordNumber);
}

bool typeIs(const core::LogRecord& record, char letter) {
    return platform::upperChar(record.recordType.view()[0]) == letter;
}

std::string saleLineRow(core::Till& till, const core::LogRecord& line,
                        platform::Currency correction, const std::string& seller) {
    platform::Currency amount = line.amount3 * line.amount2;
    if (line.lineNumber.view() == "001") amount = amount - correction;
    const std::string amountText = core::commaToPoint(core::formatTwoDecimals(amount));
    const auto product = findItemRecord<products::ProductRecord>(till, line.itemCode.str());
    const std::string name = product ? product->name.str() : std::string(25, ' ');
    // The sizes are unsigned, so an amount of 34 characters or more would wrap the subtraction
    // round; it gets a name width of 0 instead. An amount of 5 characters leaves 29 for the name.
    const std::size_t nameWidth =
        amountText.size() < kNameAndAmountWidth ? kNameAndAmountWidth - amountText.size() : 0;
    std::string row = " " + core::padRight(name, static_cast<int16_t>(nameWidth)) + amountText;
    row += std::string(5, ' ');
    // Padded on the left, so a short name ends at column 65 and the reference starts at 66.
    row += std::string(kSellerWidth - std::min(kSellerWidth, seller.size()), ' ') + seller;
    row += "TN " + till.storeRecord.tillId.str() + "-" + line.voucherNumber.str() + "/" +
           line.lineNumber.str() + " " + core::formatDateShort(line.eventTime) + " " +
           core::formatTime(line.eventTime);
    return row;
}

std::string stampText(core::Till& till, const ui::ListBox& header, const std::string& row) {
    const bool dos = platform::upperCase(deviceSetting(till, "SlipMerkistö"_w, "Dos")) == "DOS";
    const auto line = [&](const std::string& text) {
        return (dos ? platform::ansiToDos(text) : text) + kLineEnd;
    };
    // The opening and closing code lists are joined as raw bytes, outside the line conversion, so
    // the DOS character set does not touch them.
    std::string text = codeListBytes(deviceSetting(till, "SlipAlkuun", "027/065/027/100/014"));
    for (int i = 0; i < header.listCount(); ++i) text += line(header.list(i));
    // Columns are counted from 1: first name and amount, then the voucher reference, then the
    // seller after the word KUITTAUS.
    text += line(platform::mid(row, 2, 34));
    text += line(platform::mid(row, 66, 34));
    text += line("KUITTAUS " + platform::mid(row, 41, 25));
    // The first header entry is the rule, which closes the stamp as it opened it.
    text += line(header.listCount() > 0 ? header.list(0) : std::string());
    return text + codeListBytes(deviceSetting(till, "SlipLoppuun", "012"));
}

// Sends the stamp file byte by byte on the slip port and deletes it; the port is closed after.
std::optional<SlipError> sendStamp(core::Till& till) {
    const auto bytes = readSpool(till);
    if (!bytes)
        return SlipError{kFileError, std::string("Tiedostoa ") + kStampFile + " ei voitu lukea"};
    // The serial control is shared, so a port still open from another use is closed before the
    // slip's settings and port number are put in.
    closeSerialPort(till);
    SerialControl& control = till.devices.serialControl;
    control.settings = kSlipSettings;
    control.commPort = static_cast<int16_t>(portDigit(deviceSetting(till, "SlipPortti", "Com1:")));
    if (!openSerialPort(till))
        return SlipError{kPortOpenError,
                         "Sarjaporttia COM" + std::to_string(control.commPort) + " ei voitu avata"};
    for (const char byte : *bytes) {
        // Stops at the first byte the device does not take. The port is still open on this return;
        // printVoucherSlip closes it.
        if (!serialOutput(till, std::string_view(&byte, 1)).whole)
            return SlipError{kPortWriteError, "Tulostin ei ottanut tietoja vastaan"};
    }
    // Reached only when every byte was taken; after an error the stamp file stays on disk until
    // the next stamp is written.
    deleteSpool(till);
    return std::nullopt;
}

}  // namespace

SlipDialog::SlipDialog(ui::Application& app, core::Till& till) : Form(app, "cdslip"), till_(till) {
    onLoad = [this] { fillLists(); };
    // Movement keys return with the key untouched, so the list handles them. Other keys are
    // swallowed and close the dialog, Enter after printing the slip.
    List1.onKeyDown = [this](int& key, int& /*shift*/) {
        switch (key) {
            case ui::kKeyPageUp:
            case ui::kKeyPageDown:
            case ui::kKeyEnd:
            case ui::kKeyHome:
            case ui::kKeyUp:
            case ui::kKeyDown:
                return;
            case ui::kKeyReturn:
                printVoucherSlip();
                break;
            default:
                break;
        }
        key = 0;
        unload();
    };
    List1.onDblClick = [this] { printVoucherSlip(); };
}

void SlipDialog::design() {
    setCaption("Tositteen leimaus");
    setControlBox(false);
    List1.setFontName("Lucida Console");
    List1.setFontSize(8.25);
    // List2 only stores the header lines for stampText and is not meant to be seen.
    List2.setVisible(false);
}

void SlipDialog::fillLists() {
    core::Till& till = till_;
    List1.clear();
    List2.clear();
    List2.addItem(kSlipRule);
    List2.addItem(stampHeader(till.shopHeader1));
    // The first header line is added even when blank; the second and third only when they hold
    // text.
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3})
        if (!platform::trim(*header).empty()) List2.addItem(stampHeader(*header));
    List2.addItem(kSlipRule);
    // The value 6 of this setting switches the correction off; with another value, or none, it is
    // applied.
    const bool corrected = till.registry.get("Tilit", "Erittely", "") != "6";

    if (!till.files.isOpen(core::kJournalSlot)) return;
    const platform::File& journal = till.files.at(core::kJournalSlot);
    // The last voucher closed at this till: another till's voucher is not this till's to stamp.
    int32_t number = core::recordCount(journal, core::LogRecord::kSize);
    std::optional<core::LogRecord> closing;
    for (; number >= 1; --number) {
        closing = core::readRecord<core::LogRecord>(journal, number);
        if (closing && typeIs(*closing, 'A') && closing->tillId == till.storeRecord.tillId) break;
        // Cleared on each mismatch, so that closing holds a record only when the search stopped at
        // a match, with number at its place.
        closing.reset();
    }
    if (!closing) return;

    const auto person =
        findItemRecord<users::PersonRecord>(till, users::personKeyOf(closing->userCode.view()));
    const std::string seller = person ? platform::trim(person->personName.str()) : std::string();
    const platform::Currency correction = corrected ? closing->amount3 : platform::Currency();

    // The voucher's lines lie right before its closing record; the walk ends at the journal's
    // first record.
    std::optional<core::LogRecord> line = core::readRecord<core::LogRecord>(journal, number - 1);
    const std::string voucher = line ? line->voucherNumber.str() : std::string();
    // Goes by the voucher number of the record just before the closing one. With the closing
    // record at 120 and the same number on 117 to 119, it reads 119, 118 and 117 and stops at 116,
    // so the voucher's last line is listed first.
    for (int32_t at = number - 1; line && line->voucherNumber.str() == voucher;) {
        if (typeIs(*line, 'M')) List1.addItem(saleLineRow(till, *line, correction, seller));
        if (--at < 1) break;
        line = core::readRecord<core::LogRecord>(journal, at);
    }
    // Selects a row at once, since printVoucherSlip stamps the selected text.
    if (List1.listCount() > 0) List1.setListIndex(0);
}

void SlipDialog::printVoucherSlip() {
    core::Till& till = till_;
    const std::string row = List1.text();
    // Must be set before the spool calls, which name no file themselves.
    till.devices.currentSpoolFile = kStampFile;
    std::optional<SlipError> error;
    if (!writeSpoolAfresh(till, stampText(till, List2, row))) {
        error =
            SlipError{kFileError, std::string("Tiedostoa ") + kStampFile + " ei voitu kirjoittaa"};
    } else {
        error = sendStamp(till);
    }
    // Closes the port after success and failure alike, before the message box holds up the window.
    closeSerialPort(till);
    if (error) {
        till.boxes.show(
            "Virhe " + std::to_string(error->number) + ": " + error->description + "   ",
            ui::kOkOnly + ui::kIconStop, "Virhetilanne");
    }
}

void showVoucherSlipDialog(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the slip dialog needs the till's windows");
    SlipDialog& dialog = till.app->form<SlipDialog>(till);
    // The lists are filled on loading, so an empty List1 means there is no line to stamp, and the
    // dialog is unloaded without being shown.
    if (dialog.List1.listCount() == 0) {
        dialog.unload();
        return;
    }
    dialog.showModal();
}

}  // namespace devices
