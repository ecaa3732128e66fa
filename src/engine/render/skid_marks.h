#pragma once
// Tyre marks on the ground. Each AddSkidMark call lays one section; a call close to the previous
// section on the same ground, soon after it, continues that strip, otherwise a new strip starts.
// Sections are kept relative to their ground, so marks ride along on moving platforms. Each
// section's opacity is its intensity, fading to nothing over `fadeTime` seconds; the oldest
// sections make way when `maxSections` are in use.
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Transform;
class SceneObject;

struct SkidSection {
    Ref<SceneObject> ground;   // null: the section is in world space
    Vec3 localPoint{0.0f};
    Vec3 localNormal{0.0f, 1.0f, 0.0f};
    Vec3 localSide{1.0f, 0.0f, 0.0f};
    float intensity = 1.0f;
    double timeAdded = 0.0;
    bool continuesPrevious = false;
};

class SkidMarks : public RenderComponent {
public:
    SkidMarks();
    std::string_view TypeName() const override { return "SkidMarks"; }
    static void DeclareFields(FieldList<SkidMarks>& f);

    float markWidth = 0.18f;
    float fadeTime = 12.0f;
    float maxGap = 0.6f;          // metres between sections of one strip
    float maxPause = 0.25f;       // seconds between sections of one strip
    float groundOffset = 0.02f;   // lift off the ground against z-fighting
    int maxSections = 2048;
    Vec4 markColor{0.12f, 0.11f, 0.10f, 1.0f};

    // Lays a section at `point` on `ground` (may be null), across `direction`. An intensity of 0 or
    // less lays nothing and ends the current strip.
    void AddSkidMark(Transform* ground, Vec3 point, Vec3 normal, Vec3 direction, float intensity);
    void ClearMarks();

    const std::vector<SkidSection>& sections() const { return sections_; }
    // Opacity of a section now: intensity times what is left of its fade, 0 when it is gone.
    float OpacityOf(const SkidSection& section) const;
    // How many sections are still showing.
    std::size_t visibleSectionCount() const;

    Bounds WorldBounds() const override;
    void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    double Now() const;
    Vec3 WorldPoint(const SkidSection& s) const;
    Vec3 WorldDirection(const SkidSection& s, Vec3 local) const;
    bool Continues(Transform* ground, Vec3 worldPoint) const;

    std::vector<SkidSection> sections_;
    bool stripOpen_ = false;
    Mesh mesh_;
};

}  // namespace Vantoro::Engine
