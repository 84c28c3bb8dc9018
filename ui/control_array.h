#pragma once
// A control array: controls of one kind sharing a name and one set of handlers, told apart by
// their index (`tryh(2)` of the classic windows is `tryh[2]`). Indices may leave gaps. The
// elements are created with the array, so that they take their place in the form's creation
// (and so tab) order where the array is declared; add() creates further ones, placed after every
// control created before. An element's properties are set in design() like any control's.
//
//     ControlArray<TextBox> tryh{*this, "tryh", 0, 10};     // members of the form: 0 to 10
//     ControlArray<Label> Nuoli{*this, "Nuoli", {0, 2, 4}};  // or the indices that exist
//     tryh.onKeyDown = [this](int index, int& key, int& shift) { ... };  // in the constructor

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/control.h"

namespace ui {

class Form;

template <class T>
class ControlArray : public ArrayEvents {
  public:
    ControlArray(Form& form, std::string name) : form_(form), name_(std::move(name)) {}
    // With the elements first to last.
    ControlArray(Form& form, std::string name, int first, int last) : ControlArray(form, name) {
        for (int index = first; index <= last; ++index) add(index);
    }
    ControlArray(Form& form, std::string name, std::initializer_list<int> indices)
        : ControlArray(form, name) {
        for (const int index : indices) add(index);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const std::string& name() const { return name_; }

    // Creates the element with this index (std::invalid_argument when it exists already).
    T& add(int index) {
        if (elements_.count(index) != 0) {
            throw std::invalid_argument(name_ + "(" + std::to_string(index) + ") exists already");
        }
        auto element = std::make_unique<T>(form_, name_, index);
        element->arrayEvents_ = this;
        T& added = *element;
        elements_.emplace(index, std::move(element));
        return added;
    }

    // The element with this index; std::out_of_range when there is none.
    T& operator[](int index) const {
        const auto found = elements_.find(index);
        if (found == elements_.end()) {
            throw std::out_of_range(name_ + "(" + std::to_string(index) + ") does not exist");
        }
        return *found->second;
    }
    bool contains(int index) const { return elements_.count(index) != 0; }
    int count() const { return static_cast<int>(elements_.size()); }
    // The lowest and highest index (0 when empty).
    int lbound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int ubound() const { return elements_.empty() ? 0 : elements_.rbegin()->first; }

    // Iterates the elements in index order.
    class iterator {
      public:
        using Inner = typename std::map<int, std::unique_ptr<T>>::const_iterator;
        explicit iterator(Inner inner) : inner_(inner) {}
        T& operator*() const { return *inner_->second; }
        T* operator->() const { return inner_->second.get(); }
        iterator& operator++() {
            ++inner_;
            return *this;
        }
        bool operator==(const iterator& other) const { return inner_ == other.inner_; }
        bool operator!=(const iterator& other) const { return inner_ != other.inner_; }

      private:
        Inner inner_;
    };
    iterator begin() const { return iterator(elements_.begin()); }
    iterator end() const { return iterator(elements_.end()); }

  private:
    Form& form_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace ui
