#pragma once
// Qt's parent owns its child objects and deletes them with itself; make_unique holds a new
// child only until its parent (given to its constructor) has it.

#include <memory>
#include <utility>

namespace ui::qt {

template <class T, class... Args>
T* makeChild(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...).release();
}

}  // namespace ui::qt
