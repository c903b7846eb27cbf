// The way back after a hit: a down-shift is cued only once the car has been slowed with its
// needle below the zones the meter shows and a gear lower would put it back in them; the
// ordinary drop of the needle after an up-shift never cues it; in the race, a zombie hit does.
#include "race/RaceSceneFixture.h"

#include "race/ShiftDownCue.h"

#include <algorithm>
#include "vehicles/ShiftJudgement.h"

namespace {

class ShiftDownCueTest : public testing_support::RaceSceneFixture {
protected:
    VehicleInfo& FamilyCar() {
        VehicleInfo& row = players->VehicleInfoList.at(0);
        row.UpdateEngineRPMInfo(6500.0f, 5200.0f, 3770.0f);  // as the race sets it up
        return row;
    }
    std::vector<float> Ratios(const VehicleInfo& row) {
        std::vector<float> out;
        for (const VehicleParameter& g : row.ParameterGearRaito) out.push_back(g.Value());
        return out;
    }
};

TEST_F(ShiftDownCueTest, ADownShiftHelpsOnlyBelowTheZonesWhenTheGearBelowIsBackInThem) {
    VehicleInfo& row = FamilyCar();
    const std::vector<float> ratios = Ratios(row);
    float goodMin = 0, goodMax = 0;
    row.GetShiftZoneRange(4, ShiftChangeTiming::GOOD, goodMin, goodMax);  // shown in gear 3
    float lowerMin = 0, lowerMax = 0;
    row.GetShiftZoneRange(3, ShiftChangeTiming::GOOD, lowerMin, lowerMax);  // shown in gear 2
    const float step = ratios[1] / ratios[2];  // gear 3 -> 2 turns the engine this much faster
    const float middleBelow = (lowerMin + lowerMax) * 0.5f / step;  // gear 2 would be mid-zone
    ASSERT_LT(middleBelow, goodMin);
    EXPECT_TRUE(ShiftJudgement::DownShiftHelps(row, 3, middleBelow, middleBelow, ratios));
    EXPECT_FALSE(ShiftJudgement::DownShiftHelps(row, 3, goodMin + 10.0f, goodMin + 10.0f, ratios)) << "in the zones already";
    EXPECT_TRUE(ShiftJudgement::DownShiftHelps(row, 3, 900.0f, 900.0f, ratios)) << "at a crawl, towards the zones";
    float min2 = 0, max2 = 0, min3 = 0, max3 = 0;
    row.GetShiftZoneRange(2, ShiftChangeTiming::GOOD, min2, max2);  // shown in first gear
    row.GetShiftZoneRange(3, ShiftChangeTiming::GOOD, min3, max3);  // shown in second
    const float pastEvery = std::max(max3 / (ratios[1] / ratios[2]), max2 / (ratios[0] / ratios[2])) + 50.0f;
    EXPECT_FALSE(ShiftJudgement::DownShiftHelps(row, 3, 800.0f, pastEvery, ratios))
        << "the needle runs ahead of a slipping clutch, but every lower gear would over-rev";
    EXPECT_FALSE(ShiftJudgement::DownShiftHelps(row, 1, 900.0f, 900.0f, ratios)) << "no gear below first";
}

TEST_F(ShiftDownCueTest, TheCueStartsOnlyWhileTheCarLosesSpeed) {
    VehicleInfo& row = FamilyCar();
    const std::vector<float> ratios = Ratios(row);
    float lowerMin = 0, lowerMax = 0;
    row.GetShiftZoneRange(3, ShiftChangeTiming::GOOD, lowerMin, lowerMax);
    const float rpm = (lowerMin + lowerMax) * 0.5f * ratios[2] / ratios[1];
    ShiftDownCue cue;
    // Gaining speed (just after an up-shift): no cue, however low the needle.
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(cue.Update(FRAME, 20.0f + i * 0.1f, rpm, rpm, 3, row, ratios));
    // Braked by a zombie: after a fifth of a second of losing speed, the cue; it stays while
    // the car crawls on, until the down-shift would no longer help.
    bool cued = false;
    for (int i = 0; i < 30; ++i) cued = cue.Update(FRAME, 26.0f - i * 0.3f, rpm, rpm, 3, row, ratios);
    EXPECT_TRUE(cued);
    EXPECT_TRUE(cue.Update(FRAME, 18.0f, rpm, rpm, 3, row, ratios));
    EXPECT_FALSE(cue.Update(FRAME, 18.1f, rpm, rpm, 2, row, ratios)) << "shifted down";
}

TEST_F(ShiftDownCueTest, AZombieHitCuesTheDownShiftAndACleanRaceNever) {
    for (Difficulty difficulty : {Difficulty::EASY, Difficulty::NORMAL}) {  // NORMAL: the family car hits one
        SCOPED_TRACE(std::string(DifficultyName(difficulty)));
        stages->LastSelectStageID = "S_001";
        Stage().LastSelectDifficulty = difficulty;
        AddDriver(RaceDriver::Skill::PERFECT);
        StartRace();
        bool cued = false, hit = false, cueShown = false;
        for (float t = 0.0f; t < 60.0f && !race->ResultRecorded(); t += FRAME) {
            Frame();
            hit = hit || !race->Player()->IsDefeatAllZombie;
            if (race->Player()->IsShiftDownCued()) {
                cued = true;
                EXPECT_TRUE(hit) << "a cue with no hit at " << race->Player()->RaceTimeSec << " s";
            }
            cueShown = cueShown || FindAnywhere(world, "TextShiftDownCue")->ActiveInHierarchy();
        }
        EXPECT_EQ(cued, hit);
        EXPECT_EQ(cueShown, hit) << "\"Shift down!\" on the race canvas";
        EXPECT_EQ(hit, difficulty == Difficulty::NORMAL);
    }
}

}  // namespace
