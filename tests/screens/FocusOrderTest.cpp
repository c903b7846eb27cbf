// The keyboard and controller focus on the menu and on each of its dialogs: Tab walks the
// controls of the screen on top in reading order, never a hidden or disabled one nor one under
// the open dialog, and wraps round; Escape leaves a dialog and the focus goes back to the
// control that opened it.
#include "screens/MenuFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

class FocusOrderTest : public testing_support::MenuFixture {
protected:
    void Key(engine::Key key) {
        screen.GetFrontend().Inject(engine::InputEvent::KeyPress(key));
        screen.GetFrontend().Inject(engine::InputEvent::KeyRelease(key));
        Run(1.0f / 60);
    }
    std::string Focused() {
        engine::Selectable* focused = engine::FocusNavigator::Focused(World());
        if (!focused) return "(none)";
        return focused->GetTransform().Parent()->GetGameObject().Name() + "/" + focused->GetGameObject().Name();
    }
    // The names Tab visits from the first control, once round.
    std::vector<std::string> TabOrder() {
        std::vector<std::string> seen;
        // A dialog that opened while the focus was shown takes it on its first control; else
        // the first Tab shows it there.
        if (!engine::FocusNavigator::IsShown(World()) || !engine::FocusNavigator::Focused(World())) Key(engine::Key::Tab);
        const engine::Selectable* first = engine::FocusNavigator::Focused(World());
        seen.push_back(Focused());
        for (int i = 0; i < 60; ++i) {
            Key(engine::Key::Tab);
            if (engine::FocusNavigator::Focused(World()) == first) break;
            seen.push_back(Focused());
        }
        return seen;
    }
};

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

TEST_F(FocusOrderTest, TabWalksEachScreenInReadingOrderAndEscapeGivesTheFocusBackToTheOpener) {
    struct Case {
        const char* screen;
        const char* opens;  // pressed by Tab and Return from the screen before; empty: none
        bool leaves;        // Escape closes it, and the focus is on the opener again
        const char* order;  // the Tab order from the first control, once round (a pattern)
    };
    // A fresh save on Stage 1: no previous stage (hidden), Normal to Expert locked
    // (disabled). Each dialog takes the focus on its first control when it opens, and
    // nothing under it is in its order.
    const Case cases[] = {
        {"menu", "", false,
         "ImageBG/ButtonEasy ImageBG/ButtonNextStage ImageBG/ButtonConfig ImageBG/ButtonGarage ImageBG/ButtonQuest "
         "ImageBG/ButtonLeaderboard ImageBG/ButtonStartRace"},
        {"options", "ImageBG/ButtonConfig", false,
         "ImageDialog/ToggleMusic ImageDialog/ToggleReducedMotion ImageDialog/ToggleSE ImageDialog/ToggleColorBlind "
         "ImageDialog/ToggleVibration ImageDialog/ButtonLanguage ImageDialog/ToggleShiftCue ImageDialog/ButtonControls "
         "ImageDialog/ToggleGhost ImageDialog/ButtonInquiry ImageDialog/ButtonCloudBackup ImageDialog/ButtonCredit ImageDialog/ButtonPrivacyPolicy "
         "ImageDialog/ButtonClose"},
        {"controls over the options", "ImageDialog/ButtonControls", true,
         "ImageDialog/ButtonKeyShiftUp ImageDialog/ButtonKeyShiftDown ImageDialog/ButtonKeyFire "
         "ImageDialog/ButtonKeyThrottle ImageDialog/ButtonReset ImageDialog/ButtonClose"},
        // The credit list scrolls to each row the focus reaches, and is read through before
        // the close button below it.
        {"credits over the options", "ImageDialog/ButtonCredit", true,
         "(Content/ButtonCredit(Genre|Content) ){8,}ImageDialog/ButtonClose"},
        {"cloud backup over the options", "ImageDialog/ButtonCloudBackup", true,
         "ImageMenu/ButtonGoToCloudBackup ImageMenu/ButtonGoToRestore ImageMenu/ButtonClose"},
        {"options, left", "", true, ".*"},
        {"garage", "ImageBG/ButtonGarage", true,
         "ImageParameterFrame0/ButtonPowerUp ImageDialog/ButtonPrevVehicle ImageDialog/ButtonNextVehicle "
         "ImageParameterFrame1/ButtonPowerUp ImageParameterFrame2/ButtonPowerUp ImageParameterFrame3/ButtonPowerUp "
         "ImageParameterFrame4/ButtonPowerUp ImageDialog/ButtonClose"},
        {"garage before a race", "ImageBG/ButtonStartRace", true,
         "ImageDialog/ButtonPrevVehicle ImageDialog/ButtonNextVehicle ImageDialog/ButtonStartRace ImageDialog/ButtonClose"},
        {"quests", "ImageBG/ButtonQuest", true, "ImageDialog/ButtonClose"},
        // Racing a ghost is off (no run to race): only the close button takes the focus.
        {"leaderboard", "ImageBG/ButtonLeaderboard", true, "ImageDialog/ButtonClose"},
    };
    StartMenu();
    Run(0.5f);
    std::vector<std::string> openers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        if (*c.opens) {
            for (int i = 0; i < 40 && Focused() != c.opens; ++i) Key(engine::Key::Tab);
            ASSERT_EQ(Focused(), c.opens);
            openers.push_back(c.opens);
            Key(engine::Key::Return);
            Run(0.4f);
        }
        const std::string order = Joined(TabOrder());
        EXPECT_TRUE(std::regex_match(order, std::regex(c.order))) << order;
        if (c.leaves) {
            Key(engine::Key::Escape);
            Run(0.4f);
            EXPECT_EQ(Focused(), openers.back());
            openers.pop_back();
        }
    }
}

}  // namespace
