/*
 * Walks the levels in a record's packs and challenges and overwrites unusable floats in place,
 * adding up a count as it goes so that a single warning covers the whole record.
 */
#include "save/save_record_repair.h"

#include <cmath>

#include "engine/platform/log.h"

namespace Vantoro::Save {
namespace {

// Returns 1 when the value was replaced and 0 when it was left alone, so callers can sum the
// results: NaN gives 1, 12.5 gives 0.
int Repair(float& value) {
    if (std::isfinite(value)) return 0;
    value = 0.0f;
    return 1;
}

int RepairLevels(std::vector<SaveLevelDataVO>& levels) {
    int replaced = 0;
    for (SaveLevelDataVO& level : levels) {
        replaced += Repair(level.bestTime);
        if (!level.objectives) continue;
        for (SaveObjectiveDataVO& objective : *level.objectives) replaced += Repair(objective.reward);
    }
    return replaced;
}

}  // namespace

int SaveRecordRepair::ReplaceNonFiniteNumbers(SaveGameDataVO& data, const char* operation) {
    int replaced = 0;
    if (data.packs)
        for (SaveGameDataVO::Pack& pack : *data.packs) replaced += RepairLevels(pack);
    if (data.challenges) replaced += RepairLevels(*data.challenges);
    if (replaced > 0)
        Engine::Log::Warning(operation, "{} time(s) or reward(s) were not finite numbers; stored as 0 (never finished)",
                             replaced);
    return replaced;
}

}  // namespace Vantoro::Save
