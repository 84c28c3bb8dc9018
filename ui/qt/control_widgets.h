#pragma once
// The Qt widget of each kind of control, and how a property of the control shows in it. The
// widgets only show: what the user does to them reaches the model through QtBackend, and the
// model's changes come back here.
//
//   TextBox        QLineEdit, QPlainTextEdit when multi-line (password characters drawn here)
//   Label          QLabel                  Frame        QGroupBox
//   CommandButton  QPushButton             OptionButton QRadioButton (groups kept by the model)
//   CheckBox       QCheckBox (tri-state)   ListBox      QListWidget (rows as tall as the model's,
//                                                       cut after their last whole character)
//   ComboBox       QComboBox               PictureBox   PictureWidget
//   ProgressBar    QProgressBar            ScrollBar    QScrollBar
//   Toolbar        QToolBar with a button per toolbar button, drawn icons, captions under them
//   Timer, ImageList: no widget.

#include <QWidget>

#include "ui/backend.h"

namespace ui {
class Control;
}

namespace ui::qt {

// A new widget for the control, owned by parent; null for the kinds that have none. It takes
// no focus by itself: the model says which control has the focus.
QWidget* createControlWidget(const Control& control, QWidget* parent);

// Shows a changed property. List (the rows of a list or combo box) rebuilds the rows and shows
// the current row, selection marks and top row with them.
void showProperty(const Control& control, QWidget& widget, Property property);
// Shows every property, as after loading.
void showAllProperties(const Control& control, QWidget& widget);

}  // namespace ui::qt
