#pragma once
// The descriptors and spawn settings of a started program, each let go by its owner as the C
// interface asks.

#include <spawn.h>
#include <unistd.h>

namespace platform {

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    // The descriptor handed to a new owner, which closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// A spawn setting object, made and let go as the C interface asks.
template <class Object, int (*make)(Object*), int (*release)(Object*)>
class SpawnObject {
  public:
    SpawnObject() { make(&object_); }
    SpawnObject(const SpawnObject&) = delete;
    SpawnObject& operator=(const SpawnObject&) = delete;
    ~SpawnObject() { release(&object_); }
    Object* get() { return &object_; }

  private:
    Object object_;
};

using SpawnActions = SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                 posix_spawn_file_actions_destroy>;
using SpawnAttributes =
    SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

}  // namespace platform
