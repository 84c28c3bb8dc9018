#pragma once
// The widget of a picture box: paints the box's printed rows from the model, each character in
// its column of the model's fixed character grid, so that what the program lines up in columns
// stays lined up. The controls that the picture box holds sit on it as child widgets. A picture
// that holds the focus (one that reads keys, such as a report page) shows it by a frame in the
// highlight colour, as a focused field does.

#include <QWidget>

namespace ui {
class PictureBox;
}

namespace ui::qt {

class PictureWidget : public QWidget {
  public:
    PictureWidget(const PictureBox& box, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    const PictureBox& box_;
};

}  // namespace ui::qt
