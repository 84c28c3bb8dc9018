#pragma once
// Lines of the TAB-separated import files that outside programs write in a DOS code page
// (products, customers, suppliers), cut into Till::importFields: element 0 the number of fields
// as decimal text, elements 1 to 20 the fields in Windows-1252, trailing blanks removed, leading
// blanks kept.
//
// Every field ends with a TAB: text after the last TAB is no field, so the imports add a TAB to a
// line that does not end with one. Two TABs in a row give an empty field.

#include <string_view>

namespace core {

struct Till;

enum class ImportLineSplit {
    Whole,
    // The line had more than 20 fields: fields 1 to 20 are kept and the count reads "20", the
    // rest is left out. The caller decides whether the line can be used.
    FieldsLeftOut
};

// Replaces all 21 elements of Till::importFields with the fields of the line.
ImportLineSplit splitImportLine(Till& till, std::string_view line);

}  // namespace core
