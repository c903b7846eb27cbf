// Turning objects towards things: a look rotation points the forward axis where asked and
// keeps the object upright; a from-to rotation turns one direction into another, also the
// opposite one.

#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares by component with a small tolerance, as rotations are built from rounded floats.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(LookRotation, PointsForwardWhereAskedAndStaysUpright) {
    // Includes straight ahead, straight back and straight up. Looking up is the special case: the
    // direction is parallel to the world's up axis, so their cross product gives no right axis.
    // The lengths vary, as the input need not be normalised.
    for (const Vector3& towards : {Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{-3, 0.5f, 40},
                                   Vector3{0.2f, -1.0f, 0.1f}, Vector3{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << towards.x << "," << towards.y << "," << towards.z);
        const Quaternion q = Quaternion::LookRotation(towards);
        ExpectNear(q.Forward(), towards.Normalized());
        EXPECT_NEAR(q.Right().y, 0.0f, 1e-4f) << "no roll";
    }
    // A zero vector has no direction, and the result keeps the default forward axis.
    ExpectNear(Quaternion::LookRotation({0, 0, 0}).Forward(), Vector3::Forward());
}

TEST(LookRotation, FromToTurnsOneDirectionIntoTheOther) {
    // The second pair is equal and the third opposite. In both the cross product is zero, so the
    // turning axis cannot come from it.
    for (const auto& [from, to] : {std::pair{Vector3::Up(), Vector3{0, 0, -1}}, std::pair{Vector3::Up(), Vector3::Up()},
                                   std::pair{Vector3::Up(), Vector3{0, -1, 0}}, std::pair{Vector3{1, 2, 3}, Vector3{-2, 0, 1}}}) {
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    }
}

class LookAtTest : public testing_support::WorldFixture {};

TEST_F(LookAtTest, AnObjectTurnsToFaceAPoint) {
    engine::GameObject& gun = world.CreateGameObject("Gun");
    gun.GetTransform().SetPosition({14, 1.7f, 0});
    gun.GetTransform().LookAt({14, 0, 100});
    // From height 1.7 to the ground 100 m ahead the direction is (0, -1.7, 100) before scaling.
    ExpectNear(gun.GetTransform().Forward(), Vector3{0, -1.7f, 100}.Normalized());
    const Quaternion before = gun.GetTransform().Rotation();
    gun.GetTransform().LookAt({14, 1.7f, 0});
    EXPECT_EQ(gun.GetTransform().Rotation(), before) << "a point where the object stands changes nothing";
}

}  // namespace
