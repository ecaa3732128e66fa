#pragma once
// The event bus. Listeners run synchronously, in the order they were added, so a caller that
// raises "RebuildLevel" then "SetupObjects" knows every reaction to the first has finished.
// A listener is identified by its owner and its kind, so a component can stop listening without
// keeping the callable it registered.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Vantoro::Core {

enum class EnumedEvents { InventoryUpdate = 0 };

class EventManager : public Engine::Component {
public:
    using Listener = std::function<void()>;
    using Float2Event = std::function<void(float, float)>;
    // Who registered a listener; StopListening removes the entry with the same owner and name.
    using Owner = const void*;

    static EventManager* Instance() { return instance_; }
    static void SetInstance(EventManager* bus) { instance_ = bus; }
    ~EventManager() override;

    std::string_view TypeName() const override { return "EventManager"; }

    void Init();

    void StartListening(const std::string& name, Owner owner, Listener listener);
    void StartListening(const std::string& name, Owner owner, Float2Event listener);
    void StartListening(EnumedEvents name, Owner owner, Listener listener);
    void StopListening(const std::string& name, Owner owner);
    void StopListeningFloat2(const std::string& name, Owner owner);
    void StopListening(EnumedEvents name, Owner owner);

    void TriggerEvent(const std::string& name);
    void TriggerEvent(const std::string& name, float a, float b);
    void TriggerEvent(EnumedEvents name);

    bool HasEntry(const std::string& name) const { return tablesReady_ && eventDictionary_.count(name) > 0; }
    bool HasFloat2Entry(const std::string& name) const { return tablesReady_ && float2Dictionary_.count(name) > 0; }
    bool HasEntry(EnumedEvents name) const { return tablesReady_ && enumEvents_.count(name) > 0; }

    // Static forms that do nothing once the bus is gone (shutdown) — what components call.
    static void Listen(const std::string& name, Owner owner, Listener listener);
    static void ListenFloat2(const std::string& name, Owner owner, Float2Event listener);
    static void Listen(EnumedEvents name, Owner owner, Listener listener);
    static void Unlisten(const std::string& name, Owner owner);
    static void UnlistenFloat2(const std::string& name, Owner owner);
    static void Unlisten(EnumedEvents name, Owner owner);
    static void Trigger(const std::string& name);
    static void Trigger(const std::string& name, float a, float b);
    static void Trigger(EnumedEvents name);
    // How many triggers have begun, and the number of the one whose listeners are running (0 when
    // none): a listener kept while its owner sleeps can tell a trigger that began before it woke.
    static std::uint64_t TriggersBegun() { return instance_ ? instance_->triggersBegun_ : 0; }
    static std::uint64_t DeliveringTrigger() { return instance_ ? instance_->delivering_ : 0; }

private:
    template <typename Fn>
    struct Entry {
        Owner owner;
        Fn callback;
        bool removed = false;
    };
    // Shared so a trigger can walk a snapshot while listeners come and go; a listener removed
    // during a trigger is skipped, so a component disabled by an earlier listener hears nothing.
    template <typename Fn>
    using Table = std::vector<std::shared_ptr<Entry<Fn>>>;

    template <typename Key, typename Fn>
    static void Add(std::map<Key, Table<Fn>>& tables, const Key& key, Owner owner, Fn fn);
    template <typename Key, typename Fn>
    static void Remove(std::map<Key, Table<Fn>>& tables, const Key& key, Owner owner);
    template <typename Key, typename Fn, typename... Args>
    static void Invoke(std::map<Key, Table<Fn>>& tables, const Key& key, Args... args);

    template <typename Key, typename Fn, typename... Args>
    void Deliver(std::map<Key, Table<Fn>>& tables, const Key& key, Args... args);

    static inline EventManager* instance_ = nullptr;
    std::uint64_t triggersBegun_ = 0;
    std::uint64_t delivering_ = 0;
    bool tablesReady_ = false;
    std::map<std::string, Table<Listener>> eventDictionary_;
    std::map<std::string, Table<Float2Event>> float2Dictionary_;
    std::map<EnumedEvents, Table<Listener>> enumEvents_;
};

}  // namespace Vantoro::Core
