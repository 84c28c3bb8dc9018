#include "ui/qt/focus_mark_style.h"

#include <QApplication>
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
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void installProgramStyle() {
    // QApplication takes the style over.
    auto style = std::make_unique<FocusMarkStyle>();
    QApplication::setStyle(style.release());
}

}  // namespace ui::qt
