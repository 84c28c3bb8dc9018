/*
 * Paints a picture box's rows on a character grid, reading them from the box at each paint, so the
 * widget holds no copy of the text. The cell size follows from the box's font size; a row chooses
 * only its weight and colour. A focus change merely asks for a repaint, and the frame is drawn
 * last, over the rows.
 */
#include "ui/qt/picture_widget.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include "ui/metrics.h"
#include "ui/picture_box.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {

namespace {

// Wide enough to be seen over the printed rows at a glance.
constexpr int kFocusFrameWidth = 2;

}  // namespace

// Keeps a reference, so the box must outlive the widget.
PictureWidget::PictureWidget(const PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), toQColor(box_.backColor()));
    // At least 1, because the row height divides below.
    const int rowHeight = std::max(1, pixels(textHeightTwips(box_.fontSize())));
    const int charWidth = std::max(1, pixels(charWidthTwips(box_.fontSize())));
    // Only rows touching the exposed area are drawn: with 16-pixel rows, 20 to 50 gives rows 1 to
    // 3.
    const int firstRow = event->rect().top() / rowHeight;
    const int lastRow = event->rect().bottom() / rowHeight;
    for (int index = firstRow; index <= lastRow; ++index) {
        const PrintedRow* row = box_.row(index);
        if (row == nullptr) continue;
        const QFont font = toQFont(box_.fontName(), box_.fontSize(), row->bold);
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(toQColor(row->foreColor));
        const int baseline =
            index * rowHeight + (rowHeight - metrics.height()) / 2 + metrics.ascent();
        const QString text = toQString(row->text);
        for (qsizetype column = 0; column < text.size(); ++column) {
            if (text.at(column) == QLatin1Char(' ')) continue;
            painter.drawText(QPoint(static_cast<int>(column) * charWidth, baseline),
                             QString(text.at(column)));
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
        painter.setBrush(Qt::NoBrush);
        // Inset by one pixel so the two-pixel pen, centred on the outline, is not clipped.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PictureWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PictureWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace ui::qt
