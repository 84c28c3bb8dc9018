#pragma once
// The inventory count files "*.inv" of the work folder: counted stock taken into the products as
// inventory events when the user agrees on entering the products (the module switch asks).
//
// Each file in name order is merged in memory, so that every code (13 characters, compared
// exactly) counts once with the sum of its lines, in the order of the product window's sorted list
// tuoinv, which ignores case. Every merged line then sets its product's stock through the product
// window and the product save (module "2"), each in a bracket of its own, which books the
// difference as an inventory event and lists it on the inventory receipt in tuolista. Codes not
// in the register are listed under their own heading on that receipt, which is printed (list kind
// 1) at the end. A count sets the stock, it never adds to it: a later file's count of a code
// replaces an earlier one's.
//
// The merged lines are applied many to a bracket, a bracket ending after a few tens of
// milliseconds so that other tills waiting to write get their turn in between. Each bracket also
// records in the file's progress record (products/count_file_progress.h) how many merged lines
// are applied, and the last deletes the file and its record with its counts: a till that dies on
// the way finds the record as the last committed bracket left it and goes on from there, applying
// no line twice and losing none. A record that cannot be followed (damaged, of another file, or
// no file at all) is named in a box, and its count file is not applied. The lines left out of the
// sums are told once, after the first bracket of a file taken from its start. The receipt as far as
// it goes (tuolista and tuonul) is kept in "inventointi.kui" of the work folder, each bracket
// appending its change, so that a run cut short, even after its last count, prints the receipt the
// uncut run would have; the bracket that prints it removes it. A bracket of counts taken back (a
// failing disk) takes its lines off the receipt as well, and a receipt that cannot be written into
// its spool is told and stays, for the next import to print. A file that cannot be deleted is
// named in a box and stays; every file is taken once a run. A bracket's work grows with neither
// what is applied nor what is left, except the first of a run that found no sound receipt so far
// (it writes the window's receipt whole) and the last of a file (its delete keeps the file for the
// rollback).
// The work files "*.fld" of the folder go at the end.

#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace products {

class ProductWindow;

// The width of a count line: the code in columns 1 to 13, the quantity in 14 to 26.
inline constexpr std::size_t kCountLineWidth = 26;

// At most this many merged lines go into one bracket.
inline constexpr int kCountLinesPerBracket = 1000;

void importInventoryCountFiles(core::Till& till, int linesPerBracket = kCountLinesPerBracket);

// Whether an import left its inventory receipt unprinted (stopped, or its spool could not be
// written): entering the products then runs the import again, which prints it, unasked.
bool inventoryReceiptLeft(const core::Till& till);

// The lines of the work folder's count file `name`, merged, into cftuo.tuoinv, the lines left out
// of the sums named in a box; false when the file is not there or could not be read (then it was
// named in a box). The file stays.
bool mergeInventoryCountFile(core::Till& till, ProductWindow& cftuo, const std::string& name);

// One merged line: the product's stock set to its count and saved, or its code listed in
// cftuo.tuonul as not found.
void applyInventoryCountLine(core::Till& till, ProductWindow& cftuo, const std::string& line);

// The codes of cftuo.tuonul under their heading into the inventory receipt tuolista, above its
// last four lines (its end block), or from its start when it is shorter; nothing without codes.
void listUnknownCountCodes(ProductWindow& cftuo);

}  // namespace products
