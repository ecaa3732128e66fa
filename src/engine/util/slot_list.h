#pragma once
// An unordered list of pointers with constant-time removal: each member keeps its own index in
// the list (the `Slot` member), and removal moves the last member into the hole. The order is
// the order of additions and removals, so the same sequence of calls gives the same order.
#include <cstddef>
#include <vector>

namespace Vantoro::Engine {

inline constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);

template <class T, std::size_t T::*Slot>
class SlotList {
public:
    void Add(T& item) {
        item.*Slot = items_.size();
        items_.push_back(&item);
    }
    void Remove(T& item) {
        const std::size_t slot = item.*Slot;
        if (slot >= items_.size() || items_[slot] != &item) return;
        T* last = items_.back();
        items_[slot] = last;
        last->*Slot = slot;
        items_.pop_back();
        item.*Slot = NOT_LISTED;
    }
    bool Contains(const T& item) const { return item.*Slot < items_.size() && items_[item.*Slot] == &item; }

    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

}  // namespace Vantoro::Engine
