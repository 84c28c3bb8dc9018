#include "reports/voucher_chooser.h"

#include <charconv>
#include <string_view>

#include "core/journal.h"
#include "core/journal_reader.h"
#include "core/log_record.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "ui/application.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

namespace reports {

namespace {

// Past the last day of the period: the first record of the day after.
constexpr double kNextDay = 0.00001;

// A record number in at least eight digits, zero-filled (as "%08d" writes it).
void appendEightDigits(std::string& row, int32_t number) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string_view text(digits, static_cast<std::size_t>(written - digits));
    if (number < 0) {
        row += '-';
        text.remove_prefix(1);
    }
    constexpr std::size_t kWidth = 8;
    const std::size_t width = number < 0 ? kWidth - 1 : kWidth;
    if (text.size() < width) row.append(width - text.size(), '0');
    row += text;
}

// A row per closing record "A" and money movement "N" of journal records first to last.
void listVouchers(core::Till& till, ui::ListBox& list, int32_t first, int32_t last) {
    core::JournalReader reader(till.files.at(core::kJournalSlot), first, last);
    core::LogRecord record;
    int32_t number = 0;
    std::string previousVoucher;
    bool anyVoucher = false;
    int32_t groupStart = first;
    ui::ListControl::Filling rows(list);
    while (reader.next(record, number)) {
        const std::string_view voucher = record.voucherNumber.view();
        if (!anyVoucher || voucher != previousVoucher) {
            previousVoucher = voucher;
            anyVoucher = true;
            groupStart = number;
        }
        const char type = record.recordType.view()[0];
        if (type == 'N' || type == 'A') rows.add(voucherRow(voucher, groupStart, number));
    }
}

}  // namespace

VoucherChooser::VoucherChooser(ui::Application& app, core::Till& till)
    : Form(app, "cdtos"), till_(till) {
    List1.onDblClick = [this] { choose(); };
    List1.onKeyDown = [this](int& keyCode, int&) {
        if (keyCode == ui::kKeyReturn) {
            keyCode = 0;
            choose();
        } else if (keyCode == ui::kKeyEscape) {
            keyCode = 0;
            // The report then runs over the whole period.
            if (auto* window = this->app().existingForm<ReportWindow>())
                window->setLimitBoxQuietly(kRowBox, 0);
            hide();
        }
    };
}

void VoucherChooser::design() {
    // Loaded afresh, its list is empty and no voucher is chosen.
    chosen_ = false;
    setCaption("Valitse tosite");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    const ui::Screen& screen = app().screen();
    constexpr int kWidth = 4200;
    constexpr int kHeight = 3900;
    move((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2, kWidth, kHeight);
    List1.move(120, 120, 3960, 3300);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
}

// Composed in one buffer of its final length: the chooser makes one row per voucher of a period,
// hundreds of thousands on a busy till.
std::string voucherRow(std::string_view voucherNumber, int32_t first, int32_t closing) {
    constexpr std::string_view kLead = " M";
    constexpr std::size_t kGap = 10;
    std::string row;
    row.reserve(kLead.size() + voucherNumber.size() + kGap + 8 + 1 + 8);
    row += kLead;
    row += voucherNumber;
    row.append(kGap, ' ');
    appendEightDigits(row, first);
    row += ' ';
    appendEightDigits(row, closing);
    return row;
}

void VoucherChooser::initi() {
    List1.clear();
    chosen_ = false;
    const double from = core::shownPeriodDay(till_, core::PeriodField::ReportFrom).value_or(0);
    const double to = core::shownPeriodDay(till_, core::PeriodField::ReportTo).value_or(0);
    const int32_t first = core::findFirstLogRecordOfDate(till_, from);
    const int32_t end = core::findFirstLogRecordOfDate(till_, to + kNextDay);

    listVouchers(till_, List1, first, end - 1);
    if (List1.listCount() > 0) {
        List1.setListIndex(0);
        return;
    }
    if (auto* window = app().existingForm<ReportWindow>()) window->setLimitBoxQuietly(kRowBox, 0);
    hide();
}

void VoucherChooser::choose() {
    chosen_ = true;
    hide();
}

std::string chosenVoucherRow(core::Till& till) {
    if (till.app == nullptr) return {};
    const VoucherChooser* chooser = till.app->existingForm<VoucherChooser>();
    if (chooser == nullptr || !chooser->hasChoice()) return {};
    return chooser->List1.list(chooser->List1.listIndex());
}

void forgetVoucherChoice(core::Till& till) {
    if (till.app == nullptr) return;
    if (VoucherChooser* chooser = till.app->existingForm<VoucherChooser>()) chooser->forgetChoice();
}

}  // namespace reports
