/*
 * Builds a notice as a tree of widgets: a shade over the parent's area, a card in it, and on the
 * card a title, an empty body and an OK button. The helpers create one child or one text each. The
 * caller gets pointers to the parent and the body, fills in the text afterwards and decides in its
 * callback how the notice goes away, as nothing here closes it.
 */
#include "save/notice_panel.h"

#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vantoro::Save {
namespace {

using Engine::RectTransform;
using Engine::Vec2;
using Engine::Vec4;

constexpr Vec4 SHADE{0.08f, 0.05f, 0.03f, 0.55f};
constexpr Vec4 CARD{0.99f, 0.94f, 0.85f, 1.0f};
constexpr Vec4 INK{0.29f, 0.18f, 0.10f, 1.0f};
constexpr Vec4 BUTTON{0.90f, 0.50f, 0.20f, 1.0f};
constexpr Vec4 BUTTON_TEXT{1.0f, 0.98f, 0.94f, 1.0f};
constexpr Vec2 CARD_SIZE{720.0f, 420.0f};
constexpr Vec2 BUTTON_SIZE{220.0f, 76.0f};
constexpr float MARGIN = 36.0f;

RectTransform& Child(Engine::Engine& engine, Engine::SceneObject& parent, const char* name) {
    return RectTransform::Ensure(engine.CreateChild(name, parent.transform()));
}

// Both anchors sit in the parent's middle, so the offset counts from there and the size stays
// fixed whatever the size of the parent.
RectTransform& Centered(Engine::Engine& engine, Engine::SceneObject& parent, const char* name, Vec2 size, Vec2 at) {
    RectTransform& rect = Child(engine, parent, name);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

Engine::Text& Label(RectTransform& rect, const std::string& text, float size, Vec4 color, Engine::TextAlignH align) {
    auto* label = rect.sceneObject().AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align, Engine::TextAlignV::Top);
    // Callers pass text of unknown length, such as the reason for a failed save, so long lines
    // have to break within the label's width.
    label->SetWrap(true);
    return *label;
}

}  // namespace

NoticePanel::Parts NoticePanel::Build(Engine::Engine& engine, Engine::SceneObject& parent, const std::string& title,
                                      std::function<void()> onOk) {
    RectTransform::Ensure(parent);
    auto* canvas = parent.GetComponent<Engine::Canvas>();
    // A canvas that is already there is reused, but its sorting order is overwritten either way.
    if (!canvas) canvas = parent.AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);

    RectTransform& shade = Child(engine, parent, "Shade");
    // Anchors in opposite corners with no extra size stretch the shade over the whole parent.
    shade.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    shade.SetSizeDelta({0.0f, 0.0f});
    // The shade takes the pointer, so nothing behind the notice reacts until it is dismissed.
    auto* shadeImage = shade.sceneObject().AddComponent<Engine::Image>();
    shadeImage->SetColor(SHADE);
    shadeImage->SetRaycastTarget(true);

    RectTransform& card = Centered(engine, shade.sceneObject(), "Card", CARD_SIZE, {0.0f, 0.0f});
    auto* cardImage = card.sceneObject().AddComponent<Engine::Image>();
    cardImage->SetColor(CARD);
    cardImage->SetCornerRadius(28.0f);

    // The card's width less a margin on both sides: 720 - 2 * 36 = 648.
    const Vec2 textWidth{CARD_SIZE.x - 2.0f * MARGIN, 0.0f};
    // The title is 56 high and placed by its centre, at 210 - 36 - 28 = 146, which leaves its top
    // edge one margin below the card's.
    RectTransform& heading = Centered(engine, card.sceneObject(), "Title", textWidth + Vec2{0.0f, 56.0f},
                                      {0.0f, CARD_SIZE.y / 2.0f - MARGIN - 28.0f});
    Label(heading, title, 40.0f, INK, Engine::TextAlignH::Center);

    RectTransform& bodyRect = Centered(engine, card.sceneObject(), "Body", textWidth + Vec2{0.0f, 200.0f}, {0.0f, 10.0f});
    Engine::Text& body = Label(bodyRect, "", 26.0f, INK, Engine::TextAlignH::Left);

    // The same sum from the bottom edge: -210 + 36 + 38 = -136, so the button ends at -174, one
    // margin above the edge.
    RectTransform& okRect = Centered(engine, card.sceneObject(), "OK", BUTTON_SIZE,
                                     {0.0f, -CARD_SIZE.y / 2.0f + MARGIN + BUTTON_SIZE.y / 2.0f});
    auto* okImage = okRect.sceneObject().AddComponent<Engine::Image>();
    okImage->SetColor(BUTTON);
    okImage->SetCornerRadius(20.0f);
    auto* ok = okRect.sceneObject().AddComponent<Engine::Button>();
    ok->SetTargetGraphic(okImage);
    // The callback is moved into the button, so onOk must not be used after this.
    ok->onClick().AddListener(std::move(onOk));
    RectTransform& okText = Centered(engine, okRect.sceneObject(), "Label", BUTTON_SIZE - Vec2{0.0f, 20.0f}, {0.0f, -4.0f});
    Label(okText, "OK", 34.0f, BUTTON_TEXT, Engine::TextAlignH::Center);
    return {&parent, &body};
}

}  // namespace Vantoro::Save
