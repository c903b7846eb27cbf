/*
 * Runs the game's own parser over a catalogue's text and turns what it throws into a list of
 * lines. One table pairs each resource path with its reader; ShippedCatalogues lists the table's
 * paths and Problems looks a path up in it. ReferenceProblems is a separate pass over the vehicle
 * and stage lists that asks the caller's two functions whether the rows and templates they refer
 * to exist. It catches nothing itself, so it is meant for text that Problems accepts, and RowIDs
 * keeps to that order for the opponent list.
 */
#include "progression/CatalogueCheck.h"

#include <exception>
#include <functional>
#include <set>

#include "core/CO.h"
#include "core/CatalogueTable.h"
#include "progression/StageInfoListManager.h"
#include "progression/CreditManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

// The resource and the message are views that own no text, so they must point at constants that
// outlive the static table.
struct Reader {
    std::string_view resource;
    // Reads the text; the number of records the game gets from it.
    std::function<std::size_t(const std::string&, std::string_view)> read;
    // What is missing when the catalogue has no row at all; empty when none is needed.
    std::string_view emptyProblem;
};

const std::vector<Reader>& Readers() {
    // Built on the first call, so it does not depend on the order in which other files' statics
    // are set up. Each reader makes a temporary manager whose constructor does the parsing, and
    // keeps only the record count. A new catalogue needs an entry here, or Problems rejects its
    // path.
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
    // The lambda runs once and copies the views into owned strings, in table order; later calls
    // return the same vector.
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
            // Looked at only after the read succeeded, so a broken catalogue reports its faulty
            // rows and not that it is empty.
            if (records == 0 && !reader.emptyProblem.empty()) return {sourceFile + ": " + std::string(reader.emptyProblem)};
            return {};
        } catch (const CatalogueError& e) {
            // Handlers are tried in order, so this one must stay ahead of the general one, which
            // would reduce the list of faults to a single what() line.
            return e.Lines();
        } catch (const std::exception& e) {
            // Other exceptions know no row or column, so the line names just the source file.
            return {sourceFile + ": " + e.what()};
        }
    }
    // Reached when no entry matched: a matching entry returns from each branch above.
    return {sourceFile + ": not a catalogue the game reads"};
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The IDs of a catalogue's rows, or nothing when it cannot be read or has faults of its own.
std::optional<std::set<std::string>> RowIDs(const std::string& resource, const CatalogueReferences& references) {
    const std::optional<std::string> text = references.catalogueText(resource);
    // Checking first means the table below is built from text the game's reader has accepted. A
    // list with no opponent counts as a problem too, so it gives nullopt and not an empty set.
    if (!text || !CatalogueCheck::Problems(resource, *text).empty()) return std::nullopt;
    std::set<std::string> ids;
    const CatalogueTable table(resource, *text);
    for (const CatalogueRow& row : table.Rows()) ids.insert(row.Text(0));
    return ids;
}

}  // namespace

std::vector<std::string> CatalogueCheck::ReferenceProblems(const std::string& resourcePath, std::string_view decodedText,
                                                           const CatalogueReferences& references) {
    const std::string sourceFile = CatalogueError::SourceFileOf(resourcePath);
    const bool vehicles = resourcePath == CO::FILE_PATH_PLAYER_VEHICLE_LIST || resourcePath == CO::FILE_PATH_ENEMY_VEHICLE_LIST;
    const bool stages = resourcePath == CO::FILE_PATH_STAGE_LIST;
    // Other catalogues hold no references to check. An unknown path also ends here with no fault,
    // because Problems reports it.
    if (!vehicles && !stages) return {};
    const CatalogueColumnNames& names = vehicles ? VehicleInfo::ColumnNames() : StageInfo::ColumnNames();
    std::vector<std::string> problems;
    auto report = [&](const CatalogueRow& row, std::size_t column, const std::string& problem) {
        // Columns are counted from 0 in the code and from 1 in the message: index 3 is shown as
        // column 4, while the name is still looked up at 3.
        problems.push_back(CatalogueFault{row.LineNumber(), static_cast<int>(column) + 1, names.at(column), problem}
                               .Describe(sourceFile));
    };
    std::optional<std::set<std::string>> opponents;
    if (stages) {
        const std::string opponentList(CO::FILE_PATH_ENEMY_VEHICLE_LIST);
        // Read once, ahead of the row loop. If that fails, the single fault below stands for it
        // and the opponent test is skipped for each stage, instead of blaming every row.
        opponents = RowIDs(opponentList, references);
        if (!opponents)
            problems.push_back(sourceFile + ": the opponents of " + opponentList + " cannot be read to check the stages' opponents");
    }
    const CatalogueTable table(resourcePath, decodedText);
    for (const CatalogueRow& row : table.Rows()) {
        if (vehicles && row.CellCount() > CO::CSV_INDEX_VEHICLE_INFO_ID) {
            const std::string& id = row.Text(CO::CSV_INDEX_VEHICLE_INFO_ID);
            const std::string path = std::string(CO::DIR_PATH_VEHICLE_TEMPLATE) + id;
            // An empty ID is passed over here, since its path would be the bare template
            // directory.
            if (!id.empty() && !references.templateExists(path))
                report(row, CO::CSV_INDEX_VEHICLE_INFO_ID, Quoted(id) + " has no template " + path);
        }
        if (vehicles && row.CellCount() > CO::CSV_INDEX_VEHICLE_INFO_BULLET_TEMPLATE_NAME) {
            const std::string& bullet = row.Text(CO::CSV_INDEX_VEHICLE_INFO_BULLET_TEMPLATE_NAME);
            const std::string path = std::string(CO::DIR_PATH_BULLET_TEMPLATE) + bullet;
            if (!references.templateExists(path))
                report(row, CO::CSV_INDEX_VEHICLE_INFO_BULLET_TEMPLATE_NAME, Quoted(bullet) + " has no template " + path);
        }
        // The field column comes before the opponent column, so a row long enough for the opponent
        // holds both cells.
        if (stages && row.CellCount() > CO::CSV_INDEX_STAGE_LIST_VEHICLE_ID) {
            const std::string& field = row.Text(CO::CSV_INDEX_STAGE_LIST_FIELD_ID);
            const std::string path = std::string(CO::DIR_PATH_STAGE_TEMPLATE) + field;
            if (field.empty() || !references.templateExists(path))
                report(row, CO::CSV_INDEX_STAGE_LIST_FIELD_ID, Quoted(field) + " has no scenery template " + path);
            const std::string& opponent = row.Text(CO::CSV_INDEX_STAGE_LIST_VEHICLE_ID);
            if (opponents && !opponents->count(opponent))
                report(row, CO::CSV_INDEX_STAGE_LIST_VEHICLE_ID,
                       Quoted(opponent) + " is no opponent of " + std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST));
        }
    }
    return problems;
}
