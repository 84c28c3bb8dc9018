#pragma once
// The owed mark as the disk holds it: whether one stands, read back, set aside when it is not of
// the till's own layout, and the document built from it alone.

#include <cstdint>
#include <optional>
#include <string>

#include "invoicing/owed_invoice_mark.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The bytes of the mark at `path` where a plain file of at most `mostBytes` stands there; none
// otherwise. Throws platform::FileError where it cannot be read.
std::optional<std::string> markBytes(const std::string& path, int64_t mostBytes);

// Whether anything stands at the mark's name (a file, or a link, folder or other kind of file).
bool markStands(const std::string& path);

// The mark as the disk holds it; none when there is none, it was set aside or it cannot be read,
// each told but the first.
std::optional<OwedInvoice> markToMake(core::Till& till, const std::string& path);

// The mark at `path` read back; none when there is none, it cannot be read or it is not of its
// layout. Nothing is told or set aside.
std::optional<OwedInvoice> readMarkQuietly(const std::string& path);

// Whether the mark says its invoice is stored (its hand-over told or owed).
bool markOfStoredInvoice(const std::string& path);

// The document of the mark built and handed over as the sale would have made it.
void buildFromMark(core::Till& till, const OwedInvoice& owed);

// A mark that is not ours to act on, for `finding` (as core::setAsideDamaged names it): set aside
// and named; nothing is made, posted or printed of it.
void setMarkAside(core::Till& till, const std::string& path, const std::string& finding);

// A box of a fault: the text as given, with Ok.
void tellOwedProblem(core::Till& till, const std::string& text);

}  // namespace invoicing
