/*
 * Writes JSON templates and scene files into a temporary folder, loads them through the engine and
 * checks the objects that come out. Loading parses a file into a cached template, and
 * instantiating builds the tree, fills component fields through ReadFields and then runs Awake. A
 * missing file gives null, while a broken one throws a TemplateError and must leave the world
 * empty. The component registry, resource root and template cache are static state that the
 * fixture sets up before a test uses them.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Component;
using engine::GameObject;
using engine::TemplateError;
using engine::Vector3;

enum class Mode { Idle, Chase };

// A component with one field of each kind the reader knows.
struct Walker : Component {
    float speed = 1.0f;  // m/s
    int hitPoints = 10;
    std::string label;
    Vector3 offset;
    engine::Color tint;
    Mode mode = Mode::Idle;
    // Filled in by Awake so that a test can tell whether the children existed at that moment.
    GameObject* headAtAwake = nullptr;

    void ReadFields(engine::FieldReader& f) override {
        // Require fails when the key is absent, while the Read calls below leave the default in
        // place, so hitPoints stays 10 if the template omits it.
        f.Require("speed", speed);
        f.Read("hitPoints", hitPoints);
        f.Read("label", label);
        f.Read("offset", offset);
        f.Read("tint", tint);
        // Matches the text in the file against these names; other text, such as "Run", is an error
        // and does not fall back to Idle.
        f.ReadEnum("mode", mode, {{"Idle", Mode::Idle}, {"Chase", Mode::Chase}});
    }
    void Awake() override {
        // The path is relative to this object. It must also find an inactive Head, because the
        // test template switches it off.
        auto* head = GetTransform().Find("Body/Head");
        headAtAwake = head ? &head->GetGameObject() : nullptr;
    }
};

class TemplateTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The type name has to be known before a template that uses it is instantiated; "Walker"
        // is the string the JSON refers to.
        engine::ComponentRegistry::Register<Walker>("Walker");
        engine::Resources::SetRoot(dir.Path());
        // The cache is shared between tests, so a template of the same path from an earlier folder
        // would otherwise be returned in place of the new file.
        engine::Template::ClearCache();
        Write("Prefabs/Zombie.json", R"({
            "name": "Zombie", "tag": "Zombie", "layer": 8,
            "components": [{"type": "Walker", "speed": 2.5, "hitPoints": 3, "label": "slow",
                            "offset": [0, 1, 0], "tint": [1, 0, 0, 0.5], "mode": "Chase"}],
            "children": [{"name": "Body", "position": [0, 1, 0],
                          "children": [{"name": "Head", "active": false}]}]
        })");
    }
    // Undoes the static changes, so later tests do not look into a folder that is about to go
    // away.
    void TearDown() override {
        engine::Resources::SetRoot({});
        engine::Template::ClearCache();
    }
    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create missing folders, so the parent path is made first.
        std::filesystem::create_directories((dir / path).parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before it is loaded.
        std::ofstream(dir / path) << text;
    }

    testing_support::TempDir dir{"templates"};
};

TEST_F(TemplateTest, InstantiatesTheTreeAtAPoseWithFieldsSet) {
    // Template paths are given without the .json ending that the file has on disk.
    GameObject* zombie = world.Instantiate("Prefabs/Zombie", {17.0f, 0.0f, 300.0f});
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->Tag(), "Zombie");
    EXPECT_EQ(zombie->Layer(), 8);
    const auto* walker = zombie->GetComponent<Walker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FLOAT_EQ(walker->speed, 2.5f);
    EXPECT_EQ(walker->hitPoints, 3);
    EXPECT_EQ(walker->label, "slow");
    EXPECT_EQ(walker->offset, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(walker->tint, engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(walker->mode, Mode::Chase);
    ASSERT_NE(walker->headAtAwake, nullptr) << "Awake runs after the children exist";
    EXPECT_FALSE(walker->headAtAwake->ActiveSelf());
    // Body sits at local (0, 1, 0), so its world z is simply the 300 of the root's pose.
    EXPECT_NEAR(zombie->GetTransform().Find("Body")->Position().z, 300.0f, 1e-4f);

    // A second instance is independent of the first.
    GameObject* other = world.Instantiate("Prefabs/Zombie", {14.0f, 0.0f, 100.0f});
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->GetTransform().Find("Body"), zombie->GetTransform().Find("Body"));
}

TEST_F(TemplateTest, MissingTemplateIsReportedAsMissing) {
    // A missing file is a normal answer, reported as null; the exception is kept for files that
    // exist but cannot be used.
    EXPECT_EQ(engine::Template::Load("Prefabs/Stages/NoSuchPart"), nullptr);
    EXPECT_EQ(world.Instantiate("Prefabs/Stages/NoSuchPart"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(TemplateTest, BrokenTemplatesNameFileObjectAndFieldAndLeaveNothing) {
    // field must equal the error's field exactly, while objectPath and problem need only appear
    // somewhere in its message.
    struct Case {
        const char* json;
        const char* objectPath;
        const char* field;
        const char* problem;
    };
    // The path in an error joins object names with slashes, as in "Car/Gun"; a child that fails
    // before it has a name shows as "GameObject". The number cases sit just outside what the field
    // can hold: 1e39 fits a double but not a float, whose limit is about 3.4e38, and -2147483649
    // is one below the smallest 32-bit int. 18446744073709551615 is the largest unsigned 64-bit
    // value, which would turn into -1 if it were cut down to an int.
    const Case cases[] = {
        {R"({"name": "Car", "children": [{"name": "Gun", "components": [{"type": "Laser"}]}]})", "Car/Gun", "type",
         "unknown component type"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": "fast"}]})", "Car", "speed", "expected a number"},
        {R"({"name": "Car", "components": [{"type": "Walker"}]})", "Car", "speed", "missing"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": 1, "sped": 2}]})", "Car", "sped", "unknown field"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": 1, "mode": "Run"}]})", "Car", "mode", "unknown value"},
        {R"({"name": "Car", "positon": [0, 0, 0]})", "Car", "positon", "unknown field"},
        {R"({"name": "Car", "scale": [1, 1]})", "Car", "scale", "expected [x, y, z]"},
        {R"({"name": "Car", "children": [{"template": "Prefabs/Nothing"}]})", "GameObject", "template", "is missing"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": 1, "tint": [2, 0, 0]}]})", "Car", "tint", "0-1"},
        {R"({"name": "Car", "position": [0, 1e300, 0]})", "Car", "position", "out of range"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": 1e39}]})", "Car", "speed", "out of range"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": 1, "hitPoints": 18446744073709551615}]})", "Car",
         "hitPoints", "out of range"},
        {R"({"name": "Car", "components": [{"type": "Walker", "speed": 1, "hitPoints": -2147483649}]})", "Car",
         "hitPoints", "out of range"},
    };
    for (const Case& c : cases) {
        Write("Prefabs/Broken.json", c.json);
        // Every case reuses one path, so without this the previous case's parsed template could
        // come back.
        engine::Template::ClearCache();
        try {
            world.Instantiate("Prefabs/Broken");
            // Records a failure without leaving the loop, so the remaining cases are still
            // checked.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const TemplateError& e) {
            EXPECT_EQ(e.file, "Prefabs/Broken") << c.json;
            EXPECT_EQ(e.field, c.field) << c.json;
            EXPECT_NE(std::string(e.what()).find(c.objectPath), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // Some cases fail deep in the tree, after the parent was begun, so the whole partial build
        // has to be taken back.
        EXPECT_EQ(world.ObjectCount(), 0u) << c.json;
    }
    // Text that is cut off fails while it is being parsed, so Load alone already throws.
    Write("Prefabs/NotJson.json", "{ \"name\": ");
    EXPECT_THROW(engine::Template::Load("Prefabs/NotJson"), TemplateError);
}

TEST_F(TemplateTest, DeepOrExplodingTemplatesStopWithTheLimitNamed) {
    // 2,000 levels of children would run the builder off the stack.
    std::string deep = R"({"name": "Top")";
    // Each pass opens an object inside the previous one's children array; the next loop closes
    // those pairs and the last brace closes "Top".
    for (int i = 0; i < 2000; ++i) deep += R"(, "children": [{"name": "Level")";
    for (int i = 0; i < 2000; ++i) deep += "}]";
    deep += "}";
    Write("Prefabs/Deep.json", deep);
    // Each level names the next eight times: 8^10 objects asked for.
    for (int level = 0; level < 10; ++level) {
        std::string children;
        // Fan0 lists Fan1 eight times, Fan1 lists Fan2, and so on down to the leaf Fan10. The
        // files are tiny and the nesting shallow, so it is the object count that has to stop the
        // 1,073,741,824 leaves.
        for (int i = 0; i < 8; ++i)
            children += std::string(i ? ", " : "") + R"({"template": "Prefabs/Fan)" + std::to_string(level + 1) + "\"}";
        Write("Prefabs/Fan" + std::to_string(level) + ".json",
              R"({"name": "Fan", "children": [)" + children + "]}");
    }
    Write("Prefabs/Fan10.json", R"({"name": "Leaf"})");

    // The expected messages are built from the engine's own constants, so changing a limit does
    // not break this test.
    const std::pair<const char*, std::string> cases[] = {
        {"Prefabs/Deep", "deeper than " + std::to_string(engine::TemplateInstantiator::MAX_DEPTH) + " levels"},
        {"Prefabs/Fan0", "more than " + std::to_string(engine::TemplateInstantiator::MAX_OBJECTS) + " objects"},
    };
    for (const auto& [path, problem] : cases) {
        SCOPED_TRACE(path);
        try {
            world.Instantiate(path);
            ADD_FAILURE() << "no error";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
            // rfind with position 0 is a starts-with check. The limit may be hit in any of the
            // nested files, so just the folder is compared.
            EXPECT_EQ(e.file.rfind("Prefabs/", 0), 0u) << e.what();
        }
        EXPECT_EQ(world.ObjectCount(), 0u);
    }
}

TEST_F(TemplateTest, SceneFilesBuildObjectsAndNestedTemplates) {
    Write("Scenes/StageScene.json", R"({"objects": [
        {"name": "FinishLine", "tag": "FinishLine", "position": [17.4, 0, 402]},
        {"template": "Prefabs/Zombie", "name": "ZombieLeft", "position": [14, 0, 50]}
    ]})");
    Write("Scenes/BrokenScene.json", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    world.Scenes().RegisterFile("StageScene", "Scenes/StageScene");
    world.Scenes().RegisterFile("BrokenScene", "Scenes/BrokenScene");
    world.LoadSceneNow("StageScene");

    // The scene entry overrides the template's name and position, while its tag, components and
    // children still come from the template.
    GameObject* zombie = world.Find("ZombieLeft");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->Tag(), "Zombie");
    EXPECT_EQ(zombie->GetTransform().Position(), Vector3(14.0f, 0.0f, 50.0f));
    ASSERT_NE(zombie->GetComponent<Walker>(), nullptr);
    EXPECT_NE(zombie->GetComponent<Walker>()->headAtAwake, nullptr);
    EXPECT_EQ(world.FindWithTag("FinishLine")->GetTransform().Position().z, 402.0f);

    // A is valid and comes before B, so it has been read by the time the unknown type in B is met.
    EXPECT_THROW(world.LoadSceneNow("BrokenScene"), TemplateError);
    EXPECT_EQ(world.Find("A"), nullptr) << "a broken scene leaves nothing half-built";
}

}  // namespace
