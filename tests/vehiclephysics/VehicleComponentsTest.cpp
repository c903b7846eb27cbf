/*
 * Checks the vehicle as a component on a game object: built from its template, driven through
 * on-screen buttons, and coupled to a rigid body. Each test starts from a fresh family car with
 * four buttons bound to its controller. Input set on a button takes effect when a frame runs, so
 * the tests alternate between setting state and calling Frame().
 */
#include "engine/registration/EngineComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"
#include "vehiclephysics/components/GroundDetection.h"
#include "vehiclephysics/components/PressButton.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/VehicleLights.h"
#include "presentation/world/VehicleModel.h"
#include "presentation/world/WorldComponents.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"
#include "vehiclephysics/components/WheelController.h"

#include <gtest/gtest.h>

namespace {

// A failed ASSERT in SetUp ends it early and the test body is skipped, so the tests can use these
// pointers without checking them again.
class VehicleComponentsTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // Registration has to come before Instantiate, because templates name their components by
        // type and those names must be known by then.
        engine::RegisterEngineComponents();
        vp::RegisterVehiclePhysicsComponents();
        RegisterWorldComponents();  // the templates carry their looks
        car = world.Instantiate("Prefabs/Vehicles/Vehicle_FamilyCar", {14.0f, 0.5f, 0.0f});
        ASSERT_NE(car, nullptr);
        controller = car->GetComponent<vp::VehicleController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->GetVehicle(), nullptr);
        engine::GameObject& ui = world.CreateGameObject("Controls");
        // These pointers are kept while more components are added to the same object, so adding
        // one must not move the earlier ones.
        throttle = &ui.AddComponent<vp::PressButton>();
        brake = &ui.AddComponent<vp::PressButton>();
        shiftUp = &ui.AddComponent<vp::PressButton>();
        shiftDown = &ui.AddComponent<vp::PressButton>();
        controller->BindButtons(throttle, brake, shiftUp, shiftDown);
    }

    engine::GameObject* car = nullptr;
    vp::VehicleController* controller = nullptr;
    vp::PressButton* throttle = nullptr;
    vp::PressButton* brake = nullptr;
    vp::PressButton* shiftUp = nullptr;
    vp::PressButton* shiftDown = nullptr;
};

TEST_F(VehicleComponentsTest, TemplateBuildsTheVehicleWithItsWheelsBodyAndLooks) {
    EXPECT_EQ(controller->MassKg(), 1080.0f);
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>()->mass, 1080.0f);
    ASSERT_EQ(controller->WheelControllers().size(), 4u);
    for (vp::WheelController* w : controller->WheelControllers()) {
        ASSERT_NE(w->Friction(), nullptr);
    }
    // Front-wheel drive: the wheels ahead of the centre of mass are driven.
    for (const vp::Wheel& w : controller->GetVehicle()->Wheels()) {
        // Comparing the two flags checks both directions: a front wheel that is not driven fails
        // just like a rear wheel that is.
        EXPECT_EQ(w.Settings().Driven, w.Settings().PositionZM > 0.0f) << w.Settings().Name;
    }
    EXPECT_NE(car->GetComponent<VehicleModel>(), nullptr);
    EXPECT_NE(controller->GetGroundDetection(), nullptr);
    controller->SwitchLowBeam(false);
    EXPECT_FALSE(car->GetComponentInChildren<vp::VehicleLights>()->IsLowBeamOn());
}

TEST_F(VehicleComponentsTest, ForcedPressesDriveTheCarOnlyWhileForced) {
    // Revving against the forced brake before the start: the engine revs, the car stays.
    for (int i = 0; i < 60; ++i) {
        // A forced press lasts for one frame, so holding a pedal down means forcing it again
        // before each Frame().
        throttle->ForcePress();
        brake->ForcePress();
        Frame();
    }
    EXPECT_GT(controller->EngineRPM(), 3000.0f);
    // Exact equality is intended: in neutral with the brake on, the car may not creep at all.
    EXPECT_EQ(car->GetTransform().Position().z, 0.0f);

    shiftUp->ForcePress();
    Frame();
    Frame();   // the forced press is gone after the frame that showed it: one shift only
    Frame();
    for (int i = 0; i < 180; ++i) {
        throttle->ForcePress();
        Frame();
    }
    EXPECT_EQ(controller->GearPos(), 1);
    EXPECT_GT(car->GetTransform().Position().z, 5.0f);
    EXPECT_GT(controller->SpeedKmh(), 20.0f);

    // A finger on the shift-up button shifts once per press, and the real touch state rules
    // again when the game stops forcing the throttle.
    shiftUp->SetTouched(true);
    // Holding the button for 30 frames must still move the gear only from 1 to 2.
    for (int i = 0; i < 30; ++i) Frame();
    shiftUp->SetTouched(false);
    Frame();
    EXPECT_EQ(controller->GearPos(), 2);
    EXPECT_FALSE(throttle->IsPressed());
    EXPECT_EQ(controller->Inputs().Throttle, 0.0f);
}

TEST_F(VehicleComponentsTest, ForcesOnTheRigidBodyBrakeTheVehicle) {
    // Runs 15 frames from 20 m/s and returns the speed left. Vehicle and rigid body each hold a
    // speed, so both are reset; otherwise the second run would not start from the same state as
    // the first.
    auto speedAfterPushes = [&](bool push) {
        controller->GetVehicle()->SetSpeedMps(20.0f);
        car->GetComponent<engine::Rigidbody>()->velocity.z = 20.0f;
        for (int i = 0; i < 15; ++i) {
            engine::Rigidbody* rb = car->GetComponent<engine::Rigidbody>();
            // The push opposes the motion and shrinks with it: 60000 N at 20 m/s, 30000 N at 10
            // m/s. It therefore slows the car without driving it backwards, which the last check
            // relies on.
            if (push) rb->AddForce({0.0f, 0.0f, -rb->velocity.z * 3000.0f});
            Frame();
        }
        return controller->GetVehicle()->SpeedMps();
    };
    const float coasting = speedAfterPushes(false);
    const float braked = speedAfterPushes(true);
    // The coasting run is the baseline, so rolling losses alone cannot satisfy this; the pushes
    // must cost at least 5 m/s more.
    EXPECT_LT(braked, coasting - 5.0f);
    EXPECT_GT(braked, 0.0f);
}

}  // namespace
