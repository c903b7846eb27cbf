// The race result dialog drawn headless over the gallery, won and lost: the panel with its
// area, the gold stars of the goals reached beside grey ones, the reward row and the buttons;
// and the time slip's column, whose longest list fits and scrolls in all seven languages, and
// whose start row reads every judgement in the race's own words and colours.
// Region checks, not image comparisons; the frames are written to the build folder for a look
// ("race_result_won.png", "race_result_lost.png").

#include "core/TextManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "presentation/LaunchLook.h"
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
    // Panel 1250 × 600 centred, the time slip on its right: stars at x 454, rows from y 256 every 52.
    EXPECT_TRUE(IsGold(frame.At(454, 256))) << "stage cleared";
    EXPECT_TRUE(IsGold(frame.At(454, 308))) << "19.25 s beats the 20 s goal";
    EXPECT_FALSE(IsGold(frame.At(454, 360))) << "not every shift was perfect";
    EXPECT_TRUE(IsGold(frame.At(454, 412))) << "no zombie touched";
    EXPECT_TRUE(IsGold(frame.At(430, 498))) << "the yellow video button";
}

TEST_F(RaceResultDialogScreen, ALossShowsNoStars) {
    const PixelBuffer frame = Show(false, "race_result_lost.png");
    for (int y : {256, 308, 360, 412}) EXPECT_FALSE(IsGold(frame.At(454, y))) << y;
}

// The longest slip a race gives: the start judged, six up-shifts with every judgement and one
// not judged, a rival still on its way, speeds and RPMs at their widest.
RaceResult LongSlip(LaunchTiming launch = LaunchTiming::PERFECT) {
    RaceResult result(20.0f);
    result.GoalTime = 23.5f;
    TimeSlip& slip = result.Slip;
    for (int frame = 0; frame <= 1410; ++frame) {
        const float t = frame / 60.0f;
        slip.Sample(t, 0.5f * 1.45f * t * t, std::min(86.8f, 1.45f * t * 2.0f));
    }
    slip.Finish(23.5f, 400.0f);
    slip.Launch = launch;
    slip.LaunchRPM = 10250.0f;
    const std::optional<ShiftChangeTiming> timings[] = {ShiftChangeTiming::TOO_LATE, ShiftChangeTiming::TOO_EARLY,
                                                        ShiftChangeTiming::LATE, std::nullopt, ShiftChangeTiming::PERFECT,
                                                        ShiftChangeTiming::GOOD};
    int gear = 1;
    for (const auto& timing : timings) {
        slip.AddUpShift({gear, gear + 1, 10250.0f, timing});
        ++gear;
    }
    slip.ZombiesShot = 12;
    slip.ZombiesTouched = 3;
    slip.SetRivalTime(21.25f);  // lost by 2.250
    return result;
}

TEST_F(RaceResultDialogScreen, TheTimeSlipFitsAndEveryRowCanBeScrolledToInEveryLanguage) {
    const RaceResult result = LongSlip();
    stages.StageInfoList[0].GetSelectStageProgress().ReflectRaceResult(result);
    for (int language = 0; language < TextManager::LANGUAGE_COUNT; ++language) {
        TextManager::Init(static_cast<TextManager::LANGUAGE>(language));
        RaceResultDialogManager& dialog = RaceResultDialogManager::Open(screen.GetWorld(), result, stages.StageInfoList[0]);
        Run(0.5f);
        engine::GameObject& content = *dialog.timeSlipContent;
        ASSERT_EQ(content.GetTransform().ChildCount(), 9 + 6 + 2)
            << "rival, the start, seven figures, six shifts, two zombie counts";
        for (engine::Text* text : content.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            EXPECT_TRUE(text->Fits()) << "language " << language << ": " << text->text;
            // The game's smallest lettering that still reads on a phone.
            EXPECT_GE(text->DrawnFontSize(), 13) << "language " << language << ": " << text->text << " is too small to read";
        }
        // Seventeen rows are more than the panel shows at once: the list scrolls to its last one.
        engine::ScrollRect* view = content.GetComponentInParent<engine::ScrollRect>();
        ASSERT_NE(view, nullptr);
        EXPECT_GT(view->ScrollRange(), 0.0f) << "language " << language;
        if (language == static_cast<int>(TextManager::LANGUAGE::ENGLISH)) {
            // Keys and controllers reach the rows below through the buttons under the list.
            ASSERT_TRUE(dialog.buttonTimeSlipDown->GetGameObject().ActiveInHierarchy());
            Tap({1107, 614});  // ▼
            Run(0.1f);
            EXPECT_LT(view->VerticalNormalizedPosition(), 1.0f) << "scrolled down";
            Tap({967, 614});  // ▲
            Run(0.1f);
            EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f) << "back at the top";
        }
        dialog.CloseDialog();
        Run(0.1f);
    }
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
}

TEST_F(RaceResultDialogScreen, AShortSlipNeedsNoScrollButtons) {
    RaceResult result = LongSlip();
    result.Slip.UpShifts.resize(2);  // a race of three gears: fourteen rows with the start, all in view
    stages.StageInfoList[0].GetSelectStageProgress().ReflectRaceResult(result);
    RaceResultDialogManager& dialog = RaceResultDialogManager::Open(screen.GetWorld(), result, stages.StageInfoList[0]);
    Run(0.5f);
    EXPECT_EQ(dialog.timeSlipContent->GetComponentInParent<engine::ScrollRect>()->ScrollRange(), 0.0f);
    EXPECT_FALSE(dialog.buttonTimeSlipUp->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(dialog.buttonTimeSlipDown->GetGameObject().ActiveInHierarchy());
}

TEST_F(RaceResultDialogScreen, TheStartReadsAsTheRaceShowedItBeforeTheFirstFigure) {
    for (int language = 0; language < TextManager::LANGUAGE_COUNT; ++language) {
        TextManager::Init(static_cast<TextManager::LANGUAGE>(language));
        for (LaunchTiming launch : {LaunchTiming::PERFECT, LaunchTiming::GOOD, LaunchTiming::BOG, LaunchTiming::WHEELSPIN}) {
            const RaceResult result = LongSlip(launch);
            RaceResultDialogManager& dialog = RaceResultDialogManager::Open(screen.GetWorld(), result, stages.StageInfoList[0]);
            Run(0.1f);
            engine::Transform& content = dialog.timeSlipContent->GetTransform();
            ASSERT_GE(content.ChildCount(), 3);
            EXPECT_EQ(content.GetChild(1)->GetGameObject().Name(), "TimeSlipRow_Launch") << "after the rival";
            EXPECT_EQ(content.GetChild(2)->GetGameObject().Name(), "TimeSlipRow_ZeroTo100");
            engine::Transform* row = content.Find("TimeSlipRow_Launch");
            ASSERT_NE(row, nullptr);
            engine::Text& note = *row->Find("TextNote")->GetGameObject().GetComponent<engine::Text>();
            const std::string says = "language " + std::to_string(language) + ": " + note.text;
            EXPECT_EQ(note.text, launch_look::Caption(launch)) << says;
            EXPECT_EQ(note.color, launch_look::Color(launch)) << says;
            EXPECT_TRUE(note.Fits()) << says;
            EXPECT_GE(note.DrawnFontSize(), 13) << says << " is too small to read";
            dialog.CloseDialog();
            Run(0.1f);
        }
    }
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
}

TEST_F(RaceResultDialogScreen, AnUnjudgedStartLeavesTheSlipWithoutAStartRow) {
    RaceResult result = LongSlip();
    result.Slip.Launch.reset();
    RaceResultDialogManager& dialog = RaceResultDialogManager::Open(screen.GetWorld(), result, stages.StageInfoList[0]);
    Run(0.1f);
    EXPECT_EQ(dialog.timeSlipContent->GetTransform().Find("TimeSlipRow_Launch"), nullptr);
    EXPECT_EQ(dialog.timeSlipContent->GetTransform().GetChild(1)->GetGameObject().Name(), "TimeSlipRow_ZeroTo100");
}

}  // namespace
