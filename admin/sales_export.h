#pragma once
// The sales export of the day close: the day's sale lines appended to the file that "DataOut" of
// section "Asiakas" names, for a program outside the till.
//
// STAND-IN until the day-close export files are built: records its call ("writeDataOutExport",
// with the write-mode depth) in Till::standInCalls and writes nothing.

namespace core {
struct Till;
}  // namespace core

namespace admin {

void writeDataOutExport(core::Till& till);

}  // namespace admin
