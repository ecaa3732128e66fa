#pragma once
// Ref<T>: a generational handle to a scene object or component. It reads as null once the object
// is destroyed, so anything that outlives a call holds a Ref, never a raw pointer.
#include <concepts>

#include "engine/scene/object.h"

namespace Vantoro::Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    template <typename U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    T* get() const { return static_cast<T*>(HandleTable::Global().Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

// A Ref to a base type pointing at a component of type U: null unless it is one.
template <typename U, typename T>
U* RefCast(const Ref<T>& ref) {
    return dynamic_cast<U*>(ref.get());
}

}  // namespace Vantoro::Engine
