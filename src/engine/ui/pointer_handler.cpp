/*
 * Finds which components receive a pointer event and delivers it to them. A lookup climbs the
 * hierarchy to the nearest object with a live taker, and Send then calls the matching handler on
 * that object's takers. Both go through AsLiveHandler, so finding and delivering agree on what
 * counts as a taker.
 */
#include "engine/ui/pointer_handler.h"

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {
namespace {

// PointerHandler is not a Component, so this casts sideways across the object's bases and gives
// null for components that handle no pointer events.
PointerHandler* AsLiveHandler(Component& component, PointerEvent kind) {
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    return handler && component.IsActiveAndEnabled() && handler->Takes(kind) ? handler : nullptr;
}

}  // namespace

bool PointerHandler::ObjectTakes(const SceneObject& object, PointerEvent kind) {
    for (auto& component : object.components())
        if (AsLiveHandler(*component, kind)) return true;
    return false;
}

SceneObject* PointerHandler::FindTaker(SceneObject* start, PointerEvent kind) {
    // The start object is tried before its ancestors, and a null start skips the loop and returns
    // null.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (ObjectTakes(t->sceneObject(), kind)) return &t->sceneObject();
    return nullptr;
}

bool PointerHandler::Send(SceneObject& object, PointerEvent kind, PointerEventData& data) {
    // A handler may add or remove components of its object; deliver to the ones there now.
    std::vector<Ref<Component>> takers;
    for (auto& component : object.components())
        if (AsLiveHandler(*component, kind)) takers.emplace_back(component.get());
    // Each taker is checked again just before its turn, because an earlier handler may have
    // removed it, disabled it or changed the kinds it takes.
    for (auto& ref : takers)
        if (Component* component = ref.get())
            if (auto* handler = AsLiveHandler(*component, kind)) handler->Deliver(kind, data);
    // Reports whether there were takers at the start, even if one was gone before its turn.
    return !takers.empty();
}

SceneObject* PointerHandler::SendToAncestors(SceneObject& from, PointerEvent kind, PointerEventData& data) {
    // Starting at the parent keeps a widget that passes an event on from receiving it again
    // itself.
    Transform* parent = from.transform().parent();
    SceneObject* taker = FindTaker(parent ? &parent->sceneObject() : nullptr, kind);
    if (taker) Send(*taker, kind, data);
    return taker;
}

void PointerHandler::Deliver(PointerEvent kind, PointerEventData& data) {
    switch (kind) {
        case PointerEvent::Enter: OnPointerEnter(data); break;
        case PointerEvent::Exit: OnPointerExit(data); break;
        case PointerEvent::Down: OnPointerDown(data); break;
        case PointerEvent::Up: OnPointerUp(data); break;
        case PointerEvent::Click: OnPointerClick(data); break;
        case PointerEvent::InitializePotentialDrag: OnInitializePotentialDrag(data); break;
        case PointerEvent::BeginDrag: OnBeginDrag(data); break;
        case PointerEvent::Drag: OnDrag(data); break;
        case PointerEvent::EndDrag: OnEndDrag(data); break;
        case PointerEvent::Drop: OnDrop(data); break;
        case PointerEvent::Scroll: OnScroll(data); break;
    }
}

}  // namespace Vantoro::Engine
