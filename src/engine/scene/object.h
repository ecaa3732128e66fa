#pragma once
// Base of everything a handle can name (scene objects and components). Registering in the handle
// table on construction and leaving it on destruction is what makes a Ref read as null afterwards.
#include <cstdint>
#include <vector>

namespace Vantoro::Engine {

struct Handle {
    std::uint32_t index = 0;       // 0 is never a live slot
    std::uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

class Object;

// Process-wide: handles are unique for the life of the process, so tests that create several
// engines one after another never confuse their objects.
class HandleTable {
public:
    static HandleTable& Global();
    Handle Register(Object* object);
    void Release(Handle handle);
    Object* Resolve(Handle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
};

class Object {
public:
    Object() : handle_(HandleTable::Global().Register(this)) {}
    virtual ~Object() { HandleTable::Global().Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace Vantoro::Engine
