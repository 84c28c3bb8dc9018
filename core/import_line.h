#pragma once
// Lines of the TAB-separated import files that outside programs write in a DOS code page
// (products, customers, suppliers), cut into their fields: at most 20, in Windows-1252, trailing
// blanks removed, leading blanks kept.
//
// Every field ends with a TAB: text after the last TAB is no field, so the imports add a TAB to a
// line that does not end with one. Two TABs in a row give an empty field.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::size_t kImportFieldLimit = 20;

enum class ImportLineSplit {
    Whole,
    // The line had more than 20 fields: fields 1 to 20 are kept and the count is 20, the rest is
    // left out. The caller decides whether the line can be used.
    FieldsLeftOut
};

// The fields of one import line.
struct ImportLine {
    // The number of fields the line gave, at most 20.
    std::size_t count = 0;
    ImportLineSplit split = ImportLineSplit::Whole;
    std::array<std::string, kImportFieldLimit> fields;

    // Field `number`, 1 to 20 as the files' layouts number them; empty past `count`. Any other
    // number throws std::out_of_range.
    const std::string& operator[](std::size_t number) const { return fields.at(number - 1); }
    std::string& operator[](std::size_t number) { return fields.at(number - 1); }
};

ImportLine splitImportLine(std::string_view line);

// The number of the first field that holds a byte no text field of the data set can hold (a
// control byte, DEL, or a byte Windows-1252 leaves unused); 0 when every field is text. Such a
// line is damage, not a party's or a product's data: it is refused whole.
std::size_t fieldNotText(const ImportLine& line);

// How a refused line is named when field `field` of line `number` is not text.
std::string notTextRefusal(std::size_t number, std::size_t field);

// The box that names the refused lines of import file `fileName`, one a line.
std::string refusedImportLinesText(const std::string& fileName,
                                   const std::vector<std::string>& refused);

}  // namespace core
