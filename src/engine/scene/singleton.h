#pragma once
// Lazily found or created component of a type: the first access finds the one instance in the
// loaded scenes, or, when there is none, creates a persistent object "(singleton) <TypeName>"
// holding a new one. The lock only guards that lazy creation; everything else is main-thread.
#include <mutex>
#include <string>

#include "engine/scene/engine.h"

namespace Vantoro::Engine {

template <typename T>
class Singleton {
public:
    static T& Instance(Engine& engine = Engine::Current()) {
        std::lock_guard lock(mutex_);
        if (T* existing = instance_.get()) return *existing;
        T* found = engine.FindObjectOfType<T>(true);
        if (!found) {
            SceneObject& holder = engine.CreateObject("(singleton)");
            engine.MarkPersistent(holder);
            found = holder.AddComponent<T>();
            holder.SetName("(singleton) " + std::string(found->TypeName()));
        }
        instance_ = Ref<T>(found);
        return *found;
    }

private:
    static inline std::mutex mutex_;
    static inline Ref<T> instance_;
};

}  // namespace Vantoro::Engine
