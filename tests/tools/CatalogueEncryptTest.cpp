// The build's catalogue step: a source with faults fails it, naming every fault where an
// editor finds it; a sound one is encrypted and reads back through the game.
#include "core/CatalogueTable.h"
#include "core/MarroUtil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs the tool in `folder` when one is given, with `extra` arguments after the three.
ToolRun Encrypt(const std::string& source, const std::string& output, const std::string& resource,
                const std::string& folder = "", const std::string& extra = "") {
    const std::string command = (folder.empty() ? "" : "cd '" + folder + "' && ") +
                                std::string(DEADSHIFT_CATALOGUE_TOOL) + " '" + source + "' '" + output + "' '" +
                                resource + "' " + extra + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string text;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// A file that cannot be opened gives an empty string, which the test's check for a leading "#"
// then catches.
std::string ShippedSource(const std::string& resource) {
    std::ifstream in(std::string(DEADSHIFT_SOURCE_DIR) + "/resources/" + resource + ".tsv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source with the cell at `column` (from 0) of its `line`th line (from 1) replaced.
std::string WithCell(const std::string& source, int line, std::size_t column, const std::string& cell) {
    std::vector<std::string> lines = CatalogueTable::Split(source, '\n');
    std::vector<std::string> cells = CatalogueTable::Split(lines.at(static_cast<std::size_t>(line - 1)), '\t');
    cells.at(column) = cell;
    std::string joined;
    for (std::size_t i = 0; i < cells.size(); ++i) joined += (i ? "\t" : "") + cells[i];
    lines[static_cast<std::size_t>(line - 1)] = joined;
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

TEST(CatalogueEncrypt, BrokenPricesFailTheBuildWithEveryFaultWhereTheEditorSeesIt) {
    testing_support::TempDir dir("catalogue");
    const std::string resource = "Texts/Vehicles/vehicle_p";
    const std::string shipped = ShippedSource(resource);
    ASSERT_EQ(shipped.substr(0, 1), "#") << "the shipped file opens with editor notes";
    // The first car is on line 8, after seven note lines; the second car's price breaks too.
    std::string broken = WithCell(shipped, 8, 4, "zero");
    broken = WithCell(broken, 9, 4, "1e20");
    std::ofstream(dir / "vehicle_p.tsv", std::ios::binary) << broken;

    const ToolRun run = Encrypt((dir / "vehicle_p.tsv").string(), (dir / "out.txt").string(), resource);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(R"(resources/Texts/Vehicles/vehicle_p.tsv:8: column "price": "zero" is not a whole number)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(R"(resources/Texts/Vehicles/vehicle_p.tsv:9: column "price": "1e20" is out of range)"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt")) << "nothing written for a broken catalogue";

    std::ofstream(dir / "vehicle_p.tsv", std::ios::binary | std::ios::trunc) << shipped;
    const ToolRun good = Encrypt((dir / "vehicle_p.tsv").string(), (dir / "out.txt").string(), resource);
    ASSERT_EQ(good.exitCode, 0) << good.output;
    std::ifstream written(dir / "out.txt", std::ios::binary);
    const std::string encoded((std::istreambuf_iterator<char>(written)), {});
    const auto decoded = MarroUtil::AES128_Decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(CatalogueTable(resource, decoded.Value()).Rows().front().LineNumber(), 8)
        << "note lines are kept as blank lines, so the game counts lines as the editor does";

    // An output named without a folder is written in the current folder.
    const ToolRun here = Encrypt("vehicle_p.tsv", "here.txt", resource, dir.Path().string());
    ASSERT_EQ(here.exitCode, 0) << here.output;
    std::ifstream writtenHere(dir / "here.txt", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(writtenHere)), {}), encoded);
}

TEST(CatalogueEncrypt, RowsReferringToWhatDoesNotExistFailTheBuild) {
    // A sky, an opponent and a field that do not exist, and IDs that the cloud backup could
    // not carry: each would end a race, or every later backup, long after the build.
    testing_support::TempDir dir("catalogue");
    const std::string stages = "Texts/Stages/stage_list", vehicles = "Texts/Vehicles/vehicle_p";
    const std::string shippedStages = ShippedSource(stages);
    const std::vector<std::string> lines = CatalogueTable::Split(shippedStages, '\n');
    const int first = static_cast<int>(std::find_if(lines.begin(), lines.end(),
                                                    [](const std::string& l) { return l.rfind("S_001", 0) == 0; }) -
                                       lines.begin()) + 1;
    std::string broken = WithCell(shippedStages, first, 2, "PURPLE");
    broken = WithCell(broken, first + 1, 3, "Enemy_Nobody");
    broken = WithCell(broken, first + 2, 1, "Field_Nowhere");
    broken = WithCell(broken, first + 3, 0, "S:004");
    std::ofstream(dir / "stage_list.tsv", std::ios::binary) << broken;
    const std::string sources = "--resources '" + std::string(DEADSHIFT_SOURCE_DIR) + "/resources'";

    const ToolRun run = Encrypt((dir / "stage_list.tsv").string(), (dir / "out.txt").string(), stages, "", sources);
    EXPECT_NE(run.exitCode, 0);
    const std::string file = "resources/Texts/Stages/stage_list.tsv:";
    for (const std::string& fault : {
             file + std::to_string(first) + R"(: column "sky": "PURPLE" is no sky (SUNSET, NIGHT or RAIN))",
             file + std::to_string(first + 1) + R"(: column "opponent": "Enemy_Nobody" is no opponent of Texts/Vehicles/vehicle_e)",
             file + std::to_string(first + 2) +
                 R"(: column "field": "Field_Nowhere" has no scenery template Prefabs/Stages/Field_Nowhere)",
             file + std::to_string(first + 3) + R"(: column "id": "S:004" holds ":")",
         }) {
        EXPECT_NE(run.output.find(fault), std::string::npos) << fault << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("4 faults"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));

    // A car ID holding the separator, and a car whose template and bullet do not exist.
    std::string cars = WithCell(ShippedSource(vehicles), 8, 0, "Vehicle:HotHatch");
    cars = WithCell(cars, 9, 24, "Bullet_Nowhere");
    std::ofstream(dir / "vehicle_p.tsv", std::ios::binary) << cars;
    const ToolRun carRun = Encrypt((dir / "vehicle_p.tsv").string(), (dir / "out.txt").string(), vehicles, "", sources);
    EXPECT_NE(carRun.exitCode, 0);
    for (const char* fault : {R"(vehicle_p.tsv:8: column "id": "Vehicle:HotHatch" holds ":")",
                              R"(vehicle_p.tsv:8: column "id": "Vehicle:HotHatch" has no template Prefabs/Vehicles/Vehicle:HotHatch)",
                              R"(vehicle_p.tsv:9: column "bullet template": "Bullet_Nowhere" has no template)"}) {
        EXPECT_NE(carRun.output.find(fault), std::string::npos) << fault << "\n" << carRun.output;
    }

    // The shipped sources refer only to what exists.
    std::ofstream(dir / "stage_list.tsv", std::ios::binary | std::ios::trunc) << shippedStages;
    const ToolRun good = Encrypt((dir / "stage_list.tsv").string(), (dir / "out.txt").string(), stages, "", sources);
    EXPECT_EQ(good.exitCode, 0) << good.output;
}

}  // namespace
