#pragma once
// What a voucher commit changes in the data files, kept so that a commit stopped by a file error
// can be taken back whole while the writer lock is still held: the journal's length and the
// records it writes over (products, the customer's key in both copies, the control record, the
// till's pointers). The journal is cut back to its length; records appended by the commit go.
//
// A process that dies cannot take anything back; what such a stop leaves is for the start-up
// check (see voucher_commit.h).

#include <cstdint>
#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace sale {

class VoucherUndo {
  public:
    // Notes the journal's length; needs the write-mode bracket.
    explicit VoucherUndo(core::Till& till);

    // Keeps record n of the file in the slot as it is now, before it is written over; a record
    // kept once is not kept again, so the oldest bytes are what the undo restores.
    void keep(int slot, int32_t recordNumber, std::size_t recordLength);

    // Writes every kept record back, newest first, and cuts the journal to its noted length.
    // Throws what the file layer throws when even that fails.
    void rollBack();

  private:
    struct Kept {
        int slot;
        int64_t offset;
        std::vector<char> bytes;
    };
    core::Till& till_;
    int64_t journalLength_;
    std::vector<Kept> kept_;
};

}  // namespace sale
