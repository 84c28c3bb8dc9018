// The preview slip of the chosen settings page (mlylista, drawn into Picture2), the paper trace
// that a save or the statistics page prints: 38-column lines under the shop's header.

#include <string>
#include <string_view>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/metrics.h"

namespace admin {

namespace {

using namespace platform::literals;

// A full slip line is one blank, 36 characters of content and one blank, which makes 38. The
// heading is padded to 37 and the fixed remark is cut into parts of 36, so both stay within that
// line.
constexpr int kSlipLineWidth = 38;
constexpr int kHeadingWidth = 37;
constexpr int kRemarkPart = 36;

std::string slipBlankLine() {
    return std::string(kSlipLineWidth, ' ');
}
std::string slipStarLine() {
    return " " + std::string(36, '*') + " ";
}
std::string slipClosingLine() {
    return " " + std::string(36, '-') + " ";
}
// Date and time are both formatted from the one value passed in, so they cannot fall on different
// sides of midnight.
std::string slipStamp(double now) {
    return core::formatDateLong(now) + " " + core::formatTime(now);
}

}  // namespace

// Adds the lines of one page's slip to the list.
class SlipLines {
  public:
    // Keeps only a reference, so the list must outlive this object. Lines go straight into the
    // list in the order of the calls; nothing is collected first.
    explicit SlipLines(ui::ListBox& list) : list_(list) {}
    SlipLines& add(const std::string& line) {
        list_.addItem(line);
        return *this;
    }
    SlipLines& blank() { return add(slipBlankLine()); }
    // The star line, the heading (UTF-8) padded to 37, the star line.
    SlipLines& heading(std::string_view utf8) {
        // The text is converted by platform::w before it is padded, so the width is counted on the
        // converted text and not on the UTF-8 bytes, where a letter such as Ä takes two.
        return add(slipStarLine())
            .add(core::padRight(platform::w(utf8), kHeadingWidth))
            .add(slipStarLine());
    }

  private:
    ui::ListBox& list_;
};

// Builds the slip anew in mlylista: the shop's header, the lines of the current page and an
// ending. It only fills the list; teekuitti draws it. An empty second or third header line is left
// out, while the first is added even when empty.
void SettingsWindow::mlykuitti(core::Till& till) {
    mlylista.clear();
    piFrame.setCaption("Kuitti");
    SlipLines slip(mlylista);
    slip.add(core::centreReceiptLine(till.shopHeader1));
    if (!till.shopHeader2.empty()) slip.add(core::centreReceiptLine(till.shopHeader2));
    if (!till.shopHeader3.empty()) slip.add(core::centreReceiptLine(till.shopHeader3));
    slip.blank();

    const double now = till.clock.now();
    // A page without a case of its own gets just the header and the common ending below.
    switch (static_cast<int>(currentPage())) {
        case static_cast<int>(SettingsPage::Bank):
            bankSlip(slip);
            break;
        case static_cast<int>(SettingsPage::FileStatistics):
            statisticsSlip(slip);
            slip.blank()
                .add(" Tilasto on tehty " + slipStamp(now))
                .blank()
                .add(core::centreReceiptLine(till.signIn.sellerName.view()));
            // Returns instead of breaking, because the statistics have their own dated ending and
            // must not get the line about a recorded decision as well.
            return;
        case static_cast<int>(SettingsPage::Purge):
            purgeSlip(slip);
            break;
        case static_cast<int>(SettingsPage::Receipts):
            sampleReceiptSlip(till, slip);
            // The sample receipt ends with its own identification line, so the common ending is
            // skipped here too.
            return;
        case static_cast<int>(SettingsPage::Invoicing):
            invoicingSlip(slip);
            break;
        case static_cast<int>(SettingsPage::Shop):
            shopSlip(slip);
            break;
        default:
            break;
    }
    slip.add(" Päätös kirjattu  "_w + slipStamp(now))
        .blank()
        .add(core::centreReceiptLine(till.signIn.sellerName.view()))
        .blank();
}

// The values are read from the page's text boxes, so the slip shows what stands in the fields at
// the moment of the call. Fields 1 and 2 are printed as one identifier with a hyphen between them.
void SettingsWindow::bankSlip(SlipLines& slip) {
    slip.heading(" PANKKILIITTYMÄÄ KOSKEVAT MÄÄRITTELYT"_utf8)
        .blank()
        .add(" Toimipiste : " + yrtie[0].text())
        .add(" Ly -tunnus : " + yrtie[1].text() + "-" + yrtie[2].text())
        .blank()
        .add(" ------------ tilipankki ------------ ")
        .add(" " + yrtie[4].text() + " " + platform::left(bankName_, 20))
        .add(" ------------ tilitykset ------------ ")
        .add(" " + yrtie[10].text())
        .add(" ------------ palautteet ------------ ")
        .add(" " + yrtie[11].text())
        .add(" ------------ varotiedot ------------ ")
        .add(" " + yrtie[12].text())
        .add(" ------------ viitepanot ------------ ")
        .add(" " + yrtie[13].text())
        .add(slipClosingLine())
        .blank();
}

// A row is one blank, the name in 15, three counts of 7 and one blank: 1 + 15 + 21 + 1 = 38. A
// change to either width has to be matched in the heading text.
void SettingsWindow::statisticsSlip(SlipLines& slip) {
    constexpr int16_t kNameWidth = 15;
    constexpr int16_t kCountWidth = 7;
    // The one heading as wide as the counts under it.
    slip.add(slipStarLine()).add(" TIEDOSTOISSA ON    AKT    PAS    YHT ").add(slipStarLine());
    const auto count = [&](int32_t figure) {
        return core::formatIntegerOrGroupedAmount(platform::Currency::fromUnits(figure),
                                                  kCountWidth);
    };
    // Stops one short of the row count, so the last row gives no line. Rows hidden on the page are
    // skipped as well.
    for (int row = 0; row < kFileStatisticsRows - 1; ++row) {
        if (!tilo[row].visible()) continue;
        const ShownFileFigures& figures = shownFigures(row);
        slip.add(" " + core::padRight(tilo[row].caption(), kNameWidth) + count(figures.active) +
                 count(figures.passive) + count(figures.total) + " ");
    }
}

// Boxes 10 and 11 allow a reset to zero, 12 to 18 a deletion. Each visible box gives one line,
// also when the answer is no, so the slip records what is kept as well.
void SettingsWindow::purgeSlip(SlipLines& slip) {
    constexpr int kFirstResetBox = 10;
    constexpr int kFirstDeleteBox = 12;
    constexpr int kLastDeleteBox = 18;
    slip.heading(" PÄÄTÖS VANHOJEN TIETOJEN POISTAMISTA"_utf8)
        .blank()
        .add(" Rajapäiväys : "_w + pvmix.text())
        .blank();
    for (int box = kFirstResetBox; box <= kLastDeleteBox; ++box) {
        const ui::CheckBox& check = Chk[box];
        if (!check.visible()) continue;
        // A tick counts only while the box is enabled; a greyed box prints as kept even if it is
        // ticked. With a valid tick box 13 gives " Saa poistaa : asiakkaat", otherwise "
        // Säilytetään : asiakkaat".
        const bool allowed = check.enabled() && check.value() == ui::kChecked;
        const std::string verb = box < kFirstDeleteBox ? " Saa nollata : " : " Saa poistaa : ";
        slip.add((allowed ? verb : " Säilytetään : "_w) + platform::lowerCase(check.caption()));
    }
    slip.blank();
}

void SettingsWindow::sampleReceiptSlip(const core::Till& till, SlipLines& slip) {
    // The shop's header is already in the list, so the title and its blank line are inserted at 0
    // and 1 to stand above it. The lines after these are appended below the header.
    mlylista.addItem(" **********  MALLIKUITTI  *********** ", 0);
    mlylista.addItem(slipBlankLine(), 1);
    const std::string dots = " " + std::string(36, '.') + " ";
    slip.add(" TUOTE     HINTAERITTELY     YHTEENSÄ "_w)
        .add(slipClosingLine())
        .add(dots)
        .add(dots)
        .add("")
        .add(" ALV-%----------VEROTON------VERO-EUR")
        .add("    99          99.99           99.99")
        .blank();
    // Copies the receipt's text lines as they stand in tekstilista, so that list must be up to
    // date before the slip is built.
    for (int row = 0; row < tekstilista.listCount(); ++row) slip.add(tekstilista.list(row));
    // With an identifier of 9 characters the line fills the slip exactly: 3 + 9 + 26 = 38. Hence
    // the cut at 9.
    slip.blank()
        .add(" Y=" + platform::left(till.invoiceSettings.businessId.view(), 9) +
             " 99-999999 pp.kk.vv hh:mm ")
        .blank();
}

void SettingsWindow::invoicingSlip(SlipLines& slip) {
    // The remark is printed on two lines: characters 1 to 36, then from 37 on. A remark of 50
    // characters gives 36 and 14.
    const std::string remark = yrtie[16].text();
    slip.heading(" LASKUTUSTIETOJA KOSKEVAT MÄÄRITTELYT"_utf8)
        .blank()
        .add(" tilinro 1: " + yrtie[5].text())
        .add(" tilinro 2: " + yrtie[6].text())
        .blank()
        .add(" yliaika..: " + yrtie[15].text() + " %")
        .blank()
        .add(" puh.nro..: " + yrtie[7].text())
        .add(" fax.nro..: " + yrtie[8].text())
        .add(" k.r.nro..: " + yrtie[3].text())
        .blank()
        .add(" ---------- vakiohuomautus ---------- ")
        .add(" " + platform::left(remark, kRemarkPart))
        .add(" " + platform::mid(remark, kRemarkPart + 1))
        .add(slipClosingLine())
        .blank();
}

void SettingsWindow::shopSlip(SlipLines& slip) {
    constexpr int16_t kLabelWidth = 20;
    constexpr long kIdWidth = 14;
    // Label and dots together exceed 20 characters, so the column relies on padRight cutting to
    // the width: "Kassan tunnus" has 13, which leaves room for a space and 6 dots. The line is at
    // most 1 + 20 + 2 + 14 = 37 long.
    const auto idLine = [&](std::string_view label, const ui::TextBox& field) {
        return " " + core::padRight(platform::w(label) + " ...............", kLabelWidth) + ": " +
               platform::left(field.text(), kIdWidth);
    };
    slip.heading(" MYYMÄLÄN JA KASSAN MÄÄRITTELYT"_utf8)
        .blank()
        .add(idLine("Myymälän tunnus"_utf8, yrtie[33]))
        .add(idLine("Kassan tunnus", yrtie[34]))
        .blank()
        .add(" ---------- hakemistopolku ---------- ")
        .add(" " + yrtie[35].text())
        .add(slipClosingLine())
        .blank();
}

// Draws mlylista as it is, so mlykuitti must have filled it first.
void SettingsWindow::teekuitti(core::Till& /*till*/) {
    // The preview shows the slip whole: at the printed size where it fits, a step smaller for
    // each line that a long slip (the invoicing details under a three-line shop header) would
    // otherwise lose at the bottom.
    constexpr double kSizeStep = 0.75;
    constexpr double kSmallestSize = 6;
    double size = kPreviewFontSize;
    // Ends at the first size where all lines fit, or once the size is down to 6 or less, when the
    // slip is drawn even if it is still too long. Each call starts again from the preview size, so
    // a short slip after a long one is large again.
    while (size > kSmallestSize &&
           mlylista.listCount() * ui::textHeightTwips(size) > Picture2.height()) {
        size -= kSizeStep;
    }
    Picture2.setFontSize(size);
    // Clears the former slip, so that the new lines replace it instead of following it.
    Picture2.cls();
    for (int row = 0; row < mlylista.listCount(); ++row) Picture2.print(mlylista.list(row));
}

}  // namespace admin
