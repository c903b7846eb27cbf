/*
 * Finds one vehicle's row in a tab-separated catalogue and turns its cells into typed values. Load
 * goes through the file line by line and converts cells only after the first one has matched the
 * ID, so a malformed row of another vehicle does not stop it. The conversion helpers receive a
 * text with file, line and column, which begins the message of the exception they throw.
 */
#include "CatalogueRow.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

// Levels outside 1..10 are clamped. With Min 100 and Max 190, level 4 gives 100 + 90 / 9 * 3 =
// 130.
float CatalogueRange::At(int level) const {
    if (level >= 10) return Max;
    if (level <= 1) return Min;
    return Min + (Max - Min) / 9.0f * static_cast<float>(level - 1);
}

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        cells.push_back(cell);
    }
    // getline yields no cell after a final tab, so the empty last cell is added here to keep the
    // cell count right.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

float Number(const std::string& text, const std::string& where) {
    std::istringstream in(text);
    // The classic locale keeps the decimal point a point, whatever the global locale is.
    in.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(in >> value)) throw std::runtime_error(where + ": not a number: \"" + text + "\"");
    return value;
}

CatalogueRange Range(const std::string& text, const std::string& where) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) throw std::runtime_error(where + ": a parameter needs \"min,max\"");
    return {Number(text.substr(0, comma), where), Number(text.substr(comma + 1), where)};
}

}  // namespace

std::optional<CatalogueRow> CatalogueRow::Load(const std::string& file, const std::string& id) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A file with CRLF line ends would otherwise leave the carriage return in the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> c = SplitTabs(line);
        if (c.empty() || c[0] != id) continue;
        const std::string where = file + ":" + std::to_string(lineNumber);
        // The highest cell read below is c[21], hence 22.
        if (c.size() < 22) throw std::runtime_error(where + ": the row has too few cells");
        CatalogueRow row;
        row.Id = c[0];
        row.WeightClass = c[2];
        row.EngineLimitRPM = Number(c[6], where + " (engine limit RPM)");
        row.UseTurbo = c[7] == "True" || c[7] == "true" || c[7] == "TRUE";
        row.TurboGainMultiplier = Number(c[8], where + " (turbo gain)");
        row.TurboLagSec = Number(c[9], where + " (turbo lag)");
        const int gears = static_cast<int>(Number(c[10], where + " (gear count)"));
        // Gear cells are 12 to 19. A ninth gear would read cell 20, the engine's range.
        if (gears < 1 || gears > 8) throw std::runtime_error(where + ": gear count must be 1..8");
        row.FinalGearRatio = Number(c[11], where + " (final drive)");
        for (int g = 0; g < gears; ++g) {
            row.Gears.push_back(Range(c[12 + static_cast<size_t>(g)], where + " (gear " + std::to_string(g + 1) + ")"));
        }
        row.EnginePowerKw = Range(c[20], where + " (engine)");
        row.Tire = Range(c[21], where + " (tire)");
        return row;
    }
    return std::nullopt;
}
