#pragma once
// A FIFO standing in for a parallel printer port: the program opens `path()` as its device file,
// and the test decides whether anybody reads it (a FIFO without a reader cannot be opened, as an
// offline printer), how much it holds before it stops taking bytes (a full port), and reads back
// what arrived.

#include <cstddef>
#include <string>

namespace testing_support {

class FifoDevice {
  public:
    explicit FifoDevice(std::string path);
    FifoDevice(const FifoDevice&) = delete;
    FifoDevice& operator=(const FifoDevice&) = delete;
    ~FifoDevice();

    const std::string& path() const { return path_; }
    // Opens the reading end, which then holds `capacity` bytes (rounded up to a page) before the
    // port stops taking more; nothing is read until `drain`.
    void attachReader(int capacity);
    void detachReader();
    // A port that holds a page nobody reads: it takes nothing more.
    void fill();
    // How many bytes wait in the port unread (at its capacity: it takes no more).
    std::size_t waiting() const;
    // Every byte that arrived and was not read before; the port then holds `capacity` again.
    std::string drain(int capacity = 1 << 20);

  private:
    std::string path_;
    int reader_ = -1;
};

}  // namespace testing_support
