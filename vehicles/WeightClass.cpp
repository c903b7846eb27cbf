/*
 * Compares the word with the three class names in turn and returns at the first match.
 */
#include "vehicles/WeightClass.h"

#include "core/CatalogueTable.h"

std::optional<WeightClass> ParseWeightClass(std::string_view name) {
    if (CatalogueTable::EqualsIgnoreCase(name, "LIGHT")) return WeightClass::LIGHT;
    if (CatalogueTable::EqualsIgnoreCase(name, "MIDDLE")) return WeightClass::MIDDLE;
    if (CatalogueTable::EqualsIgnoreCase(name, "HEAVY")) return WeightClass::HEAVY;
    // No default class is assumed, so callers must check for the empty result.
    return std::nullopt;
}
