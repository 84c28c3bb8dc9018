#pragma once
// The write-mode bracket held for the length of a block: entered on construction and left on
// leave() or at the end of the block, also when the block ends by an exception, so that a failed
// step never keeps the other tills out of the data files. An outermost bracket whose block ends by
// an exception, or that is abandoned, takes back everything it wrote.

namespace core {

struct Till;

class WriteModeScope {
  public:
    explicit WriteModeScope(Till& till);
    // Rethrows a failure of leaving only when no exception is already on its way.
    ~WriteModeScope() noexcept(false);
    WriteModeScope(const WriteModeScope&) = delete;
    WriteModeScope& operator=(const WriteModeScope&) = delete;

    // Leaves the bracket now; the end of the block then does nothing.
    void leave();
    // Ends the bracket without its changes (see abandonWriteMode).
    void abandon();

  private:
    Till& till_;
    int exceptionsAtStart_ = 0;
    bool open_ = true;
};

}  // namespace core
