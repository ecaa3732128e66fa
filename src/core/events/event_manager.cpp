/*
 * Keeps listeners in three maps: by text name, by text name for listeners that take two floats,
 * and by enum value. The overloads of StartListening, StopListening and TriggerEvent pick the map,
 * and the shared templates Add, Remove, Deliver and Invoke work on it. The same name in two maps
 * stands for two unrelated events. The static forms forward to the instance given to SetInstance,
 * so components need no pointer to the bus.
 */
#include "core/events/event_manager.h"

#include <algorithm>

namespace Vantoro::Core {

// The test keeps the destruction of some other bus from clearing the pointer to the one in use.
EventManager::~EventManager() {
    if (instance_ == this) instance_ = nullptr;
}

// The HasEntry queries answer false until this flag is set. StartListening calls Init when needed,
// so an earlier call is optional.
void EventManager::Init() { tablesReady_ = true; }

template <typename Key, typename Fn>
void EventManager::Add(std::map<Key, Table<Fn>>& tables, const Key& key, Owner owner, Fn fn) {
    tables[key].push_back(std::make_shared<Entry<Fn>>(Entry<Fn>{owner, std::move(fn)}));
}

template <typename Key, typename Fn>
void EventManager::Remove(std::map<Key, Table<Fn>>& tables, const Key& key, Owner owner) {
    auto it = tables.find(key);
    if (it == tables.end()) return;
    auto& list = it->second;
    // Removes the first match only, as one StopListening pairs with one StartListening.
    auto found = std::find_if(list.begin(), list.end(), [owner](const auto& e) { return e->owner == owner; });
    if (found == list.end()) return;
    (*found)->removed = true;
    // The entry is flagged before it is erased because a running trigger's snapshot may still hold
    // it and tests the flag. An emptied list stays in the map, so HasEntry still answers true for
    // its name.
    list.erase(found);
}

template <typename Key, typename Fn, typename... Args>
void EventManager::Invoke(std::map<Key, Table<Fn>>& tables, const Key& key, Args... args) {
    auto it = tables.find(key);
    if (it == tables.end()) return;
    // Copies the shared pointers, not the callbacks. A callback may add or remove listeners, which
    // would invalidate iterators into the live list. One added during the trigger is not in the
    // copy and first hears the next trigger.
    const Table<Fn> snapshot = it->second;
    for (const auto& entry : snapshot)
        if (!entry->removed) entry->callback(args...);
}

template <typename Key, typename Fn, typename... Args>
void EventManager::Deliver(std::map<Key, Table<Fn>>& tables, const Key& key, Args... args) {
    // Saving the outer number lets triggers nest: if a listener of trigger 5 raises trigger 6,
    // delivering_ goes 5, 6, then back to 5 for the remaining listeners. The count rises even when
    // nobody listens.
    const std::uint64_t outer = delivering_;
    delivering_ = ++triggersBegun_;
    Invoke(tables, key, args...);
    delivering_ = outer;
}

void EventManager::StartListening(const std::string& name, Owner owner, Listener listener) {
    if (!tablesReady_) Init();
    Add(eventDictionary_, name, owner, std::move(listener));
}
void EventManager::StartListening(const std::string& name, Owner owner, Float2Event listener) {
    if (!tablesReady_) Init();
    Add(float2Dictionary_, name, owner, std::move(listener));
}
void EventManager::StartListening(EnumedEvents name, Owner owner, Listener listener) {
    if (!tablesReady_) Init();
    Add(enumEvents_, name, owner, std::move(listener));
}
void EventManager::StopListening(const std::string& name, Owner owner) { Remove(eventDictionary_, name, owner); }
void EventManager::StopListeningFloat2(const std::string& name, Owner owner) { Remove(float2Dictionary_, name, owner); }
void EventManager::StopListening(EnumedEvents name, Owner owner) { Remove(enumEvents_, name, owner); }

void EventManager::TriggerEvent(const std::string& name) { Deliver(eventDictionary_, name); }
void EventManager::TriggerEvent(const std::string& name, float a, float b) { Deliver(float2Dictionary_, name, a, b); }
void EventManager::TriggerEvent(EnumedEvents name) { Deliver(enumEvents_, name); }

void EventManager::Listen(const std::string& name, Owner owner, Listener listener) {
    if (instance_) instance_->StartListening(name, owner, std::move(listener));
}
void EventManager::ListenFloat2(const std::string& name, Owner owner, Float2Event listener) {
    if (instance_) instance_->StartListening(name, owner, std::move(listener));
}
void EventManager::Listen(EnumedEvents name, Owner owner, Listener listener) {
    if (instance_) instance_->StartListening(name, owner, std::move(listener));
}
void EventManager::Unlisten(const std::string& name, Owner owner) {
    if (instance_) instance_->StopListening(name, owner);
}
void EventManager::UnlistenFloat2(const std::string& name, Owner owner) {
    if (instance_) instance_->StopListeningFloat2(name, owner);
}
void EventManager::Unlisten(EnumedEvents name, Owner owner) {
    if (instance_) instance_->StopListening(name, owner);
}
void EventManager::Trigger(const std::string& name) {
    if (instance_) instance_->TriggerEvent(name);
}
void EventManager::Trigger(const std::string& name, float a, float b) {
    if (instance_) instance_->TriggerEvent(name, a, b);
}
void EventManager::Trigger(EnumedEvents name) {
    if (instance_) instance_->TriggerEvent(name);
}

}  // namespace Vantoro::Core
