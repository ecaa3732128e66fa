/*
 * Builds the bot's knobs for a level by laying values from a JSON side file over the defaults.
 * ForLevel finds and parses the file, applies the top-level keys and then the bike's own section
 * through the same ReadKnobs, so the section wins and keys it lacks keep the level's value. A
 * missing file gives the defaults silently, while a malformed one is logged first.
 */
#include "core/session/bot_knobs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace Vantoro::Core {
namespace {
// Leaves value untouched when the key is absent or not a finite number, so whatever the caller
// already had is the fallback. Numbers out of range are clamped without a message: a targetSpeed
// of 100 becomes 40.
void ReadKnob(const nlohmann::json& doc, const char* key, float& value, float low, float high,
              const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Engine::Log::Error("BotKnobs::ForLevel", "{}: '{}' is not a number", file, key);
        return;
    }
    value = std::clamp(it->get<float>(), low, high);
}

// Runs for the whole document and again for a bike's section, with the same ranges. Keys not
// listed here are ignored silently, so a misspelt knob just keeps its value.
void ReadKnobs(const nlohmann::json& doc, BotKnobs& knobs, const std::string& file) {
    ReadKnob(doc, "targetSpeed", knobs.targetSpeed, 1.0f, 40.0f, file);
    ReadKnob(doc, "aggression", knobs.aggression, 0.0f, 1.0f, file);
    ReadKnob(doc, "timeLimit", knobs.timeLimit, 5.0f, 3600.0f, file);
    ReadKnob(doc, "stepHeight", knobs.stepHeight, 0.05f, 3.0f, file);
    ReadKnob(doc, "dropDepth", knobs.dropDepth, 0.1f, 20.0f, file);
    ReadKnob(doc, "climbSpeed", knobs.climbSpeed, 0.5f, 40.0f, file);
    ReadKnob(doc, "liftPitch", knobs.liftPitch, 0.0f, 80.0f, file);
    ReadKnob(doc, "liftLead", knobs.liftLead, 0.0f, 3.0f, file);
    ReadKnob(doc, "hopHeight", knobs.hopHeight, 0.5f, 100.0f, file);
    ReadKnob(doc, "hopSpeed", knobs.hopSpeed, 0.5f, 40.0f, file);
    ReadKnob(doc, "hopPitch", knobs.hopPitch, 0.0f, 80.0f, file);
    ReadKnob(doc, "hopLead", knobs.hopLead, 0.0f, 3.0f, file);
    ReadKnob(doc, "bringOverRise", knobs.bringOverRise, 0.5f, 100.0f, file);
    ReadKnob(doc, "leanDeadBand", knobs.leanDeadBand, 1.0f, 60.0f, file);
    ReadKnob(doc, "liftDeadBand", knobs.liftDeadBand, 1.0f, 40.0f, file);
    ReadKnob(doc, "leanDamping", knobs.leanDamping, 0.0f, 1.0f, file);
    ReadKnob(doc, "airDeadBand", knobs.airDeadBand, 1.0f, 40.0f, file);
    ReadKnob(doc, "stallTime", knobs.stallTime, 0.2f, 30.0f, file);
    ReadKnob(doc, "backOffTime", knobs.backOffTime, 0.0f, 10.0f, file);
    ReadKnob(doc, "restartAfterCrash", knobs.restartAfterCrash, 0.0f, 30.0f, file);
    ReadKnob(doc, "fallRestart", knobs.fallRestart, 0.2f, 60.0f, file);
    ReadKnob(doc, "stuckRestart", knobs.stuckRestart, 0.5f, 120.0f, file);
}
}  // namespace

std::string BotKnobs::SideFileOf(const std::string& levelPath) {
    std::filesystem::path path(levelPath);
    // Replaces only the last extension: "Hill.v2.lvl" gives "Hill.v2.bot.json".
    path.replace_extension(".bot.json");
    return path.string();
}

BotKnobs BotKnobs::ForLevel(const std::string& levelPath, const std::string& bikeName) {
    BotKnobs knobs;
    const std::string file = SideFileOf(levelPath);
    std::ifstream in(file, std::ios::binary);
    if (!in) return knobs;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad syntax yields a discarded value, which fails the object test
    // below just as an array or a bare number does.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        Engine::Log::Error("BotKnobs::ForLevel", "{} is not a JSON object; the defaults are used", file);
        return knobs;
    }
    // Must come before the bike's section: a liftPitch of 30 here and 20 there ends at 20.
    ReadKnobs(doc, knobs, file);
    const auto bikes = doc.find("bikes");
    if (bikes == doc.end() || bikeName.empty()) return knobs;
    if (!bikes->is_object()) {
        Engine::Log::Error("BotKnobs::ForLevel", "{}: 'bikes' is not an object of bike names", file);
        return knobs;
    }
    // "--bike Bikes/BmxBike" names the template; its section is under the bike's own name.
    const std::string name = std::filesystem::path(bikeName).filename().string();
    // A bike without a section, or with one that is not an object, rides with the level-wide knobs
    // and nothing is logged.
    if (const auto bike = bikes->find(name); bike != bikes->end() && bike->is_object()) ReadKnobs(*bike, knobs, file);
    return knobs;
}

}  // namespace Vantoro::Core
