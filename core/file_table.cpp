/*
 * Keeps open files by slot and remembers which slots have writes still to be flushed. put, close
 * and closeAll empty a slot through release, so a written file leaves its mark in closedUnflushed_
 * until markFlushed clears it. Access through at gives the reopener one chance to fill a closed
 * slot.
 */
#include "core/file_table.h"

#include <string>

#include "platform/text.h"

namespace core {

using namespace platform::literals;

platform::File& FileTable::at(int slot) {
    // The reopener returns nothing, so whether it worked is seen by testing the slot again.
    if (!isOpen(slot) && valid(slot) && reopen_) reopen_(slot);
    if (!isOpen(slot)) throw std::logic_error("file slot " + std::to_string(slot) + " is not open");
    return *slots_[slot];
}

const platform::File& FileTable::at(int slot) const {
    if (!isOpen(slot) && valid(slot) && reopen_) reopen_(slot);
    if (!isOpen(slot)) throw std::logic_error("file slot " + std::to_string(slot) + " is not open");
    return *slots_[slot];
}

void FileTable::put(int slot, platform::File file) {
    if (!valid(slot)) throw std::logic_error("bad file slot " + std::to_string(slot));
    release(slot);
    // Also the files opened only for reading: inside a bracket they read its held changes.
    if (guard_ != nullptr) file.guardChanges(guard_, true);
    slots_[slot].emplace(std::move(file));
}

platform::File* FileTable::findOpen(const std::string& path) {
    for (auto& slot : slots_) {
        // A file opened only for reading is passed over, even when its path matches.
        if (slot && slot->access() == platform::Access::ReadWrite && slot->path() == path) {
            return &*slot;
        }
    }
    return nullptr;
}

void FileTable::close(int slot) {
    if (valid(slot)) release(slot);
}

void FileTable::closeAll() {
    for (int slot = 1; slot < kSlots; ++slot) release(slot);
}

void FileTable::release(int slot) {
    // The written state goes away with the file, so it has to be saved before the reset.
    if (slots_[slot] && slots_[slot]->written()) closedUnflushed_.set(slot);
    slots_[slot].reset();
}

bool FileTable::hasUnflushedWrites(int slot) const {
    return valid(slot) &&
           (closedUnflushed_.test(slot) || (isOpen(slot) && slots_[slot]->written()));
}

void FileTable::markFlushed(int slot) {
    if (valid(slot)) closedUnflushed_.reset(slot);
}

int FileTable::freeSlot() const {
    // Slots 1 to 8, 15 and 17 are never handed out, even when closed.
    for (int slot = 9; slot < kSlots; ++slot)
        if (slot != 15 && slot != 17 && !slots_[slot]) return slot;
    throw std::runtime_error("Liian monta tiedostoa on auki yhtä aikaa"_w);
}

int32_t recordCount(const platform::File& file, std::size_t recordLength) {
    // The division drops a torn tail: 800 bytes of 356-byte records count as 2.
    return static_cast<int32_t>(file.size() / static_cast<int64_t>(recordLength));
}

}  // namespace core
