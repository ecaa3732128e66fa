/*
 * Sends simulated pointer drags through a UiHarness and checks which events reach the widgets and
 * in what order. PaletteScene builds a drag source and a drop area and, through Record, writes
 * their events to one shared journal, so a single comparison covers both what fired and the
 * sequence. The last test uses no journal: it forwards a button's drag to the scroll view around
 * it and reads how far the content moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/scroll_view.h"
#include "support/ui_harness.h"

namespace Vantoro::Engine {
namespace {
using Testing::UiHarness;
using Journal = std::vector<std::string>;

// The name is copied into the listener but the journal is held by reference, so the journal must
// stay alive while the trigger can still fire.
void Record(PointerTrigger& trigger, PointerEvent kind, const std::string& name, Journal& journal) {
    trigger.On(kind).AddListener([&journal, name](PointerEventData&) { journal.push_back(name); });
}

// A palette button that can be dragged and a drop area over the level.
struct PaletteScene {
    explicit PaletteScene(UiHarness& ui) {
        source = &ui.AddWidget<PointerTrigger>("Source", {100, 500}, {100, 100});
        area = &ui.AddWidget<PointerTrigger>("DropArea", {0, 0}, {1280, 400});
        Record(*source, PointerEvent::InitializePotentialDrag, "potential", journal);
        Record(*source, PointerEvent::BeginDrag, "begin", journal);
        Record(*source, PointerEvent::EndDrag, "end", journal);
        Record(*area, PointerEvent::Drop, "drop", journal);
        // The listeners hold the addresses of this scene and its journal, so a scene must not be
        // copied or moved once built.
        source->On(PointerEvent::Drag).AddListener([this](PointerEventData& d) { lastDrag = d.position; });
    }
    PointerTrigger* source = nullptr;
    PointerTrigger* area = nullptr;
    Journal journal;
    Vec2 lastDrag{0.0f};
};

TEST(DragAndDrop, ADragFromTheSourceEndsWithADropOnTheArea) {
    UiHarness ui;
    PaletteScene scene(ui);
    ui.Drag({150, 550}, {600, 200});
    EXPECT_EQ(scene.journal, (Journal{"potential", "begin", "drop", "end"}));
    EXPECT_EQ(scene.lastDrag, Vec2(600, 200));
}

TEST(DragAndDrop, NoDropOutsideTheAreaOrWhenTheAreaTakesNoPointer) {
    UiHarness ui;
    PaletteScene scene(ui);
    // The release at y 650 lies beyond the area's edge at y 400; the second drag ends inside the
    // area, so there the raycast switch alone prevents the drop.
    ui.Drag({150, 550}, {600, 650});
    scene.area->GetComponent<Image>()->SetRaycastTarget(false);
    ui.Drag({150, 550}, {600, 200});
    EXPECT_EQ(scene.journal, (Journal{"potential", "begin", "end", "potential", "begin", "end"}));
}

TEST(DragAndDrop, ASmallMovementIsNotADrag) {
    UiHarness ui;
    PaletteScene scene(ui);
    // The pointer moves by (5, 3), under 6 units, which is too short to begin a drag.
    ui.Drag({150, 550}, {155, 553});
    EXPECT_EQ(scene.journal, (Journal{"potential"}));
}

TEST(DragAndDrop, TheDraggedIconDoesNotHideTheDropArea) {
    UiHarness ui;
    PaletteScene scene(ui);
    // An icon that follows the finger, as a palette makes it, sitting right under the pointer.
    Image& icon = ui.AddWidget("Icon", {550, 150}, {100, 100});
    // The icon spans x 550 to 650 and y 150 to 250, so it covers the release point (600, 200) and
    // would take the drop if it blocked the pointer.
    icon.sceneObject().AddComponent<CanvasGroup>()->SetBlocksPointer(false);
    ui.Drag({150, 550}, {600, 200});
    EXPECT_EQ(scene.journal, (Journal{"potential", "begin", "drop", "end"}));
}

TEST(DragAndDrop, AWidgetCanHandTheDragOnToTheScrollViewAroundIt) {
    UiHarness ui;
    auto& view = ui.AddWidget<ScrollView>("Row", {0, 0}, {300, 100});
    RectTransform& content = ui.AddRect("Content", view.transform(), {0, 0}, {0, 1}, {0, 0}, {900, 0}, {0, 0.5f});
    view.SetContent(&content);
    view.SetAxes(true, false);
    // Without inertia the content rests where the drag leaves it, so its position can be checked
    // exactly.
    view.SetInertia(false);
    auto& button = ui.AddWidget<PointerTrigger>("Button", {0, 0}, {100, 100}, &content.transform());
    // Sideways drags go to the row; the button keeps none for itself.
    for (PointerEvent kind : {PointerEvent::InitializePotentialDrag, PointerEvent::BeginDrag, PointerEvent::Drag,
                              PointerEvent::EndDrag})
        button.On(kind).AddListener([&button, kind](PointerEventData& d) {
            // The search starts above the button, so the event does not come back to this same
            // listener.
            PointerHandler::SendToAncestors(button.sceneObject(), kind, d);
        });
    ui.Drag({80, 50}, {20, 50});
    // The pointer goes from x 80 to 20, which is -60, well within the 900 - 300 = 600 units the
    // content can scroll.
    EXPECT_NEAR(content.anchoredPosition().x, -60.0f, 1e-3f);
}

}  // namespace
}  // namespace Vantoro::Engine
