/*
 * Builds the Qt widget for a model control and copies the control's state into it, property by
 * property. Control flows one way: createControlWidget makes and configures the widget, then
 * showProperty sends each changed property to a helper that reads the control and writes to the
 * widget. The helpers downcast with static_cast by the control's kind, so a widget must be passed
 * together with the control it was made for. Where Qt would announce a change as if the user had
 * made it, signals are mostly blocked during the write, so that the model's own change is not
 * reported back to it. Rows must be in the widget before selection, current row and scroll
 * position can be shown.
 */
#include "ui/qt/control_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>

#include "ui/controls.h"
#include "ui/headless.h"
#include "ui/metrics.h"
#include "ui/qt/child_widget.h"
#include "ui/qt/line_breaks.h"
#include "ui/qt/picture_widget.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/toolbar_icons.h"
#include "ui/qt/whole_characters.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {
namespace {

// List rows exactly as tall as the model counts them, so that the rows the model thinks are in
// view are the ones the user sees.
class FixedRowDelegate : public QStyledItemDelegate {
  public:
    // Keeps a reference to the control, not a copy, so that a later font change is seen; the
    // control must outlive the delegate.
    FixedRowDelegate(const Control& list, QObject* parent)
        : QStyledItemDelegate(parent), list_(list) {}

    // The width stays Qt's own; only the height is replaced. showGeometry uses the same
    // pixels(textHeightTwips(...)) expression for the list's height, and the two must stay equal
    // or the last row would be cut.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(pixels(textHeightTwips(list_.fontSize())));
        return size;
    }

    // A row wider than the list ends with its last whole character, as far as the list's edge.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is const, so the text is shortened in a copy; initStyleOption fills in the
        // row's text, font and colours from the model index.
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const QWidget* view = shown.widget;
        const QStyle* style = view != nullptr ? view->style() : QApplication::style();
        // Qt's common style insets an item's text by this same amount, the focus frame margin plus
        // one, so the width measured here matches where the text is really drawn.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // QRect::right() is left + width - 1, so one is added to get the edge just past the row.
        int right = shown.rect.right() + 1;
        // A row's rectangle can reach beyond the visible part of the list, so the nearer of the
        // two edges counts.
        if (const auto* list = qobject_cast<const QAbstractItemView*>(view))
            right = std::min(right, list->viewport()->width());
        // With a row from 0 to 300, a viewport 120 wide and a margin of 3, the text gets 120 - 0 -
        // 3 = 117 pixels.
        shown.text = wholeCharactersWithin(shown.text, QFontMetricsF(shown.font),
                                           right - shown.rect.left() - margin);
        // Drawn through the style and not through QStyledItemDelegate::paint, which would call
        // initStyleOption again and bring back the full text.
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, view);
    }

  private:
    const Control& list_;
};

// Any value other than right or centre counts as left.
Qt::Alignment horizontalAlignment(int alignment) {
    switch (alignment) {
        case kAlignRight:
            return Qt::AlignRight;
        case kAlignCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// Rows keep the model's order and none is skipped, so row n of the widget is row n of the model;
// selection, current row and top row rely on that.
QStringList rowTexts(const ListControl& list) {
    QStringList texts;
    texts.reserve(list.listCount());
    for (int row = 0; row < list.listCount(); ++row) texts.append(toQString(list.list(row)));
    return texts;
}

// ---- Text fields ----------------------------------------------------------------------------

QString shownText(const TextBox& box) {
    // A password character of 0 means that the text is shown as it is.
    if (box.passwordChar() == 0) return toQString(box.text());
    const QString mask = toQString(std::string(1, box.passwordChar()));
    // One mask character for each char of the model's text: five chars with '*' give "*****".
    // Selection offsets therefore need no conversion in masked text.
    return mask.repeated(static_cast<qsizetype>(box.text().size()));
}

// The text goes in before the selection, because setText moves the cursor to the end and drops any
// selection.
void showLineEdit(const TextBox& box, QLineEdit& edit) {
    const QSignalBlocker blocker(edit);
    const QString text = shownText(box);
    // Equal text is left alone, since setText would also throw away the edit's undo history.
    if (edit.text() != text) edit.setText(text);
    if (box.selLength() > 0) {
        edit.setSelection(box.selStart(), box.selLength());
    } else {
        // Setting the cursor also removes a selection left from before, which is what a selLength
        // of 0 asks for.
        edit.setCursorPosition(box.selStart());
    }
}

// The displayed text can differ in length from the model's, so offsets are translated by
// displayPosition. Masked text has one character per char of the model and uses the offsets
// unchanged.
void showPlainTextEdit(const TextBox& box, QPlainTextEdit& edit) {
    const QSignalBlocker blocker(edit);
    const std::string& text = box.text();
    const QString shown = box.passwordChar() == 0 ? toQString(displayText(text)) : shownText(box);
    // setPlainText rebuilds the whole document and resets cursor and scrolling, so it is called
    // only when the text really differs.
    if (edit.toPlainText() != shown) edit.setPlainText(shown);
    const int start =
        box.passwordChar() == 0 ? displayPosition(text, box.selStart()) : box.selStart();
    // The end is translated by itself and not as start plus length: with selStart 4 and selLength
    // 3 it is the displayed place of offset 7, which is right even if the displayed text gains or
    // loses characters in between.
    const int end = box.passwordChar() == 0
                        ? displayPosition(text, box.selStart() + box.selLength())
                        : box.selStart() + box.selLength();
    QTextCursor cursor(edit.document());
    cursor.setPosition(start);
    // The first setPosition moves anchor and cursor together and this one moves only the cursor,
    // so equal positions leave a plain caret without a selection.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// The widget's class decides, not multiLine(): the cast that does not fit gives null and its
// branch does nothing.
void showTextBox(const TextBox& box, QWidget& widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) showLineEdit(box, *edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) showPlainTextEdit(box, *edit);
}

void showTextAlignment(const TextBox& box, QWidget& widget) {
    const Qt::Alignment alignment = horizontalAlignment(box.alignment());
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setAlignment(alignment | Qt::AlignVCenter);
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
        // QPlainTextEdit has no alignment setter of its own, so the document's default option is
        // used. It is read, changed and written back to keep its other settings, such as wrapping.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(alignment);
        edit->document()->setDefaultTextOption(option);
    }
}

// ---- Lists ----------------------------------------------------------------------------------

void showListSelection(const ListBox& list, QListWidget& widget) {
    // While the model's rows have changed but the widget's have not, row numbers do not
    // correspond, so nothing is shown. showListRows calls this again once the rows are rebuilt.
    if (widget.count() != list.listCount()) return;
    // Only the list widget's own signals are silenced. The selection model is a separate object
    // and still tells the view which rows to repaint.
    const QSignalBlocker blocker(widget);
    QAbstractItemModel* model = widget.model();
    QItemSelection selection;
    for (int row = 0; row < list.listCount(); ++row) {
        if (!list.selected(row)) continue;
        const QModelIndex index = model->index(row, 0);
        selection.select(index, index);
    }
    QItemSelectionModel* selected = widget.selectionModel();
    // The marks are collected first and applied in one step, which replaces the old selection
    // whole.
    selected->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the marks just set. A listIndex below 0
    // gives an invalid index, which means no current row.
    selected->setCurrentIndex(
        list.listIndex() >= 0 ? model->index(list.listIndex(), 0) : QModelIndex(),
        QItemSelectionModel::NoUpdate);
}

void showTopIndex(const ListBox& list, QListWidget& widget) {
    // A hidden list is skipped because its layout, and so its scroll range, may not be settled;
    // showProperty comes back here when the list is made visible.
    if (widget.count() != list.listCount() || !widget.isVisible()) return;
    QScrollBar* bar = widget.verticalScrollBar();
    const QSignalBlocker blocker(bar);
    // Qt lays out new rows late, and a scroll bar clamps its value to its maximum. With a top
    // index of 12 and a maximum still at 0, setValue(12) would end at 0, so the layout is forced
    // first.
    if (bar->maximum() < list.topIndex()) widget.doItemsLayout();
    // The bar counts rows, not pixels, because makeListBoxWidget sets ScrollPerItem.
    bar->setValue(list.topIndex());
}

void showListRows(const ListBox& list, QListWidget& widget) {
    {
        const QSignalBlocker blocker(widget);
        // Clearing also loses the selection, the current row and the scroll position, so both
        // calls after this block are needed to restore them.
        widget.clear();
        widget.addItems(rowTexts(list));
    }
    showListSelection(list, widget);
    // This comes last because setting the current row can make the view scroll to it, which would
    // undo the top row.
    showTopIndex(list, widget);
}

void showComboText(const ComboBox& combo, QComboBox& widget) {
    const QSignalBlocker blocker(widget);
    // With differing counts the index would point at the wrong row, so it waits until
    // showComboRows has rebuilt them.
    if (widget.count() == combo.listCount()) widget.setCurrentIndex(combo.listIndex());
    // Only an editable combo box has a line edit. Its text is set after the index, since
    // setCurrentIndex writes the row's text there, while the model's text may match no row at all.
    if (QLineEdit* edit = widget.lineEdit()) {
        // The line edit is an object of its own and needs its own blocker; the one on the combo
        // box does not cover it.
        const QSignalBlocker editBlocker(edit);
        edit->setText(toQString(combo.text()));
        if (combo.selLength() > 0) {
            edit->setSelection(combo.selStart(), combo.selLength());
        } else {
            edit->setCursorPosition(combo.selStart());
        }
    }
}

void showComboRows(const ComboBox& combo, QComboBox& widget) {
    {
        const QSignalBlocker blocker(widget);
        widget.clear();
        widget.addItems(rowTexts(combo));
    }
    // Qt makes the first row current when rows are added to an empty combo box. This puts back the
    // model's index, which may be -1, and its text.
    showComboText(combo, widget);
}

// ---- Bars -----------------------------------------------------------------------------------

// Qt's bars run upwards only; a range that runs downwards is shown as its distance from Min.
int barSpan(int min, int max) {
    // For a bar with Min 100 and Max 0 the span is 100, and barPosition turns the value 30 into
    // 70. Turning a position back into a value needs the direction again: Min - 70 here, Min + 70
    // in a rising range.
    return std::abs(max - min);
}
int barPosition(int min, int value) {
    return std::abs(value - min);
}

void showRange(const Control& control, QWidget& widget) {
    if (control.kind() == ControlKind::ProgressBar) {
        const auto& bar = static_cast<const ProgressBar&>(control);
        auto& progress = static_cast<QProgressBar&>(widget);
        // The range is set before the value, as Qt ignores a progress value outside the range in
        // force.
        progress.setRange(0, barSpan(bar.min(), bar.max()));
        progress.setValue(barPosition(bar.min(), bar.value()));
    } else if (control.kind() == ControlKind::ScrollBar) {
        const auto& bar = static_cast<const ScrollBar&>(control);
        auto& scroll = static_cast<QScrollBar&>(widget);
        // Both setRange and setValue can emit valueChanged, which would look like the user
        // scrolling.
        const QSignalBlocker blocker(scroll);
        scroll.setRange(0, barSpan(bar.min(), bar.max()));
        scroll.setSingleStep(bar.smallChange());
        scroll.setPageStep(bar.largeChange());
        scroll.setValue(barPosition(bar.min(), bar.value()));
    }
}

// ---- Toolbar --------------------------------------------------------------------------------

void showToolbarButtons(const Toolbar& toolbar, QToolBar& widget) {
    // The model numbers its buttons from 1 and Qt's action list starts at 0, hence number - 1
    // below.
    QList<QAction*> actions = widget.actions();
    // Actions are kept when the count and the places of the separators agree. A new caption only
    // updates them, but if button 2 of 3 turns into a separator, all three are made anew.
    bool sameShape = actions.size() == toolbar.buttonCount();
    for (int number = 1; sameShape && number <= toolbar.buttonCount(); ++number) {
        const bool separator = toolbar.button(number).style() == kButtonSeparator;
        sameShape = actions.at(number - 1)->isSeparator() == separator;
    }
    if (!sameShape) {
        // The old actions may be in the middle of their own triggered signal: deleted later.
        for (QAction* action : actions) {
            // Removal takes the action off the bar at once; the object itself lives on until
            // control returns to the event loop.
            widget.removeAction(action);
            action->deleteLater();
        }
        actions.clear();
        for (int number = 1; number <= toolbar.buttonCount(); ++number) {
            QAction* action = toolbar.button(number).style() == kButtonSeparator
                                  ? widget.addSeparator()
                                  : widget.addAction(QString());
            // Each action carries its 1-based button number, so a triggered action can be traced
            // to its button. Reused actions keep a valid number because their order is unchanged.
            action->setData(number);
            actions.append(action);
        }
    }
    // Runs for kept and new actions alike; new ones were created without text, icon or state and
    // get them here.
    for (int number = 1; number <= toolbar.buttonCount(); ++number) {
        const ToolbarButton& button = toolbar.button(number);
        QAction* action = actions.at(number - 1);
        action->setVisible(button.visible());
        if (button.style() == kButtonSeparator) continue;
        action->setText(toQString(button.caption()));
        action->setToolTip(toQString(button.toolTipText()));
        action->setIcon(toolbarIcon(button.image(), button.caption()));
        action->setEnabled(button.enabled());
    }
}

// ---- Common ---------------------------------------------------------------------------------

void setTextColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    // Disabled text keeps the theme's grey, as a disabled classic control greys its text.
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

void showColors(const Control& control, QWidget& widget) {
    const QColor fore = toQColor(control.foreColor());
    const QColor back = toQColor(control.backColor());
    // Starts from the widget's present palette, so roles not named below keep their colours.
    QPalette palette = widget.palette();
    switch (control.kind()) {
        case ControlKind::TextBox:
        case ControlKind::ListBox:
            palette.setColor(QPalette::Base, back);
            setTextColor(palette, QPalette::Text, fore);
            break;
        case ControlKind::ComboBox:
            palette.setColor(QPalette::Base, back);
            // A combo box may be painted as a field or as a button, depending on whether it is
            // editable and on the style, so both pairs of roles are set.
            palette.setColor(QPalette::Button, back);
            setTextColor(palette, QPalette::Text, fore);
            setTextColor(palette, QPalette::ButtonText, fore);
            break;
        case ControlKind::CommandButton:
            palette.setColor(QPalette::Button, back);
            setTextColor(palette, QPalette::ButtonText, fore);
            break;
        case ControlKind::Toolbar:
            palette.setColor(QPalette::Window, back);
            palette.setColor(QPalette::Button, back);
            break;
        // Bars keep the theme's colours.
        case ControlKind::ProgressBar:
        case ControlKind::ScrollBar:
            return;
        default:
            palette.setColor(QPalette::Window, back);
            setTextColor(palette, QPalette::WindowText, fore);
            // A plain widget does not paint its own background, so without this the Window colour
            // would not show.
            widget.setAutoFillBackground(true);
            break;
    }
    widget.setPalette(palette);
    widget.update();
}

void showGeometry(const Control& control, QWidget& widget) {
    // A toolbar of a main window has its place in the window's toolbar area, and the model's
    // height there: the client area below it begins where the model counts it. Its buttons have
    // the whole height, no margin round them.
    if (control.kind() == ControlKind::Toolbar && widget.parentWidget() != nullptr &&
        widget.parentWidget()->inherits("QMainWindow")) {
        if (QLayout* buttons = widget.layout()) buttons->setContentsMargins(0, 0, 0, 0);
        // The width and place are left to the main window's layout, which puts the client area
        // below this fixed height.
        widget.setFixedHeight(pixels(control.height()));
        return;
    }
    QRect shown = pixelRect(control.left(), control.top(), control.width(), control.height());
    if (control.kind() == ControlKind::ListBox) {
        // As tall as the whole rows the model counts in it, as a classic list box is: no row is
        // cut at the list's foot.
        const auto& list = static_cast<const ListBox&>(control);
        // The row height is rounded to pixels first and then multiplied, as the view stacks rows
        // of that rounded height. Five rows of 13 pixels and a frame of 1 need 5 * 13 + 2 = 67, so
        // a control 72 high is shown 67 high.
        const int rows = list.visibleRows() * pixels(textHeightTwips(list.fontSize()));
        const int frame = 2 * static_cast<QFrame&>(widget).frameWidth();
        // The list only ever shrinks to whole rows; it never grows past the control's own height.
        shown.setHeight(std::min(shown.height(), frame + rows));
    }
    widget.setGeometry(shown);
}

void showCaption(const Control& control, QWidget& widget) {
    switch (control.kind()) {
        case ControlKind::Label:
            static_cast<QLabel&>(widget).setText(
                toQString(static_cast<const Label&>(control).caption()));
            break;
        case ControlKind::Frame:
            static_cast<QGroupBox&>(widget).setTitle(
                toQString(static_cast<const Frame&>(control).caption()));
            break;
        case ControlKind::CommandButton:
            static_cast<QAbstractButton&>(widget).setText(
                toQString(static_cast<const CommandButton&>(control).caption()));
            break;
        case ControlKind::CheckBox:
            static_cast<QAbstractButton&>(widget).setText(
                toQString(static_cast<const CheckBox&>(control).caption()));
            break;
        case ControlKind::OptionButton:
            static_cast<QAbstractButton&>(widget).setText(
                toQString(static_cast<const OptionButton&>(control).caption()));
            break;
        default:
            break;
    }
}

void showValue(const Control& control, QWidget& widget) {
    switch (control.kind()) {
        case ControlKind::CheckBox: {
            const int value = static_cast<const CheckBox&>(control).value();
            const QSignalBlocker blocker(widget);
            // Any value other than checked or grayed shows as unchecked.
            static_cast<QCheckBox&>(widget).setCheckState(value == kChecked  ? Qt::Checked
                                                          : value == kGrayed ? Qt::PartiallyChecked
                                                                             : Qt::Unchecked);
            break;
        }
        case ControlKind::OptionButton: {
            const QSignalBlocker blocker(widget);
            static_cast<QRadioButton&>(widget).setChecked(
                static_cast<const OptionButton&>(control).value());
            break;
        }
        case ControlKind::ProgressBar:
        case ControlKind::ScrollBar:
            // Value and range are always written together, because the position depends on Min.
            showRange(control, widget);
            break;
        default:
            break;
    }
}

void showText(const Control& control, QWidget& widget) {
    if (control.kind() == ControlKind::TextBox) {
        showTextBox(static_cast<const TextBox&>(control), widget);
    } else if (control.kind() == ControlKind::ComboBox) {
        showComboText(static_cast<const ComboBox&>(control), static_cast<QComboBox&>(widget));
    }
}

void showRows(const Control& control, QWidget& widget) {
    if (control.kind() == ControlKind::ListBox) {
        showListRows(static_cast<const ListBox&>(control), static_cast<QListWidget&>(widget));
    } else if (control.kind() == ControlKind::ComboBox) {
        showComboRows(static_cast<const ComboBox&>(control), static_cast<QComboBox&>(widget));
    }
}

void showCurrentRow(const Control& control, QWidget& widget) {
    if (control.kind() == ControlKind::ListBox) {
        const auto& list = static_cast<const ListBox&>(control);
        auto& view = static_cast<QListWidget&>(widget);
        showListSelection(list, view);
        showTopIndex(list, view);
    } else if (control.kind() == ControlKind::ComboBox) {
        showComboText(static_cast<const ComboBox&>(control), static_cast<QComboBox&>(widget));
    }
}

void showFont(const Control& control, QWidget& widget) {
    // The font is set first, then the list's height is fitted to it, and last the rows are laid
    // out in the new height.
    widget.setFont(toQFont(control.fontName(), control.fontSize(), control.fontBold()));
    // A list's rows are as tall as its font, and the list as tall as its whole rows.
    if (control.kind() == ControlKind::ListBox) showGeometry(control, widget);
    // With uniform item sizes the view remembers one measured row; a new layout makes it ask the
    // delegate again.
    if (auto* view = qobject_cast<QListView*>(&widget)) view->doItemsLayout();
    widget.update();
}

void showAlignment(const Control& control, QWidget& widget) {
    if (control.kind() == ControlKind::TextBox) {
        showTextAlignment(static_cast<const TextBox&>(control), widget);
    } else if (control.kind() == ControlKind::Label) {
        static_cast<QLabel&>(widget).setAlignment(
            horizontalAlignment(static_cast<const Label&>(control).alignment()) | Qt::AlignTop);
    }
}

void showButtons(const Control& control, QWidget& widget) {
    showToolbarButtons(static_cast<const Toolbar&>(control), static_cast<QToolBar&>(widget));
}

// What the control shows: its text, caption, value, rows, picture or buttons. False for a
// property of another kind.
bool showContent(const Control& control, QWidget& widget, Property property) {
    // True means that the property belongs here, even if this kind of control shows nothing for
    // it; showProperty then stops.
    switch (property) {
        case Property::Text:
        case Property::Selection:
        case Property::PasswordChar:
            showText(control, widget);
            return true;
        case Property::Caption:
            showCaption(control, widget);
            return true;
        case Property::Value:
            showValue(control, widget);
            return true;
        case Property::Range:
            showRange(control, widget);
            return true;
        case Property::List:
            showRows(control, widget);
            return true;
        case Property::ListIndex:
        case Property::TopIndex:
            showCurrentRow(control, widget);
            return true;
        case Property::Picture:
            // The picture widget was given its control when it was made, so a repaint is enough.
            widget.update();
            return true;
        case Property::Buttons:
            // The kind is checked here because showButtons casts without checking.
            if (control.kind() == ControlKind::Toolbar) showButtons(control, widget);
            return true;
        default:
            return false;
    }
}

QWidget* makeTextBoxWidget(const TextBox& box, QWidget* parent) {
    QWidget* widget = nullptr;
    if (box.multiLine()) {
        auto* edit = makeChild<QPlainTextEdit>(parent);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setUndoRedoEnabled(false);
        // In a scrolling widget the right click arrives at the viewport, which the policy set in
        // createControlWidget does not reach.
        edit->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
        widget = edit;
    } else {
        widget = makeChild<QLineEdit>(parent);
    }
    // Text dropped by the mouse would otherwise go straight into the widget.
    widget->setAcceptDrops(false);
    return widget;
}

QWidget* makeOptionButtonWidget(QWidget* parent) {
    // The model keeps the group: Qt must not clear the other options itself.
    auto* option = makeChild<QRadioButton>(parent);
    option->setAutoExclusive(false);
    // Qt fills a button's background from the button colour; the window's back colour
    // is what the model gives it.
    option->setBackgroundRole(QPalette::Window);
    return option;
}

QWidget* makeListBoxWidget(const ListBox& list, QWidget* parent) {
    auto* view = makeChild<QListWidget>(parent);
    view->setUniformItemSizes(true);
    // showTopIndex needs this: the scroll bar's value is then a row number.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row wider than the list is cut at its edge, as a classic list cuts it: an ellipsis
    // would take the place of the row's last visible characters (a report's name).
    view->setTextElideMode(Qt::ElideNone);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The mode is chosen once, when the widget is made; showProperty does not change it later.
    view->setSelectionMode(list.multiSelect() == kMultiSelectNone
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::MultiSelection);
    // setItemDelegate does not take ownership, so the view is also passed as the delegate's parent
    // and deletes it.
    view->setItemDelegate(makeChild<FixedRowDelegate>(list, view));
    view->setAcceptDrops(false);
    return view;
}

QWidget* makeComboBoxWidget(const ComboBox& combo, QWidget* parent) {
    auto* widget = makeChild<QComboBox>(parent);
    // Must come before the lineEdit() call below, since only an editable combo box has one.
    widget->setEditable(combo.style() == kComboDropDown);
    widget->setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* edit = widget->lineEdit()) {
        // Qt gives an editable combo box a completer that would add text of its own to what is
        // typed.
        widget->setCompleter(nullptr);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
    }
    return widget;
}

QWidget* makeToolbarWidget(QWidget* parent) {
    auto* bar = makeChild<QToolBar>(parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(kToolbarIconPixels, kToolbarIconPixels));
    // With NoContextMenu a right click would pass on to the parent, and a main window answers it
    // with its menu for hiding toolbars. createControlWidget keeps this policy for that reason.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

// The Qt widget of the control's kind, set up as the model shows it; none for a control without
// a face (a timer, an image list).
QWidget* makeWidgetOfKind(const Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::TextBox:
            return makeTextBoxWidget(static_cast<const TextBox&>(control), parent);
        case ControlKind::Label: {
            auto* label = makeChild<QLabel>(parent);
            // By default a label guesses whether its text is rich text, and a caption containing
            // tags would be shown formatted.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::Frame:
            return makeChild<QGroupBox>(parent);
        case ControlKind::CommandButton: {
            auto* button = makeChild<QPushButton>(parent);
            // In a dialog an auto-default button would react to Enter by itself.
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::OptionButton:
            return makeOptionButtonWidget(parent);
        case ControlKind::CheckBox: {
            auto* box = makeChild<QCheckBox>(parent);
            // Allows the third, grayed state that showValue sets.
            box->setTristate(true);
            box->setBackgroundRole(QPalette::Window);
            return box;
        }
        case ControlKind::ListBox:
            return makeListBoxWidget(static_cast<const ListBox&>(control), parent);
        case ControlKind::ComboBox:
            return makeComboBoxWidget(static_cast<const ComboBox&>(control), parent);
        case ControlKind::PictureBox:
            return makeChild<PictureWidget>(static_cast<const PictureBox&>(control), parent);
        case ControlKind::ProgressBar: {
            auto* bar = makeChild<QProgressBar>(parent);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::ScrollBar:
            return makeChild<QScrollBar>(
                static_cast<const ScrollBar&>(control).vertical() ? Qt::Vertical : Qt::Horizontal,
                parent);
        case ControlKind::Toolbar:
            return makeToolbarWidget(parent);
        case ControlKind::Timer:
        case ControlKind::ImageList:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

// The widget comes back without the control's text, colours or place; showAllProperties puts them
// in. Callers must expect null for a timer or an image list.
QWidget* createControlWidget(const Control& control, QWidget* parent) {
    QWidget* widget = makeWidgetOfKind(control, parent);
    if (widget == nullptr) return nullptr;
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setContextMenuPolicy(widget->contextMenuPolicy() == Qt::PreventContextMenu
                                     ? Qt::PreventContextMenu
                                     : Qt::NoContextMenu);
    widget->setObjectName(QString::fromStdString(controlLabel(&control)));
    return widget;
}

void showProperty(const Control& control, QWidget& widget, Property property) {
    if (showContent(control, widget, property)) return;
    switch (property) {
        case Property::Enabled:
            widget.setEnabled(control.enabled());
            break;
        case Property::Visible:
            widget.setVisible(control.visible());
            // showTopIndex does nothing while the list is hidden, so a top row changed meanwhile
            // is applied now.
            if (control.kind() == ControlKind::ListBox) showCurrentRow(control, widget);
            break;
        case Property::ForeColor:
        case Property::BackColor:
            showColors(control, widget);
            break;
        case Property::Geometry:
            showGeometry(control, widget);
            // A new height changes how far the list can scroll, so the top row is set again.
            if (control.kind() == ControlKind::ListBox) showCurrentRow(control, widget);
            break;
        case Property::Font:
            showFont(control, widget);
            break;
        case Property::Alignment:
            showAlignment(control, widget);
            break;
        case Property::ToolTipText:
            widget.setToolTip(toQString(control.toolTipText()));
            break;
        default:
            // Tag, tab order, MaxLength and Locked are the model's alone: it enforces them.
            break;
    }
}

void showAllProperties(const Control& control, QWidget& widget) {
    // BackColor is missing because showColors sets both colours, and Selection, PasswordChar,
    // ListIndex and TopIndex come along with Text and List. Geometry runs before the rows exist,
    // which showListSelection and showTopIndex tolerate by comparing counts. Visible is last, so
    // the widget appears complete and a list gets its top row.
    for (const Property property :
         {Property::Geometry, Property::Font, Property::ForeColor, Property::Caption,
          Property::Alignment, Property::List, Property::Text, Property::Value, Property::Range,
          Property::Buttons, Property::ToolTipText, Property::Enabled, Property::Visible}) {
        showProperty(control, widget, property);
    }
}

}  // namespace ui::qt
