/*
 * Checks a catalogue by building the manager class that reads it from the given text, then turns
 * an exception or a missing record into lines to report. One table of readers drives both the list
 * of paths and the check, so an entry added there appears in both.
 */
#include "app/CatalogueCheck.h"

#include <exception>
#include <functional>

#include "core/CO.h"
#include "core/CatalogueTable.h"
#include "progression/StageInfoListManager.h"
#include "screens/Credits/CreditManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

// The two views own no text, so they must point at strings that live as long as the static table.
struct Reader {
    std::string_view resource;
    // Reads the text; the number of records the game gets from it.
    std::function<std::size_t(const std::string&, std::string_view)> read;
    // What is missing when the catalogue has no row at all; empty when none is needed.
    std::string_view emptyProblem;
};

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> READERS = {
        {CO::FILE_PATH_PLAYER_VEHICLE_LIST,
         [](const std::string& r, std::string_view text) { return VehicleInfoListManager(r, text).VehicleInfoList.size(); },
         "no player vehicle: the game cannot start without one"},
        {CO::FILE_PATH_ENEMY_VEHICLE_LIST,
         [](const std::string& r, std::string_view text) { return VehicleInfoListManager(r, text).VehicleInfoList.size(); },
         "no opponent vehicle: the game cannot start without one"},
        {CO::FILE_PATH_STAGE_LIST,
         [](const std::string& r, std::string_view text) { return StageInfoListManager(r, text).StageInfoList.size(); },
         "no stage: the game cannot start without one"},
        {CO::FILE_PATH_CREDIT,
         [](const std::string& r, std::string_view text) { return CreditManager(text, r).ListItem.size(); }, ""},
    };
    return READERS;
}

}  // namespace

const std::vector<std::string>& CatalogueCheck::ShippedCatalogues() {
    static const std::vector<std::string> PATHS = [] {
        std::vector<std::string> paths;
        for (const Reader& reader : Readers()) paths.emplace_back(reader.resource);
        return paths;
    }();
    return PATHS;
}

std::vector<std::string> CatalogueCheck::Problems(const std::string& resourcePath, std::string_view decodedText) {
    const std::string sourceFile = CatalogueError::SourceFileOf(resourcePath);
    for (const Reader& reader : Readers()) {
        if (reader.resource != resourcePath) continue;
        try {
            const std::size_t records = reader.read(resourcePath, decodedText);
            // A stage list without records yields its message, while an empty credit list passes
            // because its message is empty.
            if (records == 0 && !reader.emptyProblem.empty()) return {sourceFile + ": " + std::string(reader.emptyProblem)};
            return {};
        } catch (const CatalogueError& e) {
            return e.Lines();
        } catch (const std::exception& e) {
            return {sourceFile + ": " + e.what()};
        }
    }
    // A path that matches no reader is itself a problem, so a mistyped one does not pass as an
    // empty result.
    return {sourceFile + ": not a catalogue the game reads"};
}
