#pragma once
// Pairs listening with enable/disable: a component listens through this in OnEnable and calls
// StopAll in OnDisable, so it can never forget to stop listening to one of its events.
#include <string>
#include <vector>

#include "core/events/event_manager.h"

namespace Vantoro::Core {

class EventSubscriptions {
public:
    explicit EventSubscriptions(EventManager::Owner owner) : owner_(owner) {}
    ~EventSubscriptions() { StopAll(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    void Listen(const std::string& name, EventManager::Listener listener);
    void ListenFloat2(const std::string& name, EventManager::Float2Event listener);
    void Listen(EnumedEvents name, EventManager::Listener listener);
    void StopAll();
    bool empty() const { return names_.empty() && float2Names_.empty() && enumNames_.empty(); }

private:
    EventManager::Owner owner_;
    std::vector<std::string> names_;
    std::vector<std::string> float2Names_;
    std::vector<EnumedEvents> enumNames_;
};

}  // namespace Vantoro::Core
