/*
 * Maps shape names to readers that turn template fields into mesh recipes. ReadShape finds the
 * reader, the reader fills a definition struct from ShapeFields, and Recipe binds that struct to
 * its build function for later. Reading also extends the fields' cache key, so a parameter that
 * affects the mesh has to be read through ShapeFields. A new shape needs a reader and an entry in
 * Readers.
 */
#include "engine/procedural/shape_table.h"

#include <map>

#include "engine/procedural/arc.h"
#include "engine/procedural/bevel_box.h"
#include "engine/procedural/lathe.h"
#include "engine/procedural/ramp.h"
#include "engine/procedural/rock.h"
#include "engine/procedural/scenery.h"
#include "engine/procedural/sweep.h"
#include "engine/procedural/tube.h"

namespace Vantoro::Engine::Procedural {
namespace {

using Reader = std::function<MeshRecipe(ShapeFields&)>;

// The definition is captured by value, so the recipe stays usable after the reader's local struct
// is gone. Def is deduced from both arguments, which ties each builder to the struct it takes.
template <typename Def>
MeshRecipe Recipe(std::shared_ptr<Mesh> (*build)(const Def&), Def def) {
    return [build, def] { return build(def); };
}

// Anything but "x" or "z", a misspelling included, means Y, while the key keeps the text as given.
Axis ReadAxis(ShapeFields& f, const std::string& fallback) {
    const std::string axis = f.String("axis", fallback);
    return axis == "x" ? Axis::X : axis == "z" ? Axis::Z : Axis::Y;
}

// The fresh struct supplies the fallbacks, so defaults are kept in one place. The readers below do
// the same for their single numbers and flags.
MeshRecipe ReadBevelBox(ShapeFields& f) {
    BevelBoxDef d;
    d.size = f.Vector3("size", d.size);
    d.bevel = f.Float("bevel", d.bevel);
    d.bevelSegments = f.Int("bevelSegments", d.bevelSegments);
    return Recipe(&BevelBox, d);
}

// Values are stored as read and clamped later in Wedge. Lengths 0 and 0.0005 therefore get
// different keys, though both build at 0.001.
MeshRecipe ReadWedge(ShapeFields& f) {
    WedgeDef d;
    d.length = f.Float("length", d.length);
    d.height = f.Float("height", d.height);
    d.depth = f.Float("depth", d.depth);
    d.bevel = f.Float("bevel", d.bevel);
    return Recipe(&Wedge, d);
}

MeshRecipe ReadKicker(ShapeFields& f) {
    KickerDef d;
    d.radius = f.Float("radius", d.radius);
    // The template's name for this is plain "sweep". Kicker limits it to 1 to 90 degrees when the
    // recipe runs.
    d.sweepDegrees = f.Float("sweep", d.sweepDegrees);
    d.width = f.Float("width", d.width);
    d.thickness = f.Float("thickness", d.thickness);
    d.segments = f.Int("segments", d.segments);
    return Recipe(&Kicker, d);
}

MeshRecipe ReadArc(ShapeFields& f) {
    ArcDef d;
    if (f.Has("radius")) {  // the riding surface's radius, the thickness going inwards
        d.outerRadius = f.Float("radius", d.outerRadius);
        // The fallback thickness is worked out after outerRadius was read, so giving a radius
        // alone leaves innerRadius at its default, apart from rounding.
        d.innerRadius = d.outerRadius - f.Float("thickness", d.outerRadius - d.innerRadius);
    } else {
        // These names differ from those in the other branch, so the two ways of describing an arc
        // cannot give the same key.
        d.innerRadius = f.Float("innerRadius", d.innerRadius);
        d.outerRadius = f.Float("outerRadius", d.outerRadius);
    }
    d.startDegrees = f.Float("start", d.startDegrees);
    d.sweepDegrees = f.Float("sweep", d.sweepDegrees);
    d.depth = f.Float("depth", d.depth);
    d.segments = f.Int("segments", d.segments);
    return Recipe(&Arc, d);
}

MeshRecipe ReadTube(ShapeFields& f) {
    TubeDef d;
    // There is no default path: absent or malformed input gives an empty list, and a recipe is
    // still returned.
    d.points = f.Points3("points");
    d.radius = f.Float("radius", d.radius);
    d.sides = f.Int("sides", d.sides);
    d.capped = f.Bool("capped", d.capped);
    d.closedLoop = f.Bool("loop", d.closedLoop);
    return Recipe(&Tube, d);
}

MeshRecipe ReadDisc(ShapeFields& f) {
    DiscDef d;
    d.radius = f.Float("radius", d.radius);
    d.width = f.Float("width", d.width);
    d.holeRadius = f.Float("holeRadius", d.holeRadius);
    d.grooveDepth = f.Float("grooveDepth", d.grooveDepth);
    d.sides = f.Int("sides", d.sides);
    return Recipe(&Disc, d);
}

MeshRecipe ReadWheel(ShapeFields& f) {
    WheelDef d;
    d.radius = f.Float("radius", d.radius);
    d.tyreRadius = f.Float("tyreRadius", d.tyreRadius);
    d.segments = f.Int("segments", d.segments);
    d.tyreSides = f.Int("tyreSides", d.tyreSides);
    d.spokeCount = f.Int("spokeCount", d.spokeCount);
    d.spokeRadius = f.Float("spokeRadius", d.spokeRadius);
    d.hubRadius = f.Float("hubRadius", d.hubRadius);
    d.hubWidth = f.Float("hubWidth", d.hubWidth);
    return Recipe(&SpokedWheel, d);
}

MeshRecipe ReadRock(ShapeFields& f) {
    RockDef d;
    // Read as an int and converted modulo 2^32, so a seed of -1 becomes 4294967295.
    d.seed = static_cast<std::uint32_t>(f.Int("seed", static_cast<int>(d.seed)));
    d.radius = f.Float("radius", d.radius);
    d.roughness = f.Float("roughness", d.roughness);
    d.subdivisions = f.Int("subdivisions", d.subdivisions);
    return Recipe(&Rock, d);
}

MeshRecipe ReadPine(ShapeFields& f) {
    PineDef d;
    d.height = f.Float("height", d.height);
    d.radius = f.Float("radius", d.radius);
    d.tiers = f.Int("tiers", d.tiers);
    d.trunkRadius = f.Float("trunkRadius", d.trunkRadius);
    d.trunkHeight = f.Float("trunkHeight", d.trunkHeight);
    d.sides = f.Int("sides", d.sides);
    return Recipe(&Pine, d);
}

MeshRecipe ReadHill(ShapeFields& f) {
    HillDef d;
    d.radius = f.Float("radius", d.radius);
    d.height = f.Float("height", d.height);
    d.plateauRadius = f.Float("plateauRadius", d.plateauRadius);
    d.steps = f.Int("steps", d.steps);
    d.sides = f.Int("sides", d.sides);
    return Recipe(&Hill, d);
}

MeshRecipe ReadLathe(ShapeFields& f) {
    LatheDef d;
    // Pairs are a distance from the axis and a position along it, as in Pine and Hill.
    d.profile = f.Points2("profile");
    d.sides = f.Int("sides", d.sides);
    d.axis = ReadAxis(f, "y");
    return Recipe(&Lathe, d);
}

MeshRecipe ReadSweep(ShapeFields& f) {
    SweepDef d;
    d.section = f.Points2("section");
    d.closedLoop = f.Bool("loop", d.closedLoop);
    // The loop flag must be read before this, since it decides how the ends are mitred. The frames
    // are worked out during reading, even if the mesh turns out to be cached; the recipe only
    // sweeps them.
    d.path = MiteredFrames(f.Points3("points"), d.closedLoop, f.Vector3("up", VEC3_UP));
    d.capEnds = f.Bool("capped", d.capEnds);
    d.endBevel = f.Float("bevel", d.endBevel);
    return Recipe(&Sweep, d);
}

// A local static, filled on the first call, so it is ready even for a caller running during static
// initialisation.
const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers = {
        {"bevelBox", ReadBevelBox}, {"wedge", ReadWedge}, {"kicker", ReadKicker}, {"arc", ReadArc},
        {"tube", ReadTube},         {"disc", ReadDisc},   {"wheel", ReadWheel},   {"rock", ReadRock},
        {"pine", ReadPine},         {"hill", ReadHill},   {"lathe", ReadLathe},   {"sweep", ReadSweep},
    };
    return readers;
}

}  // namespace

// An empty recipe throws std::bad_function_call when called, so callers must test the result
// first. The shape name is not added to the fields' key here.
MeshRecipe ReadShape(const std::string& shape, ShapeFields& fields) {
    const auto found = Readers().find(shape);
    return found == Readers().end() ? MeshRecipe{} : found->second(fields);
}

// The map iterates in sorted order, so the names run from "arc" to "wheel" however the table is
// written.
std::vector<std::string> ShapeNames() {
    std::vector<std::string> names;
    for (const auto& [name, reader] : Readers()) names.push_back(name);
    return names;
}

}  // namespace Vantoro::Engine::Procedural
