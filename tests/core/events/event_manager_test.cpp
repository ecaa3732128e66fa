/*
 * Checks the event bus by what its listeners write into one shared journal. The fixture puts a bus
 * on an object, installs it as the global instance, and hands out components that subscribe in
 * OnEnable and unsubscribe in OnDisable. A trigger runs its listeners before it returns, so the
 * order of the journal is the order of the calls. The tests read that order after switching
 * components off, raising events from inside a reaction, or removing the bus.
 */
#include <gtest/gtest.h>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/events/event_subscriptions.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {
namespace {

// Listens while enabled, as every listening component of the game does.
class Listener : public Engine::Component {
public:
    // Borrowed from the fixture and written through without a null check, so it must be set before
    // the first event is triggered.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void()> reaction;
    void OnEnable() override {
        events.Listen(Events::REBUILD_LEVEL, [this] { Note("rebuild"); });
        events.Listen(Events::SETUP_OBJECTS, [this] { Note("setup"); });
    }
    void OnDisable() override { events.StopAll(); }
    EventSubscriptions events{this};
    // The entry goes in before the reaction runs, so a reaction can look at the last entry to
    // learn which event it is answering.
    void Note(const char* what) {
        journal->push_back(label + ":" + what);
        if (reaction) reaction();
    }
};

class Bus : public ::testing::Test {
protected:
    void SetUp() override {
        bus = engine.CreateObject("Root").AddComponent<EventManager>();
        EventManager::SetInstance(bus);
        bus->Init();
    }
    void TearDown() override { EventManager::SetInstance(nullptr); }
    Listener* MakeListener(const std::string& label) {
        auto* l = engine.CreateObject(label).AddComponent<Listener>();
        l->journal = &journal;
        l->label = label;
        return l;
    }
    // Declared before the engine and so destroyed after it: the listeners living in the engine
    // hold this vector's address.
    std::vector<std::string> journal;
    Engine::Engine engine;
    EventManager* bus = nullptr;
};

TEST_F(Bus, TriggeringAnUnknownNameDoesNothingAndCreatesNoEntry) {
    bus->TriggerEvent("Nobody");
    bus->TriggerEvent("Nobody", 1.0f, 2.0f);
    bus->TriggerEvent(EnumedEvents::InventoryUpdate);
    EXPECT_FALSE(bus->HasEntry("Nobody"));
    EXPECT_FALSE(bus->HasFloat2Entry("Nobody"));
    EXPECT_FALSE(bus->HasEntry(EnumedEvents::InventoryUpdate));
}

TEST_F(Bus, NamesAreExactAndListenersRunInRegistrationOrder) {
    MakeListener("a");
    MakeListener("b");
    bus->TriggerEvent("rebuildlevel");
    EXPECT_TRUE(journal.empty());
    bus->TriggerEvent(Events::REBUILD_LEVEL);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:rebuild", "b:rebuild"}));
}

TEST_F(Bus, ADisabledComponentHearsTheFirstTriggerButNotTheSecond) {
    Listener* a = MakeListener("a");
    bus->TriggerEvent(Events::REBUILD_LEVEL);
    a->SetEnabled(false);
    bus->TriggerEvent(Events::REBUILD_LEVEL);
    a->SetEnabled(true);
    bus->TriggerEvent(Events::REBUILD_LEVEL);
    // Two entries for three triggers: the middle one fell while the component was off, and
    // enabling it again subscribed it anew.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:rebuild", "a:rebuild"}));
}

TEST_F(Bus, AListenerDisabledByAnEarlierOneInTheSameTriggerIsSkipped) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    // Registered first, a also runs first, so b leaves while the trigger is still going through
    // its listeners.
    a->reaction = [b] { b->SetEnabled(false); };
    bus->TriggerEvent(Events::REBUILD_LEVEL);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:rebuild"}));
}

TEST_F(Bus, ReactionsToTheFirstEventCompleteBeforeTheSecondStarts) {
    // The level host raises "ResetObjects" from inside its "RebuildLevel" reaction.
    Listener* host = MakeListener("host");
    // The reaction also runs after "host:setup"; the check ties the reset to the rebuild alone.
    host->reaction = [this] {
        if (journal.back() == "host:rebuild") bus->TriggerEvent(Events::RESET_OBJECTS);
    };
    bus->StartListening(Events::RESET_OBJECTS, this, [this] { journal.push_back("object:reset"); });
    MakeListener("other");
    bus->TriggerEvent(Events::REBUILD_LEVEL);
    bus->TriggerEvent(Events::SETUP_OBJECTS);
    // The nested reset finishes before "other" hears the rebuild, and the setup waits until both
    // are done.
    EXPECT_EQ(journal, (std::vector<std::string>{"host:rebuild", "object:reset", "other:rebuild", "host:setup",
                                                 "other:setup"}));
}

TEST_F(Bus, TwoFloatAndEnumeratedChannelsCarryTheirOwnListeners) {
    float time = 0, force = 0;
    int updates = 0;
    EventManager::ListenFloat2(Events::BOOST, this, [&](float a, float b) { time = a, force = b; });
    EventManager::Listen(EnumedEvents::InventoryUpdate, this, [&] { ++updates; });
    EventManager::Trigger(Events::BOOST, 1.5f, 2.0f);
    EventManager::Trigger(Events::BOOST);  // the argument-less table has no "Boost"
    EventManager::Trigger(EnumedEvents::InventoryUpdate);
    EXPECT_EQ(time, 1.5f);
    EXPECT_EQ(force, 2.0f);
    EXPECT_EQ(updates, 1);
    EventManager::UnlistenFloat2(Events::BOOST, this);
    EventManager::Trigger(Events::BOOST, 9.0f, 9.0f);
    EXPECT_EQ(time, 1.5f);
}

TEST_F(Bus, StopListeningAfterTheBusIsGoneDoesNothing) {
    MakeListener("a");
    EventManager::SetInstance(nullptr);
    engine.DestroyImmediate(bus->sceneObject());
    // The listener is torn down here after the bus it subscribed to has been destroyed.
    EXPECT_NO_FATAL_FAILURE(engine.DestroyImmediate(*engine.FindObject("a")));
}

}  // namespace
}  // namespace Vantoro::Core
