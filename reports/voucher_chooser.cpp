#include "reports/voucher_chooser.h"

#include <cstdio>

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

constexpr int kRowBox = 9;
// Past the last day of the period: the first record of the day after.
constexpr double kNextDay = 0.00001;

std::string eightDigits(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", number);
    return digits;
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

std::string voucherRow(std::string_view voucherNumber, int32_t first, int32_t closing) {
    return " M" + std::string(voucherNumber) + std::string(10, ' ') + eightDigits(first) + " " +
           eightDigits(closing);
}

void VoucherChooser::initi() {
    List1.clear();
    setTag("");
    const double from =
        platform::leadingDecimal(core::periodFieldTag(till_, core::PeriodField::ReportFrom));
    const double to =
        platform::leadingDecimal(core::periodFieldTag(till_, core::PeriodField::ReportTo));
    const int32_t first = core::findFirstLogRecordOfDate(till_, from);
    const int32_t end = core::findFirstLogRecordOfDate(till_, to + kNextDay);

    core::JournalReader reader(till_.files.at(core::kJournalSlot), first, end - 1);
    core::LogRecord record;
    int32_t number = 0;
    std::string previousVoucher;
    bool anyVoucher = false;
    int32_t groupStart = first;
    while (reader.next(record, number)) {
        const std::string_view voucher = record.voucherNumber.view();
        if (!anyVoucher || voucher != previousVoucher) {
            previousVoucher = voucher;
            anyVoucher = true;
            groupStart = number;
        }
        const char type = record.recordType.view()[0];
        if (type == 'N' || type == 'A') List1.addItem(voucherRow(voucher, groupStart, number));
    }
    if (List1.listCount() > 0) {
        List1.setListIndex(0);
        return;
    }
    if (auto* window = app().existingForm<ReportWindow>()) window->setLimitBoxQuietly(kRowBox, 0);
    hide();
}

void VoucherChooser::choose() {
    setTag("x");
    hide();
}

std::string chosenVoucherRow(core::Till& till) {
    if (till.app == nullptr) return {};
    const VoucherChooser* chooser = till.app->existingForm<VoucherChooser>();
    if (chooser == nullptr || chooser->tag().empty()) return {};
    return chooser->List1.list(chooser->List1.listIndex());
}

void forgetVoucherChoice(core::Till& till) {
    if (till.app == nullptr) return;
    if (VoucherChooser* chooser = till.app->existingForm<VoucherChooser>()) chooser->setTag("");
}

}  // namespace reports
