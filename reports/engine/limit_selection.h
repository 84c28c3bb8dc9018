#pragma once
// The items chosen to limit a report (limitSelection): ReportLimitKeys, each once, kept in the
// order they were chosen, since the limit summary and the remembered limits list them so. Asked
// once per row of a limit list and once per journal record, so membership is a hash lookup.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace reports::engine {

class LimitSelection {
  public:
    LimitSelection() = default;
    LimitSelection(std::initializer_list<std::string> keys) {
        for (const std::string& key : keys) add(key);
    }

    template <class Iterator>
    LimitSelection(Iterator first, Iterator last) {
        for (; first != last; ++first) add(*first);
    }

    bool contains(const std::string& key) const { return members_.contains(key); }
    // A key already chosen stays where it is.
    void add(const std::string& key) {
        if (members_.insert(key).second) order_.push_back(key);
    }
    // Removing a key that is not chosen does nothing.
    void remove(const std::string& key) {
        if (members_.erase(key) == 0) return;
        order_.erase(std::find(order_.begin(), order_.end(), key));
    }
    void clear() {
        members_.clear();
        order_.clear();
    }
    bool empty() const { return order_.empty(); }
    std::size_t size() const { return order_.size(); }
    // In the order of choosing.
    const std::vector<std::string>& keys() const { return order_; }

    bool operator==(const LimitSelection& other) const { return order_ == other.order_; }

  private:
    std::unordered_set<std::string> members_;
    std::vector<std::string> order_;
};

}  // namespace reports::engine
