// stage-layout-gen: writes the zombie layout templates of every stage and difficulty
// ("Prefabs/Stages/S_001_EASY.json" … and the tutorial's "S_000.json") from the one table
// designers edit and review, resources/Prefabs/Stages/zombie_layouts.tsv. Each row gives a
// layout's crowd (how many zombies a side, where along the track, how tough and how fast);
// this tool places them: evenly along the stretch with a fixed, repeatable jitter, in the
// cars' lanes (so a zombie not shot is run into), never on the centre line, turned to walk
// towards the start line.
//
//   stage-layout-gen <zombie_layouts.tsv> <output folder>

#include "core/CO.h"
#include "core/CatalogueTable.h"
#include "tools/common/CatalogueSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr float PLAYER_LANE_X = 14.0f;  // m, where the player's car runs
constexpr float ENEMY_LANE_X = 21.2f;   // m, where the opponent runs
constexpr float JITTER_OF_SPACING = 0.3f;  // a zombie strays up to this share of the gap from its slot

enum Column : std::size_t {
    LAYOUT, PER_SIDE, FIRST_Z, LAST_Z, HIT_POINTS, SPEED, WALKS, LANE_SPREAD, SIDES, ZOMBIE_TEMPLATE, COLUMN_COUNT
};

// A small repeatable hash, so the same table always gives the same layouts.
float Unit(const std::string& key) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000) * 2.0f - 1.0f;  // [-1, 1)
}

// Rounded to a step and written as the short decimal a reader expects (69.3, not 69.30000305).
double Round(float v, float step) {
    const double steps = std::round(static_cast<double>(v) / step);
    return std::round(steps * step * 1000.0) / 1000.0;
}
double Tidy(float v) { return Round(v, 0.01f); }

// Sane bounds of the table's numbers.
constexpr int PER_SIDE_MAX = 500;
constexpr float TRACK_Z_MAX = 10000.0f;     // m
constexpr float HIT_POINTS_MAX = 100000.0f;
constexpr float SPEED_MAX = 50.0f;          // m/s
constexpr float LANE_SPREAD_MAX = 10.0f;    // m

float FirstZ(const CatalogueRow& row) { return row.Float(FIRST_Z, 0.0f, TRACK_Z_MAX); }
float LastZ(const CatalogueRow& row) { return row.Float(LAST_Z, 0.0f, TRACK_Z_MAX); }
float HitPoints(const CatalogueRow& row) { return row.Float(HIT_POINTS, 0.0f, HIT_POINTS_MAX); }
float Speed(const CatalogueRow& row) { return row.Float(SPEED, 0.0f, SPEED_MAX); }

nlohmann::json Zombie(const CatalogueRow& row, bool playerSide, int index, int count) {
    const std::string layout = row.Text(LAYOUT);
    const float firstZ = FirstZ(row), lastZ = LastZ(row);
    const float gap = count > 1 ? (lastZ - firstZ) / static_cast<float>(count - 1) : 0.0f;
    const std::string key = layout + (playerSide ? "/P" : "/E") + std::to_string(index);
    // Jittered about its slot, but never outside the stretch the row gives.
    float z = firstZ + gap * static_cast<float>(index) + Unit(key + "z") * gap * JITTER_OF_SPACING;
    z = std::clamp(z, firstZ, lastZ);
    const float lane = playerSide ? PLAYER_LANE_X : ENEMY_LANE_X;
    float x = lane + Unit(key + "x") * row.Float(LANE_SPREAD, 0.0f, LANE_SPREAD_MAX);
    const double placedX = Round(x, 0.05f), placedZ = Round(z, 0.1f);
    const double centre = Tidy(CO::CENTER_LINE_OF_ROAD_POS_X);
    if (placedX == centre || (placedX < centre) != playerSide)
        row.Fail(LANE_SPREAD, "a zombie would stand on or across the centre line");
    char name[32];
    std::snprintf(name, sizeof name, "Zombie_%c%02d", playerSide ? 'P' : 'E', index + 1);
    return {
        {"template", "Prefabs/Zombies/" + row.Text(ZOMBIE_TEMPLATE)},
        {"name", name},
        {"position", {placedX, 0.0, placedZ}},
        {"rotation", {0.0, 180.0, 0.0}},
        {"components",
         {{{"type", "ZombieLook"}, {"maxHitPoints", Tidy(HitPoints(row))}, {"variant", index * 3 + (playerSide ? 0 : 1)}},
          {{"type", "ZombieController"},
           {"HP", Tidy(HitPoints(row))},
           {"speed", Tidy(Speed(row))},
           {"isMoveForwad", row.Bool(WALKS)}}}},
    };
}

nlohmann::json Layout(const CatalogueRow& row) {
    const int perSide = row.Int(PER_SIDE, 1, PER_SIDE_MAX);
    (void)row.Float(LANE_SPREAD, 0.0f, LANE_SPREAD_MAX);
    (void)row.Bool(WALKS);
    const float firstZ = FirstZ(row), lastZ = LastZ(row), hitPoints = HitPoints(row);
    (void)Speed(row);
    if (!(lastZ >= firstZ)) row.Report(LAST_Z, "the last zombie stands before the first");
    if (!(firstZ >= CO::ZOMBIE_TARGET_DISTANCE_MIN)) row.Report(FIRST_Z, "zombies this near the start are never targets");
    if (!(hitPoints > 0.0f)) row.Report(HIT_POINTS, "must be above 0");
    const std::string sides = row.Text(SIDES);
    if (sides != "BOTH" && sides != "PLAYER") row.Report(SIDES, "BOTH or PLAYER");
    // Every fault of the row is told before any zombie is placed from it.
    row.ThrowIfFaulty();
    nlohmann::json children = nlohmann::json::array();
    for (bool playerSide : {true, false}) {
        if (!playerSide && sides == "PLAYER") continue;
        for (int i = 0; i < perSide; ++i) children.push_back(Zombie(row, playerSide, i, perSide));
    }
    return {{"name", row.Text(LAYOUT)}, {"children", children}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: stage-layout-gen <zombie_layouts.tsv> <output folder>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path folder = argv[2];
    try {
        const CatalogueTable table(source.string(),
                                   content_tools::WithoutEditorNotes(content_tools::ReadSourceFile(source.string())),
                                   {"layout", "zombies a side", "first z", "last z", "hit points", "walking speed",
                                    "walks", "lane spread", "sides", "zombie template"});
        std::filesystem::create_directories(folder);
        std::set<std::string> written;
        table.ReadEveryRow([&](const CatalogueRow& row) {
            if (row.CellCount() < COLUMN_COUNT) row.Fail(row.CellCount(), "missing cell");
            const std::string name = row.Text(LAYOUT);
            if (!written.insert(name).second) row.Fail(LAYOUT, "layout " + name + " is given twice");
            const std::filesystem::path output = folder / (name + ".json");
            const std::filesystem::path temporary = output.string() + ".tmp";
            {
                std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                out << Layout(row).dump(1) << "\n";
                if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
            }
            std::filesystem::rename(temporary, output);
        });
        std::cout << "stage-layout-gen: " << written.size() << " layouts in " << folder.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "stage-layout-gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
