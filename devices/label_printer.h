#pragma once
// The label printer: product (price) labels and address labels. A label job is the command file
// argox.txt in the program folder, written afresh for each job (STX = byte 2, CR LF after every
// line) and sent by the port of "Portti" of section "Argox": a parallel port by a byte copy or the
// line printer program DAL02.EXE, a serial port through the serial back-end at "9600,n,8,1";
// another port gets the file written and not sent. The layout of a product label comes from
// section "Argox" in one of three variants ("Tyyppi": "ZODADU", "ZUZEDIZ" or the standard
// label). A job that cannot be made ends quietly.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// `count` labels of the product; nothing unless the count is a whole number of at least 1. The
// price is the text to print ("12.50"), the notes are the product's free text, whose "P=" line
// (in any case) is the packing text of the standard label.
void printProductLabel(core::Till& till, const std::string& code, const std::string& name,
                       const std::string& price, const std::string& notes,
                       const std::string& count);

// One label of up to four address lines separated by CR LF, sized by the longest line; a
// three-line address ends on the bottom row. Nothing for a blank label port, an empty text or
// "*".
void printAddressLabel(core::Till& till, const std::string& text);

}  // namespace devices
