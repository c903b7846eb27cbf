// The launch band against the race's own physics, for every car of the catalogue: a start in
// the band beats one 1,500 RPM below the band and one 1,500 RPM above it over the whole strip,
// below the band the tires grip and the engine bogs, above it they spin; and how a start is
// judged at the band's edges.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/CO.h"
#include "engine/resources/Resources.h"
#include "vehiclephysics/FrictionPreset.h"
#include "vehiclephysics/VehicleFields.h"
#include "vehicles/LaunchBand.h"
#include "vehicles/VehicleInfoListManager.h"
#include "vehicles/VehicleSetup.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float STRIP_M = 400.0f;  // the shortest race, and the one most stages run

vp::VehicleSettings TemplateOf(const VehicleInfo& row) {
    const std::string path = row.GetPathVehicleTemplate();
    const auto text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    return vp::VehicleFields::FromTemplate(nlohmann::json::parse(text.value_or("{}")), path);
}

TEST(LaunchBand, EveryCarStartsQuickerInItsBandThan1500RpmBelowOrAboveIt) {
    VehicleInfoListManager catalogue{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    ASSERT_FALSE(catalogue.VehicleInfoList.empty());
    int checkedAbove = 0;
    for (VehicleInfo& row : catalogue.VehicleInfoList) {
        const vp::VehicleSettings body = TemplateOf(row);
        for (int level : {1, 10}) {
            for (VehicleParameter* parameter : row.ParametersInSaveOrder()) parameter->Level = level;
            const VehicleSetupValues values = VehicleSetup::FromCatalogue(row);
            for (const vp::FrictionPreset* surface : {&vp::FrictionPreset::Tarmac(), &vp::FrictionPreset::Sand()}) {
                SCOPED_TRACE(row.ID + " level " + std::to_string(level) + " on " + surface->Name());
                const LaunchBand band = LaunchBand::Measure(body, values, *surface);
                ASSERT_TRUE(band.IsMeasured());
                EXPECT_LE(band.idleRPM, band.goodMin);
                EXPECT_LE(band.goodMin, band.perfectMin);
                EXPECT_LE(band.perfectMin, band.bestRPM);
                EXPECT_LE(band.bestRPM, band.perfectMax);
                EXPECT_LE(band.perfectMax, band.goodMax);
                EXPECT_GT(band.goodMin, band.idleRPM + 500.0f) << "an idle start is no launch";
                EXPECT_EQ(band.Judge(band.bestRPM), LaunchTiming::PERFECT);

                // Over the whole strip, the way the race starts the car: starts at the band's
                // edges and at its best beat one 1,500 RPM below the band (or from idle, when
                // that is below idle) and one 1,500 RPM above it (when the engine can be
                // revved that high).
                auto strip = [&](float rpm) { return LaunchBand::Launch(body, values, *surface, rpm, STRIP_M).timeSec; };
                const float below = band.goodMin - 1500.0f, above = band.goodMax + 1500.0f;
                const float belowTime = strip(below > band.idleRPM ? below : 0.0f);
                const float aboveTime = above <= band.topRPM ? strip(above) : std::numeric_limits<float>::infinity();
                checkedAbove += above <= band.topRPM ? 1 : 0;
                for (const float in : {band.goodMin, band.bestRPM, band.goodMax}) {
                    SCOPED_TRACE("a start at " + std::to_string(static_cast<int>(in)) + " RPM");
                    const float inTime = strip(in);
                    EXPECT_LT(inTime, belowTime) << "1,500 RPM below the band";
                    EXPECT_LT(inTime, aboveTime) << "1,500 RPM above the band";
                }
                // Each side of the band is what its judgement calls it: below it the tires grip
                // and the start is lost to the engine bogging; above it they spin. A band that
                // reaches the engine's limit belongs to a car whose tires cannot be spun from a
                // standing start on that surface.
                for (const LaunchSample& s : band.samples) {
                    if (s.launchRPM < band.goodMin) {
                        EXPECT_EQ(s.wheelSpinSec, 0.0f) << "a bog at " << s.launchRPM;
                        EXPECT_GT(s.timeSec, band.bestTimeSec) << s.launchRPM;
                    } else if (s.launchRPM > band.goodMax) {
                        EXPECT_GT(s.wheelSpinSec, 0.0f) << "a wheelspin at " << s.launchRPM;
                    } else {
                        EXPECT_EQ(s.wheelSpinSec, 0.0f) << "in the band at " << s.launchRPM;
                    }
                }
            }
        }
    }
    EXPECT_GT(checkedAbove, 0);
}

TEST(LaunchBand, MeasuredAFewLaunchesAtATimeItIsTheSameBandAndNoneUntilTheLast) {
    VehicleInfoListManager catalogue{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    VehicleInfo& row = catalogue.VehicleInfoList.front();
    const vp::VehicleSettings body = TemplateOf(row);
    const VehicleSetupValues values = VehicleSetup::FromCatalogue(row);
    const LaunchBand whole = LaunchBand::Measure(body, values, vp::FrictionPreset::Tarmac());
    LaunchBandMeasurement stepped(body, values, vp::FrictionPreset::Tarmac());
    int steps = 1;
    for (; !stepped.Step(6); ++steps) EXPECT_FALSE(stepped.Band().IsMeasured()) << "step " << steps;
    EXPECT_EQ(steps, static_cast<int>((whole.samples.size() + 5) / 6));
    const LaunchBand& band = stepped.Band();
    EXPECT_EQ(band.samples.size(), whole.samples.size());
    EXPECT_EQ(band.goodMin, whole.goodMin);
    EXPECT_EQ(band.goodMax, whole.goodMax);
    EXPECT_EQ(band.perfectMin, whole.perfectMin);
    EXPECT_EQ(band.perfectMax, whole.perfectMax);
    EXPECT_EQ(band.bestTimeSec, whole.bestTimeSec);
    EXPECT_TRUE(stepped.Step(6)) << "done stays done";
}

TEST(LaunchBand, AStartIsJudgedByTheBandItsRevsFallIn) {
    LaunchBand band;
    band.goodMin = 3000.0f;
    band.perfectMin = 3800.0f;
    band.perfectMax = 4200.0f;
    band.goodMax = 4500.0f;
    const float before = std::nextafter(3000.0f, 0.0f), after = std::nextafter(4500.0f, 9000.0f);
    struct Case {
        float rpm;
        LaunchTiming timing;
    } cases[] = {
        {0.0f, LaunchTiming::BOG},          {850.0f, LaunchTiming::BOG},
        {before, LaunchTiming::BOG},        {3000.0f, LaunchTiming::GOOD},
        {3799.9f, LaunchTiming::GOOD},      {3800.0f, LaunchTiming::PERFECT},
        {4200.0f, LaunchTiming::PERFECT},   {4200.1f, LaunchTiming::GOOD},
        {4500.0f, LaunchTiming::GOOD},      {after, LaunchTiming::WHEELSPIN},
        {8000.0f, LaunchTiming::WHEELSPIN},
    };
    for (const Case& c : cases) EXPECT_EQ(band.Judge(c.rpm), c.timing) << c.rpm;
}

}  // namespace
