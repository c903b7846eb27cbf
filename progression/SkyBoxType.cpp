/*
 * Turns a sky's name into its enum value by comparing whole words, so "RAINY" gives nothing
 * although "rain" matches.
 */
#include "progression/SkyBoxType.h"

#include "core/CatalogueTable.h"

std::optional<SkyBoxType> ParseSkyBoxType(std::string_view name) {
    if (CatalogueTable::EqualsIgnoreCase(name, "SUNSET")) return SkyBoxType::SUNSET;
    if (CatalogueTable::EqualsIgnoreCase(name, "NIGHT")) return SkyBoxType::NIGHT;
    if (CatalogueTable::EqualsIgnoreCase(name, "RAIN")) return SkyBoxType::RAIN;
    return std::nullopt;
}
