// The resource check: every broken file is reported in one run with where its fault lies,
// and good files are counted.
#include "app/ResourceCheck.h"

#include "engine/resources/Resources.h"
#include "core/MarroUtil.h"
#include "engine/scene/Template.h"
#include "support/CatalogueFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Points the resources at a folder of the test's own for as long as it lives.
class ResourceRoot {
public:
    // Remembers the root in use before switching. The template cache is cleared as well, or a
    // template loaded under the old root could answer for a path of the same name under the new
    // one.
    explicit ResourceRoot(const std::filesystem::path& root) : previous(engine::Resources::Root()) {
        engine::Resources::SetRoot(root);
        engine::Template::ClearCache();
    }
    // Each test declares its ResourceRoot after its TempDir, so this runs first and the resources
    // no longer point at the folder when the TempDir goes.
    ~ResourceRoot() {
        engine::Resources::SetRoot(previous);
        engine::Template::ClearCache();
    }

private:
    std::filesystem::path previous;
};

// Creates missing parent folders, so a test can name a nested path directly. The stream is a
// temporary that closes at the end of its statement, so the text is on disk before the check reads
// it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The one reported problem that mentions the file, or "" when none does.
std::string ProblemOf(const ResourceCheck& check, const std::string& file) {
    // Matches by substring and stops at the first hit, so a file with several problems shows just
    // its earliest; a test that needs a number has to count over Errors itself.
    for (const std::string& e : check.Errors())
        if (e.find(file) != std::string::npos) return e;
    return "";
}

}  // namespace

// Seven files, five of them broken: one good template and one good scene must be counted, and four
// templates and one scene reported, without an early fault stopping the run.
TEST(ResourceCheck, ReportsEveryBrokenTemplateAndSceneWithItsPlace) {
    testing_support::TempDir dir("resource-check");
    Write(dir / "Prefabs/UI/Good.json", R"({ "name": "Good", "children": [ { "name": "Child" } ] })");
    Write(dir / "Prefabs/UI/BadField.json",
          "{\n  \"name\": \"Panel\",\n  \"children\": [\n    {\n      \"name\": \"Ball\",\n"
          "      \"components\": [ { \"type\": \"SphereCollider\",\n        \"radius\": \"big\" } ]\n    }\n  ]\n}\n");
    // The node's name written after its components, and the name recurring as values before it.
    Write(dir / "Prefabs/UI/NameLast.json",
          "{\n  \"name\": \"Panel\",\n  \"children\": [\n    { \"tag\": \"Ball\" },\n    {\n"
          "      \"components\": [ { \"type\": \"SphereCollider\",\n        \"radius\": \"big\" } ],\n"
          "      \"name\": \"Ball\"\n    }\n  ]\n}\n");
    Write(dir / "Prefabs/Syntax.json", "{\n  \"name\": \"Oops\",\n  \"layer\": ,\n}\n");
    // Valid JSON whose fault is the reference: no Prefabs/Gone is written in this folder.
    Write(dir / "Prefabs/Nested.json", R"({ "name": "Outer", "children": [ { "template": "Prefabs/Gone" } ] })");
    Write(dir / "Scenes/Menu.json", "{ \"objects\": [\n  { \"name\": \"Menu\",\n    \"components\": [ { \"type\": \"NoSuchWidget\" } ] } ] }\n");
    // A scene without objects counts as good.
    Write(dir / "Scenes/Empty.json", R"({ "objects": [] })");
    ResourceRoot root(dir.Path());

    ResourceCheck check;
    check.CheckTemplates();
    check.CheckScenes();

    EXPECT_FALSE(check.Passed());
    EXPECT_EQ(check.Errors().size(), 5u);
    EXPECT_EQ(check.Templates(), 1);
    EXPECT_EQ(check.Scenes(), 1);
    struct Case {
        const char* file;
        std::vector<const char*> mentions;
    };
    // All fragments of a case must occur in the one message ProblemOf returns for that file, so
    // the place and the reason are reported together.
    const Case cases[] = {
        {"Prefabs/UI/BadField.json", {"line 7", "Panel/Ball", "SphereCollider", "\"radius\""}},
        {"Prefabs/UI/NameLast.json", {"line 7", "Panel/Ball", "\"radius\""}},
        {"Prefabs/Syntax.json", {"line 3", "not valid JSON"}},
        {"Prefabs/Nested.json", {"Prefabs/Gone", "missing"}},
        {"Scenes/Menu.json", {"line 3", "NoSuchWidget", "unknown component type"}},
    };
    for (const Case& c : cases) {
        const std::string problem = ProblemOf(check, c.file);
        ASSERT_FALSE(problem.empty()) << c.file << " was not reported";
        for (const char* m : c.mentions) EXPECT_NE(problem.find(m), std::string::npos) << problem << " lacks " << m;
    }
    EXPECT_NE(check.Summary().find("5 resource problems"), std::string::npos);
}

TEST(ResourceCheck, AResourceRootMadeOfSymbolicLinksIsReadThroughItsLinks) {
    // A root whose files and folders are links into another tree, as a build that links the
    // sources in rather than copying them makes.
    testing_support::TempDir dir("resource-check");
    Write(dir / "sources/Top.json", R"({ "name": "Top" })");
    Write(dir / "sources/UI/Good.json", R"({ "name": "Good" })");
    Write(dir / "sources/Scenes/Menu.json", R"({ "objects": [ { "name": "Menu" } ] })");
    // Prefabs is a real folder because it has to hold both a linked file and a linked folder;
    // creating it also makes root, where the Scenes link goes.
    std::filesystem::create_directories(dir / "root/Prefabs");
    std::filesystem::create_symlink(dir / "sources/Top.json", dir / "root/Prefabs/Top.json");
    std::filesystem::create_directory_symlink(dir / "sources/UI", dir / "root/Prefabs/UI");
    std::filesystem::create_directory_symlink(dir / "sources/Scenes", dir / "root/Scenes");
    ResourceRoot root(dir / "root");

    ResourceCheck check;
    check.CheckTemplates();
    check.CheckScenes();

    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(check.Passed()) << check.Errors().front();
    // One template is behind a file link and one behind a folder link. A recursive directory walk
    // does not enter linked folders unless told to, and would then find 1 instead of 2.
    EXPECT_EQ(check.Templates(), 2);
    EXPECT_EQ(check.Scenes(), 1);
}

TEST(ResourceCheck, MissingCataloguesAndLanguageFilesAreEachReported) {
    testing_support::TempDir dir("resource-check");
    ResourceRoot root(dir.Path());

    ResourceCheck check;
    // The root is an empty folder, so each catalogue and language file looked for below is absent;
    // one missing file must not keep the others from being reported.
    check.RunAll();

    EXPECT_EQ(check.Catalogues(), 0);
    EXPECT_EQ(check.LanguageFiles(), 0);
    for (const char* resource : {"Texts/Vehicles/vehicle_p", "Texts/Vehicles/vehicle_e", "Texts/Stages/stage_list",
                                 "Texts/Credits/credits", "Texts/Languages/en"}) {
        EXPECT_FALSE(ProblemOf(check, resource).empty()) << resource << " was not reported";
    }
}

TEST(ResourceCheck, CataloguesAndTemplatesTheGameCannotStartWithFailWithTheirPlace) {
    testing_support::TempDir dir("resource-check");
    // Catalogues are stored encoded in .txt files, while the problems expected below name a .tsv
    // path and count lines in the plain text.
    const auto writeCatalogue = [&](const std::string& resource, const std::string& plain) {
        Write(dir / (resource + ".txt"), MarroUtil::AES128_Encode(plain));
    };
    // A player car whose engine power is 1e20 kW, an opponent list and an empty stage list.
    std::string car = testing_support::VehicleRow("Vehicle_FamilyCar", 5);
    // Only the 70 is changed; the 160 is part of the search text to pin the right cells. The row
    // must contain "70,160", since replace throws when find comes back with npos.
    car.replace(car.find("70,160"), 6, "1e20,160");
    writeCatalogue("Texts/Vehicles/vehicle_p", "\n" + car);
    writeCatalogue("Texts/Vehicles/vehicle_e", testing_support::VehicleRow("Enemy_Sedan", 5));
    // The opponent list has to pass, so the templates for its car and a bullet are supplied.
    Write(dir / "Prefabs/Vehicles/Enemy_Sedan.json", R"({"name": "Car"})");
    Write(dir / "Prefabs/Effects/Weapons/Bullet/Bullet_Small.json", R"({"name": "Bullet"})");
    // Only blank lines, so the file is present and decodes but holds no stage.
    writeCatalogue("Texts/Stages/stage_list", "\n\n");
    std::string credit = "Development";
    // One name and 14 tabbed cells make a row of 15.
    for (int cell = 1; cell < 15; ++cell) credit += "\tTeam";
    writeCatalogue("Texts/Credits/credits", credit + "\n");
    // 2,000 levels deep, and a fan-out asking for 8^10 objects.
    std::string deep = R"({"name": "Top")";
    // Each round opens one array and one object, and the loop after it closes them in reverse. The
    // JSON is therefore well formed, and the depth limit of 64 is what must refuse it.
    for (int i = 0; i < 2000; ++i) deep += R"(, "children": [{"name": "L")";
    for (int i = 0; i < 2000; ++i) deep += "}]";
    Write(dir / "Prefabs/Deep.json", deep + "}");
    // Each file refers eight times to the next level, so tiny files expand enormously. F6 comes to
    // 1 + 8 + 64 + 512 + 4,096 = 4,681 objects, under the limit of 10,000, while F5 already comes
    // to 37,449.
    for (int level = 0; level < 10; ++level) {
        std::string children;
        for (int i = 0; i < 8; ++i) {
            children += std::string(i ? ", " : "") + R"({"template": "Prefabs/Fan/F)" + std::to_string(level + 1) + "\"}";
        }
        Write(dir / ("Prefabs/Fan/F" + std::to_string(level) + ".json"), R"({"name": "F", "children": [)" + children + "]}");
    }
    Write(dir / "Prefabs/Fan/F10.json", R"({"name": "Leaf"})");
    ResourceRoot root(dir.Path());

    ResourceCheck check;
    check.CheckCatalogues();
    check.CheckTemplates();

    EXPECT_FALSE(check.Passed());
    EXPECT_EQ(check.Catalogues(), 2) << "the opponents and the credits are sound";
    const std::pair<const char*, const char*> cases[] = {
        {"resources/Texts/Vehicles/vehicle_p.tsv:2:", R"(column "engine power": "1e20" is out of range)"},
        {"resources/Texts/Stages/stage_list.tsv", "no stage: the game cannot start without one"},
        {"Prefabs/Deep.json", "deeper than 64 levels"},
        {"Prefabs/Fan/F0.json", "more than 10000 objects"},
    };
    for (const auto& [file, says] : cases) {
        const std::string problem = ProblemOf(check, file);
        EXPECT_NE(problem.find(says), std::string::npos) << file << ": " << problem;
    }
}

TEST(ResourceCheck, ShippedCataloguesReferringToWhatIsNotShippedAreReported) {
    testing_support::TempDir dir("resource-check");
    const auto writeCatalogue = [&](const std::string& resource, const std::string& plain) {
        Write(dir / (resource + ".txt"), MarroUtil::AES128_Encode(plain));
    };
    writeCatalogue("Texts/Vehicles/vehicle_e", testing_support::VehicleRow("Enemy_Hatchback", 5));
    std::string stage = testing_support::StageRow("S_001");
    // The 15 is the length of "Enemy_Hatchback". Only S_001 gets the unknown opponent; S_002 keeps
    // the valid one.
    stage.replace(stage.find("Enemy_Hatchback"), 15, "Enemy_Nobody");
    writeCatalogue("Texts/Stages/stage_list", stage + testing_support::StageRow("S_002"));
    Write(dir / "Prefabs/Vehicles/Enemy_Hatchback.json", R"({"name": "Car"})");
    Write(dir / "Prefabs/Effects/Weapons/Bullet/Bullet_Small.json", R"({"name": "Bullet"})");
    ResourceRoot root(dir.Path());

    ResourceCheck check;
    // The player cars and credits are absent here too, so the test looks for particular messages
    // and checks no total.
    check.CheckCatalogues();

    EXPECT_FALSE(ProblemOf(check, R"(stage_list.tsv:1: column "opponent": "Enemy_Nobody" is no opponent)").empty());
    std::size_t fieldProblems = 0;
    // Counted by hand because ProblemOf would show only the first; each match adds 1.
    for (const std::string& e : check.Errors())
        fieldProblems += e.find(R"(column "field": "Field_Suburb" has no scenery template)") != std::string::npos;
    EXPECT_EQ(fieldProblems, 2u) << "both stages' field is missing";
    EXPECT_FALSE(ProblemOf(check, "stage S_002 has no zombie layout Prefabs/Stages/S_002_EXPERT").empty());
    // The opponent list itself must stay without problems, although a stage refers to a name it
    // lacks.
    EXPECT_TRUE(ProblemOf(check, "vehicle_e.tsv").empty()) << ProblemOf(check, "vehicle_e.tsv");
}
