/*
 * Remembers each name a component listens to, in one list per kind of event, so that StopAll can
 * undo them without the caller repeating the names. Listening twice to a name records it twice,
 * and StopAll then removes both entries.
 */
#include "core/events/event_subscriptions.h"

namespace Vantoro::Core {

void EventSubscriptions::Listen(const std::string& name, EventManager::Listener listener) {
    EventManager::Listen(name, owner_, std::move(listener));
    names_.push_back(name);
}

void EventSubscriptions::ListenFloat2(const std::string& name, EventManager::Float2Event listener) {
    EventManager::ListenFloat2(name, owner_, std::move(listener));
    float2Names_.push_back(name);
}

void EventSubscriptions::Listen(EnumedEvents name, EventManager::Listener listener) {
    EventManager::Listen(name, owner_, std::move(listener));
    enumNames_.push_back(name);
}

void EventSubscriptions::StopAll() {
    // Unlisten does nothing once the bus is gone (shutdown), so this is safe from any destructor.
    for (const auto& name : names_) EventManager::Unlisten(name, owner_);
    for (const auto& name : float2Names_) EventManager::UnlistenFloat2(name, owner_);
    for (const auto name : enumNames_) EventManager::Unlisten(name, owner_);
    // Leaves a second call, such as the destructor's after OnDisable, with nothing to remove.
    names_.clear();
    float2Names_.clear();
    enumNames_.clear();
}

}  // namespace Vantoro::Core
