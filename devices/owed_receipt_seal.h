#pragma once
// The seal of an owed receipt's mark: the digests of the mark's bytes the till left owed, kept
// where only this till's user writes (the file DALMO.<till>S of the till's folder "kuitit" in the
// user's own state folder, core/till_state_folder.h), while the mark itself lies where other tills
// and people may write (till 01 works in the shared data folder). A mark found at the start is
// printed only when the seal holds its digest: one planted, one of another till or day, and one
// put back after its receipt printed (the seal goes with the print) print nothing. A mark whose
// removal failed once its receipt was settled stays in the seal as settled: the next start
// removes it without a word and prints nothing, and the seal goes with it.
//
// The seal is written, flushed, before the bracket that writes the mark commits, and goes only
// after the mark has gone, so that a till stopped at any point never holds a mark of its own
// without its seal; a seal left without its mark decides nothing and goes at the next start. A
// seal that cannot be written fails that bracket: the sale, offer or order is not stored, and the
// cashier is told which file of the user's own folder failed.
//
// A goods receipt's owed vouchers (devices/owed_goods_receipt.h) are sealed the same way, in a
// seal of their own, DALMO.<till>U of the same folder: each line's bracket seals the mark it
// writes together with the one it replaces, so that a line taken back leaves the earlier mark
// sealed still.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Which owed mark a seal holds: a sale's, offer's or order's receipt, or a goods receipt's
// vouchers.
enum class SealedMark { Receipt, GoodsReceipt };

// The seal's path; empty when the user has no state folder.
std::string owedReceiptSealPath(const core::Till& till, SealedMark of = SealedMark::Receipt);

// Seals the marks of `marks` (the mark's bytes as written, and as it will be once its card part
// is in the spool), in place of any seal before. Throws core::OwnFolderError naming the seal, also
// when the user has no state folder.
void sealOwedReceipt(core::Till& till, const std::vector<std::string>& marks,
                     SealedMark of = SealedMark::Receipt);
// The seal says that the receipt of the mark it holds is settled (its mark could not go): the
// mark goes at the next start and prints nothing. Nothing when there is no seal of the till's
// own. Throws platform::FileError.
void settleOwedReceiptSeal(core::Till& till, SealedMark of = SealedMark::Receipt);
// The seal goes, its folder flushed. Nothing when there is none. Throws platform::FileError.
void unsealOwedReceipt(const core::Till& till, SealedMark of = SealedMark::Receipt);
// Why the mark `bytes` is not one the seal holds owed, as a finding that follows "Kuitin
// tulostusmerkintä "; none when the seal holds it owed.
std::optional<std::string> unsealedMark(const core::Till& till, std::string_view bytes,
                                        SealedMark of = SealedMark::Receipt);
// Whether the seal holds the mark `bytes` as settled.
bool settledMark(const core::Till& till, std::string_view bytes,
                 SealedMark of = SealedMark::Receipt);

}  // namespace devices
