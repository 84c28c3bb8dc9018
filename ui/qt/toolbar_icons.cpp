/*
 * Hashes the image key to a hue, paints a tile of that hue on a transparent pixmap and sets the
 * caption's first letter on it. Saturation and value are fixed, so tiles differ only in hue and
 * letter.
 */
#include "ui/qt/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>
#include <cstdint>

#include "ui/qt/qt_text.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {
namespace {

// FNV-1a: a stable hue for a key, the same on every run.
int hueOf(const std::string& key) {
    uint32_t hash = 2166136261u;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash % 360u);
}

}  // namespace

QIcon toolbarIcon(const std::string& imageKey, const std::string& caption) {
    QPixmap pixmap(kToolbarIconPixels, kToolbarIconPixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tile = QColor::fromHsv(hueOf(imageKey.empty() ? caption : imageKey), 150, 175);
    painter.setPen(QPen(tile.darker(140), 1.0));
    painter.setBrush(tile);
    // Runs from 0.5 to 15.5, so the one-pixel outline covers exactly the pixels 0 and 15 instead
    // of blurring over two.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kToolbarIconPixels - 1, kToolbarIconPixels - 1), 3, 3);
    const QString text = toQString(caption).trimmed();
    if (!text.isEmpty()) {
        QFont font = toQFont("Arial", 8.25, true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, text.left(1).toUpper());
    }
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace ui::qt
