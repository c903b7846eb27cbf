// Catalogue tables: the input, as a catalogue source with editor notes, read by the game's
// reader of every catalogue (player and opponent cars, stages, credits). Promises: a fault is
// a listed fault, never a crash, and a catalogue that reads yields values whose garage bars,
// prices and intervals the game can compute.

#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <string>

#include "progression/CatalogueCheck.h"
#include "core/CatalogueTable.h"
#include "tools/common/CatalogueSource.h"
#include "vehicles/VehicleInfoListManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = content_tools::WithoutEditorNotes(fuzz::AsText(data, size));
    for (const std::string& resource : CatalogueCheck::ShippedCatalogues()) {
        for (const std::string& problem : CatalogueCheck::Problems(resource, text)) {
            fuzz::Expect(problem.rfind("resources/" + resource + ".tsv", 0) == 0, "every fault names its source file");
        }
    }
    try {
        VehicleInfoListManager cars("Texts/Vehicles/vehicle_p", text);
        for (VehicleInfo& car : cars.VehicleInfoList) {
            for (VehicleParameter* p : car.ParametersInSaveOrder()) {
                for (int level = 1; level <= 10; ++level) {
                    p->Level = level;
                    fuzz::Expect(std::isfinite(p->Value()), "a parameter's value is a number at every level");
                    (void)p->ProgressBarDisplayValue();
                    (void)p->ProgressBarWidth();
                    (void)p->GetNextPowerUpCost(car.BaseLevelUpPrice);
                }
            }
            fuzz::Expect(car.ParameterAttackSpeed.AttackIntervalSec() > 0, "the gun fires at a positive interval");
        }
    } catch (const CatalogueError&) {
    }
    return 0;
}
