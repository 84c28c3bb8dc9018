#include "ui/qt/widget_style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text.h"
#include "ui/form.h"
#include "ui/metrics.h"

namespace ui::qt {

int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int twips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QRect pixelRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), std::max(0, pixels(width)),
                 std::max(0, pixels(height)));
}

bool untitled(const Form& form) {
    return form.borderStyle() == kBorderNone || (!form.controlBox() && form.caption().empty());
}

namespace {
constexpr int kFramePixels = 4;
constexpr int kCaptionPixels = 23;
}  // namespace

QSize frameAllowance(const Form& form) {
    if (untitled(form)) return QSize(0, 0);
    return QSize(2 * kFramePixels, 2 * kFramePixels + kCaptionPixels);
}

QPoint clientOffset(const Form& form) {
    if (untitled(form)) return QPoint(0, 0);
    return QPoint(kFramePixels, kFramePixels + kCaptionPixels);
}

namespace {

// The palette role of each classic system colour index (0 scroll bar ... 24 tooltip background).
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles = {
    QPalette::Button,           // 0 scroll bar
    QPalette::Dark,             // 1 desktop
    QPalette::Highlight,        // 2 active caption
    QPalette::Mid,              // 3 inactive caption
    QPalette::Window,           // 4 menu
    QPalette::Base,             // 5 window
    QPalette::Shadow,           // 6 window frame
    QPalette::WindowText,       // 7 menu text
    QPalette::Text,             // 8 window text
    QPalette::HighlightedText,  // 9 caption text
    QPalette::Window,           // 10 active border
    QPalette::Window,           // 11 inactive border
    QPalette::Mid,              // 12 application workspace
    QPalette::Highlight,        // 13 highlight
    QPalette::HighlightedText,  // 14 highlighted text
    QPalette::Button,           // 15 button face
    QPalette::Mid,              // 16 button shadow
    QPalette::PlaceholderText,  // 17 grey text
    QPalette::ButtonText,       // 18 button text
    QPalette::WindowText,       // 19 inactive caption text
    QPalette::Light,            // 20 button highlight
    QPalette::Shadow,           // 21 3-D dark shadow
    QPalette::Midlight,         // 22 3-D light
    QPalette::ToolTipText,      // 23 tooltip text
    QPalette::ToolTipBase,      // 24 tooltip background
};

}  // namespace

QColor toQColor(Color color) {
    if (isSystemColor(color)) {
        const auto index = static_cast<std::size_t>(color & 0xFF);
        const QPalette palette = QApplication::palette();
        if (index < kSystemRoles.size()) return palette.color(kSystemRoles[index]);
        return palette.color(QPalette::Window);
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QString fontFamilyFor(std::string_view fontName) {
    const std::string name = platform::upperCase(platform::trim(fontName));
    static constexpr std::string_view kFixed[] = {"COURIER NEW", "COURIER",  "LUCIDA CONSOLE",
                                                  "TERMINAL",    "FIXEDSYS", "CONSOLAS"};
    for (const std::string_view fixed : kFixed) {
        if (name == fixed) return QStringLiteral("Liberation Mono");
    }
    if (name == "TIMES NEW ROMAN" || name == "TIMES") return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

QFont toQFont(std::string_view fontName, double points, bool bold) {
    QFont font(fontFamilyFor(fontName));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    const bool fixedPitch = font.family() == QLatin1String("Liberation Mono");
    font.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    if (fixedPitch) {
        // Rows and lines are laid out in the model's columns (ui/metrics.h), so a character may
        // take no more room than the model gives it: at 12 pixels Liberation Mono's advance is
        // 7.19 pixels against the classic 7, and a row of 40 would run 8 pixels past its list.
        // A narrower character (7.8 pixels for 8 at 13 pixels) is left as it is.
        const QString sample(10, QLatin1Char('0'));
        const qreal natural = QFontMetricsF(font).horizontalAdvance(sample) / sample.size();
        const qreal room = pixels(charWidthTwips(points));
        if (natural > room) font.setLetterSpacing(QFont::AbsoluteSpacing, room - natural);
    }
    return font;
}

}  // namespace ui::qt
