// The race's layout on a notched screen (covers simulated as the development option does):
// the strip along the top comes down below the notch and the meter and the controls go up
// above the home indicator; without covers nothing moves.
#include "core/CO.h"
#include "race/RaceSceneFixture.h"

#include "engine/platform/Screen.h"

namespace {

constexpr float NOTCH = 88.0f, HOME_INDICATOR = 68.0f;  // pixels of the 1280 × 720 screen

class RaceLayoutTest : public testing_support::RaceSceneFixture {
protected:
    void TearDown() override { engine::Screen::SimulateCovers(0.0f, 0.0f); }
    engine::RectF Rect(std::string_view name) {
        return FindAnywhere(world, name)->GetComponent<engine::RectTransform>()->CanvasRect();
    }
    static constexpr const char* TOP[] = {"ImageRecordArea", "SliderPlayerPosition", "SliderEnemyPosition", "ButtonPause"};
    static constexpr const char* BOTTOM[] = {"ImageMeterArea", "VehicleButtonArea", "ButtonShiftUp", "ButtonShiftDown",
                                             "ButtonAttack", "ButtonThrottle"};
};

TEST_F(RaceLayoutTest, OnANotchedScreenTheDashboardKeepsBetweenTheCovers) {
    StartRace();
    std::map<std::string, engine::RectF> plain;
    for (const char* name : TOP) plain[name] = Rect(name);
    for (const char* name : BOTTOM) plain[name] = Rect(name);
    EXPECT_LT(plain["ImageRecordArea"].y, NOTCH) << "the layout reaches under a notch unless moved";

    engine::Screen::SimulateCovers(NOTCH, HOME_INDICATOR);
    StartRace();
    for (const char* name : TOP) {
        EXPECT_GE(Rect(name).y, NOTCH) << name;
        EXPECT_FLOAT_EQ(Rect(name).y, plain[name].y + NOTCH) << name << " comes down by the notch, no further";
    }
    for (const char* name : BOTTOM) {
        EXPECT_LE(Rect(name).y + Rect(name).h, 720.0f - HOME_INDICATOR + 0.01f) << name;
        EXPECT_FLOAT_EQ(Rect(name).y, plain[name].y - HOME_INDICATOR) << name;
    }
}

TEST_F(RaceLayoutTest, ACanvasOutOfStepWithTheRaceFailsNamingWhatIsMissing) {
    for (const char* name : {"ImageCountDown", "TextRaceTime", "ImageShiftZonePerfect", "ImageCursorShiftUp"}) {
        SCOPED_TRACE(name);
        afterBuild = [name](engine::World& w) { FindAnywhere(w, name)->SetName("Renamed"); };
        world.LoadSceneNow(CO::RACE_SCENE_NAME);
        try {
            Frame();
            ADD_FAILURE() << "the race started without " << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
