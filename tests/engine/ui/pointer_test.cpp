/*
 * Checks how pointer input finds its widget and what buttons make of it. The routing tests ask the
 * event system directly with Raycast or IsPointerOverUi, while the click and hold tests send
 * presses, moves and releases through the UiHarness and count the button's callbacks. The hold
 * tests look for one pointer-up per pointer-down, including when the pointer is lost or the button
 * is hidden. The last tests look at the interface as game code sees it, from inside a click
 * handler and from a component's Update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_trigger.h"
#include "support/ui_harness.h"

namespace Vantoro::Engine {
namespace {
using Testing::UiHarness;

// Counts the clicks of one button. The listener holds the address of this object, so it must not
// be copied or moved and must stay alive while the button can be clicked.
struct Clicks {
    explicit Clicks(Button& button) {
        button.onClick().AddListener([this] { ++count; });
    }
    int count = 0;
};

TEST(PointerRouting, TheTopMostWidgetUnderThePointerTakesIt) {
    UiHarness ui;
    // The back button covers 100 to 400 on both axes and the front one 200 to 300, so (250, 250)
    // hits both and (150, 150) hits the back one alone.
    auto& back = ui.AddWidget<Button>("Back", {100, 100}, {300, 300});
    auto& front = ui.AddWidget<Button>("Front", {200, 200}, {100, 100});
    Clicks backClicks(back), frontClicks(front);

    ui.Click({250, 250});  // where both overlap: the later sibling is drawn on top
    ui.Click({150, 150});  // only the back one
    EXPECT_EQ(frontClicks.count, 1);
    EXPECT_EQ(backClicks.count, 1);
    EXPECT_EQ(ui.events.Raycast({250, 250}), &front.sceneObject());
    // A point that no widget covers gives null.
    EXPECT_EQ(ui.events.Raycast({50, 50}), nullptr);
}

TEST(PointerRouting, ChildrenCoverTheirParentsAndLabelsLetThePressThrough) {
    UiHarness ui;
    auto& button = ui.AddWidget<Button>("Button", {100, 100}, {200, 80});
    Clicks clicks(button);
    // As a child, the icon is placed from the button's corner, so it covers 110 to 150 on both
    // axes and includes (120, 120).
    Image& icon = ui.AddWidget("Icon", {10, 10}, {40, 40}, &button.transform());
    ui.Click({120, 120});  // on the icon: the press goes up to the button
    EXPECT_EQ(ui.events.Raycast({120, 120}), &icon.sceneObject());
    // The raycast reports the icon itself, yet the click is counted on the button: the hit object
    // and the object that handles the press can differ.
    EXPECT_EQ(clicks.count, 1);
}

TEST(PointerRouting, HigherSortingOrderCanvasesAreOnTop) {
    UiHarness ui;
    auto& lower = ui.AddWidget<Button>("Lower", {0, 0}, {400, 400});
    SceneObject& popupRoot = ui.engine.CreateObject("Popup");
    auto* popupCanvas = popupRoot.AddComponent<Canvas>();
    popupCanvas->SetSortingOrder(10);
    auto& upper = ui.AddWidget<Button>("Upper", {0, 0}, {400, 400}, &popupRoot.transform());
    // A canvas made earlier but sorted higher still wins over one made later.
    ui.canvas->SetSortingOrder(0);
    ui.engine.Tick(Testing::FRAME);
    EXPECT_EQ(ui.events.Raycast({10, 10}), &upper.sceneObject());
    // At -1 the popup falls below the main canvas at 0. No frame runs before the next raycast, so
    // the new order must take effect straight away.
    popupCanvas->SetSortingOrder(-1);
    EXPECT_EQ(ui.events.Raycast({10, 10}), &lower.sceneObject());
}

TEST(PointerRouting, GroupsAndSwitchesThatLetThePointerPass) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the set-up lambdas capture nothing; one that
        // needs a capture would not convert.
        void (*setUp)(UiHarness&, Image& front);
        bool frontTakesIt;
    };
    // The alpha of 0 stands apart from the other switches: an invisible image still takes the
    // pointer, whereas a non-blocking group, an inactive object or a disabled graphic lets it
    // through.
    const std::vector<Case> cases = {
        {"plain", [](UiHarness&, Image&) {}, true},
        {"not a pointer target", [](UiHarness&, Image& f) { f.SetRaycastTarget(false); }, false},
        {"group that does not block", [](UiHarness&, Image& f) { f.sceneObject().AddComponent<CanvasGroup>()->SetBlocksPointer(false); }, false},
        {"transparent but blocking", [](UiHarness&, Image& f) { f.SetAlpha(0.0f); }, true},
        {"inactive", [](UiHarness&, Image& f) { f.sceneObject().SetActive(false); }, false},
        {"disabled graphic", [](UiHarness&, Image& f) { f.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        UiHarness ui;
        Image& back = ui.AddWidget("Back", {0, 0}, {200, 200});
        // The front image covers the back one exactly, so a pointer that passes through the front
        // must land on the back.
        Image& front = ui.AddWidget("Front", {0, 0}, {200, 200});
        c.setUp(ui, front);
        SceneObject* expected = c.frontTakesIt ? &front.sceneObject() : &back.sceneObject();
        EXPECT_EQ(ui.events.Raycast({50, 50}), expected) << c.name;
    }
}

TEST(PointerRouting, TheCanvasInputSwitchTurnsTheWholeInterfaceOff) {
    UiHarness ui;
    ui.AddWidget("Panel", {0, 0}, {200, 200});
    // The panel is found before the switch is turned, so the later false can be put down to the
    // switch.
    EXPECT_TRUE(ui.events.IsPointerOverUi({10, 10}));
    ui.canvas->SetPointerEnabled(false);
    EXPECT_FALSE(ui.events.IsPointerOverUi({10, 10}));
}

TEST(Clicks, NeedPressAndReleaseOnTheSameButton) {
    UiHarness ui;
    auto& a = ui.AddWidget<Button>("A", {0, 0}, {100, 100});
    auto& b = ui.AddWidget<Button>("B", {200, 0}, {100, 100});
    Clicks aClicks(a), bClicks(b);
    ui.Drag({50, 50}, {250, 50});  // pressed on A, released on B
    EXPECT_EQ(aClicks.count, 0);
    EXPECT_EQ(bClicks.count, 0);
    ui.Press({50, 50});
    ui.MoveTo({55, 52});  // a small wobble within the button is still a click
    ui.Release({55, 52});
    // A count of exactly one also shows that the earlier drag off this button left no click
    // behind.
    EXPECT_EQ(aClicks.count, 1);
}

TEST(Clicks, DisabledButtonsAndNonInteractableGroupsDoNothing) {
    UiHarness ui;
    auto& button = ui.AddWidget<Button>("Button", {0, 0}, {100, 100});
    Clicks clicks(button);
    button.SetInteractable(false);
    ui.Click({50, 50});
    EXPECT_EQ(button.state(), Selectable::State::Disabled);
    // The button is made interactable again so that the group alone stands in the way of the
    // second click. The count at the end covers both attempts.
    button.SetInteractable(true);
    button.sceneObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    ui.Click({50, 50});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_TRUE(ui.events.IsPointerOverUi({50, 50})) << "a disabled button still hides the level under it";
}

TEST(Clicks, APressedButtonLooksPressedOnlyWhileThePointerIsOnIt) {
    UiHarness ui;
    auto& button = ui.AddWidget<Button>("Button", {0, 0}, {100, 100});
    ui.Press({50, 50});
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    ui.MoveTo({300, 300});
    // The button looks Normal once the pointer leaves, although the press is still held; coming
    // back shows Pressed again without a new press.
    EXPECT_EQ(button.state(), Selectable::State::Normal);
    ui.MoveTo({60, 60});
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    ui.Release({60, 60});
    EXPECT_EQ(button.state(), Selectable::State::Normal);
}

TEST(HeldButtons, EachFingerPressesAndReleasesItsOwnButton) {
    UiHarness ui;
    auto& gas = ui.AddWidget<Button>("Gas", {1100, 20}, {150, 150});
    auto& lean = ui.AddWidget<Button>("Lean", {20, 20}, {150, 150});
    std::vector<std::string> journal;
    gas.onPointerDown().AddListener([&] { journal.push_back("gas down"); });
    gas.onPointerUp().AddListener([&] { journal.push_back("gas up"); });
    lean.onPointerDown().AddListener([&] { journal.push_back("lean down"); });
    lean.onPointerUp().AddListener([&] { journal.push_back("lean up"); });

    // Both fingers are down at the same time, each on its own button, so the hold has to be
    // tracked by finger id and not by a single pointer.
    ui.FingerDown(1, {1150, 80});
    ui.FingerDown(2, {80, 80});
    EXPECT_TRUE(gas.isHeld() && lean.isHeld());
    ui.FingerUp(1, {1150, 80});
    // Lifting finger 1 must end the hold on gas and leave the one on lean alone.
    EXPECT_FALSE(gas.isHeld());
    EXPECT_TRUE(lean.isHeld());
    ui.FingerUp(2, {600, 400});  // slid off before lifting: still a release
    // The last entry shows that the up event goes to the button that took the press, even though
    // (600, 400) is far outside it.
    EXPECT_EQ(journal, (std::vector<std::string>{"gas down", "lean down", "gas up", "lean up"}));
}

TEST(HeldButtons, LosingThePointerWithoutAReleaseStillLetsGo) {
    UiHarness ui;
    auto& gas = ui.AddWidget<Button>("Gas", {0, 0}, {100, 100});
    int ups = 0;
    gas.onPointerUp().AddListener([&] { ++ups; });
    ui.Press({50, 50});
    // All input is dropped here without a release being sent at a position, so the button must let
    // go when the frame is processed.
    ui.engine.input().ReleaseAll();
    ui.engine.Tick(Testing::FRAME);
    // The second frame checks that the release is not reported again; the count must stay at 1.
    ui.engine.Tick(Testing::FRAME);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(gas.isHeld());
}

TEST(HeldButtons, HidingOrDisablingAHeldButtonLetsGo) {
    // The release can no longer reach a hidden button, so the hold ends when it goes: a drive
    // button must never stay pressed.
    struct Case {
        const char* name;
        std::function<void(Button&)> hide;
        std::function<void(Button&)> show;
    };
    const Case cases[] = {
        {"object deactivated", [](Button& b) { b.sceneObject().SetActive(false); },
         [](Button& b) { b.sceneObject().SetActive(true); }},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, [](Button& b) { b.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness ui;
        auto& gas = ui.AddWidget<Button>("Gas", {0, 0}, {100, 100});
        int downs = 0, ups = 0;
        gas.onPointerDown().AddListener([&] { ++downs; });
        gas.onPointerUp().AddListener([&] { ++ups; });
        ui.Press({50, 50});
        ASSERT_TRUE(gas.isHeld());
        // No tick follows the hiding, so the up event must be sent from within the call that hides
        // the button.
        c.hide(gas);
        EXPECT_EQ(ups, 1);
        EXPECT_FALSE(gas.isHeld());
        // The button is back under the pointer before the real release arrives. That release must
        // not raise a second up event, since the hold has already ended.
        c.show(gas);
        ui.Release({50, 50});
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups, 1) << "one press, one release";
    }
}

TEST(PointerOverUi, AWidgetDestroyedByItsClickHandlerIsGoneFromThePointerAtOnce) {
    struct Case {
        const char* name;
        bool destroyCanvas;
    };
    for (const Case& c : {Case{"own widget", false}, Case{"whole canvas", true}}) {
        SCOPED_TRACE(c.name);
        UiHarness ui;
        auto& button = ui.AddWidget<Button>("Close", {0, 0}, {100, 100});
        // Both results start at the opposite of what is expected, so the test also fails if the
        // click handler does not run.
        bool overAfterClick = true;
        SceneObject* hitAfterClick = &button.sceneObject();
        button.onClick().AddListener([&] {
            // The destroyed object, or its canvas, is the one whose handler is running at this
            // moment.
            ui.engine.Destroy(c.destroyCanvas ? ui.canvas->sceneObject() : button.sceneObject());
            // Game code asking in the same frame (the object is only freed at its end).
            overAfterClick = ui.events.IsPointerOverUi(Vec2(50, 50));
            hitAfterClick = ui.events.Raycast(Vec2(50, 50));
        });
        ui.Click({50, 50});
        EXPECT_FALSE(overAfterClick);
        EXPECT_EQ(hitAfterClick, nullptr);
    }
}

TEST(PointerOverUi, APressOnTheInterfaceIsTakenFromTheLevel) {
    UiHarness ui;
    ui.AddWidget<Button>("Button", {0, 0}, {100, 100});
    // Takes one sample per frame from Update, the way a level script would see the pointer. Taken
    // is true in the frame of a press on the interface, while owned lasts from that press through
    // the frame of its release.
    struct Probe : Component {
        EventSystem* events = nullptr;
        std::vector<bool> takenEachFrame, ownedEachFrame;
        void Update() override {
            takenEachFrame.push_back(events->PointerTakenThisFrame());
            // The harness's Press, MoveTo and Release act as the mouse, so ownership is looked up
            // under the mouse's touch id.
            ownedEachFrame.push_back(events->IsPressOwnedByUi(Input::MOUSE_TOUCH_ID));
        }
    };
    auto* probe = ui.engine.CreateObject("Level").AddComponent<Probe>();
    probe->events = &ui.events;
    ui.engine.Tick(Testing::FRAME);
    // The samples of the warm-up frame are thrown away so that the first entry belongs to the
    // first press.
    probe->takenEachFrame.clear();
    probe->ownedEachFrame.clear();

    ui.Press({50, 50});      // on the button
    ui.MoveTo({500, 500});   // dragged out onto the level: still the interface's
    ui.Release({500, 500});
    ui.Press({500, 500});    // a press on the level
    ui.Release({500, 500});
    // The five calls above give five samples, one for each. The press on the button is taken in
    // the first frame and owned for three, up to its release over the level; the press at (500,
    // 500) misses the interface, so both lists end in false, false.
    EXPECT_EQ(probe->takenEachFrame, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(probe->ownedEachFrame, (std::vector<bool>{true, true, true, false, false}));
}

}  // namespace
}  // namespace Vantoro::Engine
