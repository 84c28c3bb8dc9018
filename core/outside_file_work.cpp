#include "core/outside_file_work.h"

#include "platform/file.h"

namespace core {

using platform::File;

bool appendAtLength(const std::string& path, int64_t length, std::string_view bytes) {
    File file = File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone,
                           platform::Create::IfMissing);
    const int64_t found = file.size();
    const auto size = static_cast<int64_t>(bytes.size());
    if (found >= length + size) {
        std::string there(bytes.size(), '\0');
        there.resize(file.readAt(length, there));
        // An earlier try's bytes may still be only in the system's cache: the journal that
        // names them is emptied once this returns.
        if (there == bytes) {
            file.sync();
            return false;
        }
    }
    int64_t at = found;
    if (found >= length) {
        at = length;
        if (found > length) file.truncate(length);
    }
    try {
        file.writeAt(at, bytes);
        file.sync();
        return file.createdByOpen();
    } catch (const platform::FileError&) {
        // What part of the bytes went in is cut off again, so that a reader never meets it;
        // should even that fail, the error told is the write's.
        try {
            file.truncate(at);
        } catch (const platform::FileError&) {
        }
        throw;
    }
}

std::string workNameOf(const std::string& path) {
    return path + "~";
}

void writeWorkFile(const std::string& path, std::string_view content) {
    File written = File::open(workNameOf(path), platform::Access::ReadWrite,
                              platform::Share::DenyWrite, platform::Create::IfMissing);
    written.truncate(0);
    written.writeAt(0, content);
    written.sync();
}

}  // namespace core
