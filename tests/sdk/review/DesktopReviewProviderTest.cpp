// The desktop's stand-in for the store review flow, on its own: the request's answer, the
// rating card the launch shows (over the game's dialogs, in the texts the game hands it at each
// launch), and the card's promise to end the flow exactly once, whichever way the player leaves,
// while no tap reaches the game beneath it.

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/review/DesktopReviewProvider.h"
#include "sdk/review/ReviewCard.h"

#include "support/UiBuilder.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using review_sdk::DesktopReviewProvider;
using review_sdk::ReviewCard;
using review_sdk::ReviewCardTexts;
using review_sdk::ReviewInfo;

// These tests drive the provider through two doors: most launch a card and press its buttons
// directly, while the last sends pointer events through an EventSystem so that hit-testing takes
// part. A launch leaves its trace in two places, the card object found by name in the world and
// the count in `finished`, and the tests compare both. A frame is run after each launch and each
// way out before the world is searched again, so the order is act, frame, look.
class DesktopReviewProviderTest : public testing_support::WorldFixture {
protected:
    engine::GameObject* Card() { return world.Find(ReviewCard::OBJECT_NAME); }
    // Looks the part up by its full path from the card's root and throws when it is absent, so
    // callers can dereference the result without a check and a renamed part fails the test with
    // its path in the message.
    engine::GameObject& Part(const std::string& path) {
        engine::GameObject* found = world.Find(std::string(ReviewCard::OBJECT_NAME) + "/ImageBG/ImageCard/" + path);
        if (!found) throw std::runtime_error("the card has no " + path);
        return *found;
    }
    // Searches below the named object, so one helper reads both a title and a button's label. A
    // missing text yields a marker string, which makes the comparison fail readably instead of
    // crashing.
    std::string TextOf(const std::string& path) {
        engine::Text* text = Part(path).GetComponentInChildren<engine::Text>();
        return text ? text->text : std::string("(no text)");
    }
    // Launches the flow as the review manager does, after a request.
    void Launch(DesktopReviewProvider& provider) {
        provider.LaunchReviewFlow(ReviewInfo{"desktop"}, [this] { ++finished; });
        Frame();
    }

    // GoogleTest builds a new fixture for each test, so this starts at 0 there; a test that
    // launches in a loop has to reset it itself.
    int finished = 0;
};

TEST_F(DesktopReviewProviderTest, TheRequestAnswersAtOnceAndFailsOnlyWhenAskedTo) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "--review-fails" : "normal");
        DesktopReviewProvider provider(world, fails);
        int answers = 0;
        bool ok = !fails;
        // Seeded with a non-empty token, so the failing case passes only if the callback really
        // delivered an empty one.
        ReviewInfo info{"unset"};
        provider.RequestReviewFlow([&](bool isSuccess, const ReviewInfo& given) {
            ++answers;
            ok = isSuccess;
            info = given;
        });
        EXPECT_EQ(answers, 1) << "answered before the call returns";
        EXPECT_EQ(ok, !fails);
        EXPECT_EQ(info.token.empty(), fails) << "a failed request hands the launch nothing";
        EXPECT_EQ(Card(), nullptr) << "the request shows nothing";
    }
}

TEST_F(DesktopReviewProviderTest, TheCardSitsOverTheDialogsAndSpeaksTheTextsOfEachLaunch) {
    ReviewCardTexts texts;
    DesktopReviewProvider english(world, false);
    Launch(english);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->GetComponent<engine::Canvas>()->sortingOrder, ReviewCard::SORTING_ORDER);
    EXPECT_EQ(TextOf("TextTitle"), texts.title) << "English without texts of the game's";
    EXPECT_EQ(TextOf("ButtonNotNow"), texts.notNow);
    // The first card has to be gone before the next launch: both carry the same object name, and a
    // lookup could otherwise read the English one.
    Part("ButtonNotNow").GetComponent<engine::Button>()->Press();
    Frame();

    std::string notNow = "Plus tard";
    int asked = 0;
    // Captures by reference, so changing `notNow` later alters what the next launch is given, and
    // `asked` counts calls across both launches. A provider that kept the first texts would still
    // show "Plus tard" at the second.
    DesktopReviewProvider translated(world, false, [&] {
        ++asked;
        ReviewCardTexts given;
        given.title = "DEADSHIFT vous plaît ?";
        given.notNow = notNow;
        return given;
    });
    Launch(translated);
    EXPECT_EQ(TextOf("TextTitle"), "DEADSHIFT vous plaît ?");
    EXPECT_EQ(TextOf("ButtonNotNow"), "Plus tard");
    Part("ButtonNotNow").GetComponent<engine::Button>()->Press();
    Frame();
    notNow = "Später";  // the language changed between two launches
    Launch(translated);
    EXPECT_EQ(TextOf("ButtonNotNow"), "Später");
    EXPECT_EQ(asked, 2) << "the texts are asked at each launch";
}

TEST_F(DesktopReviewProviderTest, EveryWayOutEndsTheFlowOnceAndTakesTheCardAway) {
    for (const char* button : {"ButtonStar1", "ButtonStar2", "ButtonStar3", "ButtonStar4", "ButtonStar5", "ButtonNotNow"}) {
        SCOPED_TRACE(button);
        finished = 0;
        DesktopReviewProvider provider(world, false);
        Launch(provider);
        // Card and button are fetched before the press, and the second Close comes before the next
        // frame, while the component is still expected to exist. After that frame the pointer must
        // not be used.
        ReviewCard* card = Card()->GetComponent<ReviewCard>();
        engine::Button& pressed = *Part(button).GetComponent<engine::Button>();
        pressed.Press();
        EXPECT_EQ(finished, 1);
        card->Close();  // a second tap in the same frame
        EXPECT_EQ(finished, 1) << "the flow ends once";
        Frame();
        EXPECT_EQ(Card(), nullptr);
    }
}

TEST_F(DesktopReviewProviderTest, NoTapGoesThroughTheCardToTheGame) {
    engine::GameObject& game = testing_support::MakeCanvas(world, "CanvasGame", 10);
    engine::GameObject& under = testing_support::MakeWidget(world, "ButtonUnder", game, 100, 50, 200, 100);
    under.AddComponent<engine::Image>();
    int gameTaps = 0;
    under.AddComponent<engine::Button>().onClick.AddListener([&gameTaps] { ++gameTaps; });
    engine::EventSystem events(&world);
    // Press() would skip the question of which object lies on top, so this sends a down and an up
    // at one point, then runs a frame to let a closed card disappear.
    const auto tap = [&](engine::Vector2 at) {
        events.Process(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, at));
        events.Process(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, at));
        Frame();
    };
    tap({100, 50});
    // Proves the point really hits the game's button; without it, a count that stays at 1 under
    // the card would show nothing.
    ASSERT_EQ(gameTaps, 1) << "the game's button answers while no card is up";

    DesktopReviewProvider provider(world, false);
    Launch(provider);
    tap({100, 50});  // on the dimmer, over the game's button
    EXPECT_EQ(gameTaps, 1);
    EXPECT_EQ(finished, 0) << "the dimmer is no way out";
    ASSERT_NE(Card(), nullptr);

    // The sums come to (640, 460). The position is written out by hand, so moving the card or its
    // button means changing it here too.
    tap({390 + 170 + 80, 210 + 222 + 28});  // the middle of the card's "Not now"
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Card(), nullptr);
    tap({100, 50});
    EXPECT_EQ(gameTaps, 2) << "the game answers again once the card is gone";
}

}  // namespace
