/*
 * Checks the vehicle templates from their JSON text up to a finished run, without building any
 * game objects. The first test loads each listed template, turns it into settings and drives the
 * result on the proving ground. The second feeds small broken templates to the same conversion and
 * checks that the error names the file, object and field.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateError.h"
#include "vehiclephysics/ProvingGround.h"
#include "vehiclephysics/VehicleFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Each id serves as both the template's file name and the name of its root object. A vehicle
// missing from this list is not tested.
const char* const VEHICLE_IDS[] = {
    "Vehicle_FamilyCar", "Vehicle_HotHatch",    "Vehicle_Roadster",  "Vehicle_MuscleCar",   "Vehicle_SportsCoupe",
    "Vehicle_PickupTruck", "Vehicle_ArmoredSUV", "Vehicle_Supercar",  "Enemy_Hatchback",     "Enemy_Taxi",
    "Enemy_Sedan",       "Enemy_PoliceCruiser", "Enemy_DeliveryVan", "Enemy_MuscleCar",     "Enemy_Pickup",
    "Enemy_SportsCoupe", "Enemy_ArmoredTruck",  "Enemy_Supercar"};

TEST(VehicleTemplate, EveryVehicleHasATemplateThatDrives) {
    for (const char* id : VEHICLE_IDS) {
        const std::string path = std::string("Prefabs/Vehicles/") + id;
        const auto text = engine::Resources::LoadText(path);
        ASSERT_TRUE(text.has_value()) << path;
        const nlohmann::json root = nlohmann::json::parse(*text);
        EXPECT_EQ(root.value("name", ""), id);
        const vp::VehicleSettings settings = vp::VehicleFields::FromTemplate(root, path);
        ASSERT_EQ(settings.Wheels.size(), 4u) << id;
        int driven = 0;
        for (const vp::WheelSettings& w : settings.Wheels) {
            driven += w.Driven ? 1 : 0;
        }
        EXPECT_GE(driven, 2) << id;

        vp::Vehicle v(settings);
        const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, {});
        EXPECT_TRUE(r.Finished) << id;
        // A wide band meant to catch broken values, since it has to fit the supercars as well as
        // the delivery van and the armored truck.
        EXPECT_GT(r.FinishTimeSec, 8.0f) << id;
        EXPECT_LT(r.FinishTimeSec, 40.0f) << id;
    }
}

TEST(VehicleTemplate, BadValuesNameTheirObjectAndField) {
    struct Case {
        const char* json;
        const char* object;
        const char* field;
    };
    // A misspelt key such as masKg is refused rather than ignored. Nested objects are named by
    // their path from the root, as in Car/WheelFL. The field stays empty when the fault lies in
    // the object as a whole, such as having no wheels or no controller.
    const Case cases[] = {
        {R"({"name":"Car","components":[{"type":"VehicleController","massKg":-5}],"children":[]})", "Car", "massKg"},
        {R"({"name":"Car","components":[{"type":"VehicleController","masKg":900}],"children":[]})", "Car", "masKg"},
        {R"({"name":"Car","components":[{"type":"VehicleController","torqueCurve":[0,0.5,0.5]}]})", "Car", "torqueCurve"},
        {R"({"name":"Car","components":[{"type":"VehicleController"}],
             "children":[{"name":"WheelFL","components":[{"type":"WheelController","radiusM":0}]}]})",
         "Car/WheelFL", "radiusM"},
        {R"({"name":"Car","components":[{"type":"VehicleController"}],"children":[]})", "Car", ""},
        {R"({"name":"Car","components":[]})", "Car", ""},
    };
    for (const Case& c : cases) {
        try {
            vp::VehicleFields::FromTemplate(nlohmann::json::parse(c.json), "Prefabs/Vehicles/Car");
            // Reached only if the conversion did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::TemplateError& e) {
            EXPECT_EQ(e.file, "Prefabs/Vehicles/Car");
            EXPECT_EQ(e.objectPath, c.object) << c.json;
            EXPECT_EQ(e.field, c.field) << c.json;
        }
    }
}

}  // namespace
