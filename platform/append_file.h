#pragma once
// Appending a block to a file that other programs append to as well (a transfer file in the shared
// data folder): the block goes after whatever is there at the moment of the write, in one write,
// so that two writers' blocks never interleave and neither overwrites the other.

#include <string>
#include <string_view>

namespace platform {

// Appends `bytes` to `path`, creating the file when missing. A write that fails part way is cut
// back off the file, so that a reader never meets a part of the block. Throws FileError.
void appendWholeBlock(const std::string& path, std::string_view bytes);

}  // namespace platform
