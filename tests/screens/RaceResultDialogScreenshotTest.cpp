// The race result dialog drawn headless over the gallery, won and lost: the panel with its
// area, the gold stars of the goals reached beside grey ones, the reward row and the buttons.
// Region checks, not image comparisons; the frames are written to the build folder for a look
// ("race_result_won.png", "race_result_lost.png").

#include "progression/RaceResult.h"
#include "progression/StageInfoListManager.h"
#include "screens/RaceResult/RaceResultDialogManager.h"
#include "support/CatalogueFixtures.h"
#include "support/GameScreenFixture.h"

namespace {

using engine::PixelBuffer;

class RaceResultDialogScreen : public testing_support::GameScreenFixture {
protected:
    PixelBuffer Show(bool won, const char* file) {
        RaceResult result(20.0f);
        result.GoalTime = won ? 19.25f : 23.5f;
        result.IsDoneStageClear = won;
        result.IsDoneDefeatZombie = true;
        result.IsGoalTimeNewRecord = true;
        stages.StageInfoList[0].GetSelectStageProgress().ReflectRaceResult(result);
        RaceResultDialogManager::Open(screen.GetWorld(), result, stages.StageInfoList[0]);
        PixelBuffer last = Run(0.5f);
        last.SavePng(file);
        return last;
    }

    StageInfoListManager stages{"test stages", testing_support::StageRow("S_001")};
};

bool IsGold(const engine::Pixel& c) { return c.r > 180 && c.g > 130 && c.b < 110; }

TEST_F(RaceResultDialogScreen, AWinShowsGoldStarsForTheGoalsReached) {
    const PixelBuffer frame = Show(true, "race_result_won.png");
    // Panel 900 × 600 centred: stars at x 690, rows from y 256 every 52.
    EXPECT_TRUE(IsGold(frame.At(690, 256))) << "stage cleared";
    EXPECT_TRUE(IsGold(frame.At(690, 308))) << "19.25 s beats the 20 s goal";
    EXPECT_FALSE(IsGold(frame.At(690, 360))) << "not every shift was perfect";
    EXPECT_TRUE(IsGold(frame.At(690, 412))) << "no zombie touched";
    EXPECT_TRUE(IsGold(frame.At(700, 498))) << "the yellow video button";
}

TEST_F(RaceResultDialogScreen, ALossShowsNoStars) {
    const PixelBuffer frame = Show(false, "race_result_lost.png");
    for (int y : {256, 308, 360, 412}) EXPECT_FALSE(IsGold(frame.At(690, y))) << y;
}

}  // namespace
