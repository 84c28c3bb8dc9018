/*
 * Builds the bytes of the report catalogue from a text source with one definition per line. Each
 * line is split at its bars, every field is checked against the length or range it must keep, and
 * the values are then encoded as a definition record and a heading record. The first fault throws
 * a SourceError with its line number, so a partly built catalogue is never returned.
 */
#include "resources/report_catalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <vector>

#include "platform/record_codec.h"
#include "reports/report_definition_record.h"
#include "reports/report_heading_record.h"

namespace resources {

namespace {

// The error text in fieldsOf and the indexes f[0] to f[11] depend on this figure and have to
// change with it.
constexpr std::size_t kFieldCount = 12;

// Empty fields are kept, so "a||b" gives three, and exactly 11 bars are needed. For the last field
// the length computed from npos is far too large, and substr cuts it at the end of the line.
std::vector<std::string> fieldsOf(const SourceLine& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.text.find('|', start);
        fields.push_back(line.text.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (fields.size() != kFieldCount)
        throw SourceError(line.number, "a definition has 12 fields between \"|\"");
    return fields;
}

bool digitsOnly(const std::string& text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void require(bool holds, const SourceLine& line, const std::string& reason) {
    if (!holds) throw SourceError(line.number, reason);
}

// The whole field must be consumed, so "12a", a leading blank and a plus sign are refused. The
// upper limit of 32767 makes the narrowing to int16_t lossless.
int16_t numberIn(const std::string& text, const SourceLine& line, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    require(!text.empty() && error == std::errc() && end == text.data() + text.size() &&
                value >= 0 && value <= 32767,
            line, std::string(what) + " is not a number");
    return static_cast<int16_t>(value);
}

template <class T>
void append(std::string& bytes, const T& record) {
    const auto encoded = platform::encodeRecord(record);
    bytes.append(encoded.begin(), encoded.end());
}

}  // namespace

std::string buildReportCatalogue(std::string_view source) {
    std::string bytes;
    // Holds the numbers seen so far; insert reports false in second when a number comes again.
    std::set<int16_t> numbers;
    for (const SourceLine& line : readSourceLines(source, "report definition")) {
        const std::vector<std::string> f = fieldsOf(line);
        reports::ReportDefinitionRecord d;
        d.reportNumber = numberIn(f[0], line, "the report number");
        require((d.reportNumber >= 1 && d.reportNumber <= 145) || d.reportNumber == 901, line,
                "the report number is 1 to 145 or 901");
        require(numbers.insert(d.reportNumber).second, line, "the report number is given twice");
        require(f[1].size() == 1, line, "the class is one character");
        require(!f[2].empty() && f[2].size() <= 27, line, "the name holds 1 to 27 characters");
        require(f[3].empty() || f[3] == "B", line, "the visibility is empty or \"B\"");
        require(digitsOnly(f[5], 1) && digitsOnly(f[6], 1) && digitsOnly(f[9], 1), line,
                "the sortable, journal-based and date mode marks are one digit each");
        require(f[7].size() <= 25, line, "the category holds at most 25 characters");
        require(digitsOnly(f[8], 8) && digitsOnly(f[10], 8), line,
                "the limit mask and the selection flags are eight digits");
        std::string heading = f[11];
        std::replace(heading.begin(), heading.end(), '~', reports::kSortableColumnMark);
        require(heading.size() <= 98, line, "the column heading holds at most 98 characters");

        d.reportClass = f[1];
        d.reportName = f[2];
        d.visibilityFlag = f[3];
        d.rowDetailMode = numberIn(f[4], line, "the row detail mode");
        d.sortable = f[5];
        d.logSelection = f[6];
        d.category = f[7];
        d.limitMask = f[8];
        d.dateMode = f[9];
        d.selectionFlags = f[10];
        // The heading goes straight after its own definition, so the records come in pairs, in the
        // order of the source lines.
        reports::ReportHeadingRecord h;
        h.columnHeading = heading;
        append(bytes, d);
        append(bytes, h);
    }
    return bytes;
}

}  // namespace resources
