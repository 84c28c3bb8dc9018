#pragma once
// The files a product keeps beside the registers in the data folder (its serial numbers
// "<code>.SER" and their log "<code>.LOG", its saved forms ".0IF" and ".0IM") are named after its
// code. Every reader and writer of such a file takes the name from here, so that all of them meet
// on one file and no code can name a file outside the data folder.
//
// A plain code is the name as it stands. The blanks that pad a code on the right are not part of
// it; every character that a file name cannot carry safely is written as "%" and two hex digits:
// "/", "\", ":", the control characters below 32, a blank inside the code, "%" itself and a leading
// ".". "A/1" gives "A%2F1.SER", ".X" gives "%2EX.SER", so two codes never share a file.

#include <string>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace products {

// The file name (no folder) of the code with the extension, given without its point ("SER").
std::string productFileName(std::string_view code, std::string_view extension);
// The same in the data folder.
std::string productFilePath(const core::Till& till, std::string_view code,
                            std::string_view extension);

}  // namespace products
