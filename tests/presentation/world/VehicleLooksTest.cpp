// The "VehicleModel" block of the vehicle templates: every template the game ships reads
// into a drawable model, the templates' own field names land where the mesh builder
// looks, and a wrong field is named in the error.

#include "engine/resources/Resources.h"
#include "presentation/world/VehicleLooks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// Each file's block is read over the look its vehicle id gives, so the file name matters:
// Vehicle_FamilyCar.json starts from the look of Vehicle_FamilyCar.
TEST(VehicleLooks, EveryShippedTemplateReadsIntoAModel) {
    const std::filesystem::path dir = engine::Resources::Root() / "Prefabs/Vehicles";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in);
        const nlohmann::json* block = VehicleLooks::FindBlock(j);
        ASSERT_NE(block, nullptr) << entry.path();
        const std::string id = entry.path().stem().string();
        EXPECT_NO_THROW(VehicleLooks::FromJson(*block, VehicleLooks::ForVehicleId(id))) << entry.path();
        ++read;
    }
    // Without this count a folder holding no templates would pass, as the loop would check
    // nothing.
    EXPECT_GT(read, 0);
}

TEST(VehicleLooks, TemplateFieldNamesMapOntoTheModel) {
    const auto block = nlohmann::json::parse(R"({"type": "VehicleModel", "bodyKind": "SUV", "weightClass": "HEAVY",
        "bodyColor": [0.2, 0.4, 0.6], "cabinColor": [0.1, 0.1, 0.1], "lengthM": 4.9, "cabinLengthM": 2.0,
        "cabinOffsetZM": -0.5, "cabinHeightM": 0.7})");
    const VehicleLooks m = VehicleLooks::FromJson(block, {});
    EXPECT_EQ(m.bodyKind, VehicleLooks::BodyKind::Suv);
    // The model has no weight class to compare here; HEAVY shows up as armour.
    EXPECT_TRUE(m.armored);
    EXPECT_FLOAT_EQ(m.color.b, 0.6f);
    EXPECT_FLOAT_EQ(m.cabinColor.r, 0.1f);
    EXPECT_FLOAT_EQ(m.lengthM, 4.9f);
    // The cabin's length and offset become two ends: half of 2.0 either side of -0.5 gives -1.5
    // and 0.5.
    EXPECT_FLOAT_EQ(m.cabinStartZ, -1.5f);
    EXPECT_FLOAT_EQ(m.cabinEndZ, 0.5f);
    EXPECT_FLOAT_EQ(m.cabinHeightM, 0.7f);

    struct Bad {
        const char* json;
        const char* field;
    };
    // One fault per row: an unknown name, a colour with two channels, a negative length, and a
    // number where a name belongs.
    const Bad bad[] = {{R"({"bodyKind": "Hovercraft"})", "bodyKind"},
                       {R"({"bodyColor": [1, 0]})", "bodyColor"},
                       {R"({"cabinLengthM": -1})", "cabinLengthM"},
                       {R"({"weightClass": 3})", "weightClass"}};
    for (const Bad& b : bad) {
        try {
            VehicleLooks::FromJson(nlohmann::json::parse(b.json), {});
            // Reached only when the bad block did not throw. It does not end the test, so the
            // remaining rows still run.
            ADD_FAILURE() << b.json << " was accepted";
        } catch (const std::runtime_error& e) {
            // The message must contain the field's name. The JSON library's own exceptions are not
            // runtime errors, so one that escaped the reader would miss this handler and fail the
            // test.
            EXPECT_NE(std::string(e.what()).find(b.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
