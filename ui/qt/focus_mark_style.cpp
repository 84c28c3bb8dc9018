#include "ui/qt/focus_mark_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

namespace ui::qt {

namespace {

// The option drawn as if the focus had come by Tab, when the control holds the focus.
template <class Option>
Option markedFocus(const Option& option) {
    Option marked(option);
    if ((marked.state & QStyle::State_HasFocus) != 0)
        marked.state |= QStyle::State_KeyboardFocusChange;
    return marked;
}

// A list or a multi-line text box: Fusion draws their frame alike with the focus and without, so
// an empty list holding the focus showed nothing of it.
bool framedView(const QWidget* widget) {
    return qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

}  // namespace

FocusMarkStyle::FocusMarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        // A check box's or an option's frame round its caption: asked for only with the focus.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
            const QStyleOptionFocusRect marked = markedFocus(*frame);
            QProxyStyle::drawPrimitive(element, &marked, painter, widget);
            return;
        }
    }
    if (element == PE_PanelButtonCommand) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            const QStyleOptionButton marked = markedFocus(*button);
            QProxyStyle::drawPrimitive(element, &marked, painter, widget);
            return;
        }
    }
    if (element == PE_Frame && (option->state & State_HasFocus) != 0 && framedView(widget)) {
        // The frame in the highlight colour, as a focused one-line field has it.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void installProgramStyle() {
    // QApplication takes the style over.
    auto style = std::make_unique<FocusMarkStyle>();
    QApplication::setStyle(style.release());
}

}  // namespace ui::qt
