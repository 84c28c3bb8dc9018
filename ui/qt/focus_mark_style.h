#pragma once
// The program's look: Qt's Fusion, with the focus mark drawn on every control that holds the
// focus.

#include <QProxyStyle>

namespace ui::qt {

// Fusion marks the focus of a check box, an option or a button only when the focus came by the
// keyboard's own Tab. Here the toolkit moves every focus itself (Enter, the arrows, the windows'
// own code), so Fusion would never mark it and the user could not see which box a key toggles:
// this style marks the focus whenever the control holds it. A list or a multi-line text box that
// holds the focus has its frame in the highlight colour.
class FocusMarkStyle : public QProxyStyle {
  public:
    FocusMarkStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes the program's look the application's (a QApplication must exist).
void installProgramStyle();

}  // namespace ui::qt
