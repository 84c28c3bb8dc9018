/*
 * Prints text into a sparse map of rows, turning the print position from twips into row and column
 * by the font's measures. print and printPart share put, which writes the text and moves the
 * position right; print then goes on to the start of the next line. lines and row read the map
 * back.
 */
#include "ui/picture_box.h"

#include "ui/metrics.h"

namespace ui {
namespace {

// Rows above the top (a negative print position) are outside the picture.
int floorDivide(int value, int divisor) {
    // Division truncates toward zero, which would put -1 twip in row 0; the correction makes it
    // row -1.
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

PictureBox::PictureBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::PictureBox) {}

bool PictureBox::takesFocus() const {
    // Handlers may sit on the picture itself or on its control array, so both are checked.
    if (onKeyDown || onKeyPress || onKeyUp || onGotFocus) return true;
    const ArrayEvents* events = arrayEvents();
    return events != nullptr &&
           (events->onKeyDown || events->onKeyPress || events->onKeyUp || events->onGotFocus);
}

void PictureBox::resetOwn() {
    rows_.clear();
    currentX_ = 0;
    currentY_ = 0;
    autoRedraw_ = false;
}

int PictureBox::textHeight() const {
    return textHeightTwips(fontSize());
}

int PictureBox::textWidth(std::string_view text) const {
    // Counts bytes, which equal characters in one-byte text.
    return static_cast<int>(text.size()) * charWidthTwips(fontSize());
}

void PictureBox::print(std::string_view text) {
    put(text);
    currentX_ = 0;
    currentY_ += textHeight();
}

void PictureBox::printPart(std::string_view text) {
    put(text);
}

void PictureBox::put(std::string_view text) {
    const int rowIndex = floorDivide(currentY_, textHeight());
    const int column = floorDivide(currentX_, charWidthTwips(fontSize()));
    if (rowIndex >= 0 && !text.empty()) {
        PrintedRow& printed = rows_[rowIndex];
        std::size_t from = 0;
        int start = column;
        // Text starting left of the edge loses its hidden part: at -240 twips with 120 per
        // character, "ABCD" shows "CD" from column 0.
        if (start < 0) {
            from = static_cast<std::size_t>(-start);
            start = 0;
        }
        if (from < text.size()) {
            const std::string_view shown = text.substr(from);
            const auto at = static_cast<std::size_t>(start);
            // Blanks fill the gap up to the column, as replace throws when its start is past the
            // end.
            if (printed.text.size() < at + shown.size())
                printed.text.resize(at + shown.size(), ' ');
            printed.text.replace(at, shown.size(), shown);
        }
        // Colour and boldness are kept per row, so the last print sets them for the whole line.
        printed.foreColor = foreColor();
        printed.bold = fontBold();
        changed(Property::Picture);
    }
    // Advances by the full text, even when part or all of it fell outside the picture.
    currentX_ += textWidth(text);
}

void PictureBox::cls() {
    rows_.clear();
    currentX_ = 0;
    currentY_ = 0;
    changed(Property::Picture);
}

std::vector<std::string> PictureBox::lines() const {
    std::vector<std::string> result;
    if (rows_.empty()) return result;
    // The map is ordered, so its last key is the lowest printed row: rows 0 and 3 give four lines.
    result.resize(static_cast<std::size_t>(rows_.rbegin()->first) + 1);
    for (const auto& [index, printed] : rows_)
        result[static_cast<std::size_t>(index)] = printed.text;
    return result;
}

const PrintedRow* PictureBox::row(int index) const {
    const auto found = rows_.find(index);
    // The pointer survives later prints, since map nodes don't move, but not cls or resetOwn.
    return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace ui
