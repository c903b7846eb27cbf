// The four boxes on a real world with their shipped templates: stacking and close order, the
// close action's moment (0.2 s after the press, while the box still counts), a box opened by a
// close action, presses during a close, the yes/no box, and the input box's refusals.

#include "support/GameWorldFixture.h"

#include "core/TextManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DialogKeys.h"
#include "engine/ui/InputField.h"

#include <optional>

namespace {

using testing_support::GameWorldFixture;

// Opens boxes through GameManager, presses their buttons by path and runs the world on until the
// close is through. Message boxes, plain and big, share canvasList and closeActionList, which grow
// and shrink together with the newest box last. The yes/no box and the input box have a pointer
// each, which is empty again once the box has closed. An index into the list holds only until the
// next close, so tests that look at a box across a close keep a reference to it.
class MessageBoxesTest : public GameWorldFixture {
protected:
    // The base SetUp() goes first, before Boot() uses what the fixture prepares. Both pointers
    // lead into the booted root, which outlasts scene changes.
    void SetUp() override {
        GameWorldFixture::SetUp();
        game = &Boot();
        boxes = &game->MessageBoxList();
    }
    // Index 0 is the oldest open message box. at() throws on an index past the end, so a box that
    // is missing fails the test instead of reading outside the list.
    engine::GameObject& Box(int i) { return *boxes->canvasList.at(static_cast<std::size_t>(i)); }
    int SortingOrder(engine::GameObject& box) { return box.GetComponent<engine::Canvas>()->sortingOrder; }

    GameManager* game = nullptr;
    MessageBoxes* boxes = nullptr;
};

TEST_F(MessageBoxesTest, ALaterBoxStacksOverTheFirstAndClosingItLeavesTheFirst) {
    bool firstClosed = false;
    game->ShowMessageBox("first", [&] { firstClosed = true; });
    game->ShowMessageBox("second", {});
    ASSERT_EQ(boxes->OpenMessageBoxCount(), 2);
    ASSERT_EQ(boxes->closeActionList.size(), 2u);
    // Taken while both boxes are open. After the close, Box(0) is compared by address with this
    // one, which shows that the right box was removed and not just one of the two.
    engine::GameObject& first = Box(0);
    engine::GameObject& second = Box(1);
    EXPECT_EQ(TextOf(first, MessageBoxes::PATH_TEXT), "first");
    EXPECT_EQ(TextOf(second, MessageBoxes::PATH_BUTTON_CLOSE + std::string("/Text")),
              TextManager::Get(TextManager::KEY::CAPTION_CLOSE));
    EXPECT_EQ(SortingOrder(second), SortingOrder(first) + 1);
    EXPECT_GT(second.GetTransform().GetSiblingIndex(), first.GetTransform().GetSiblingIndex());

    Press(second, MessageBoxes::PATH_BUTTON_CLOSE);
    RunFor(0.5f);
    ASSERT_EQ(boxes->OpenMessageBoxCount(), 1);
    EXPECT_EQ(&Box(0), &first);
    EXPECT_EQ(boxes->closeActionList.size(), 1u);
    EXPECT_FALSE(firstClosed);
}

TEST_F(MessageBoxesTest, TheCloseActionRunsAfterTheEffectWhileTheBoxStillCountsAndMayOpenTheNextBox) {
    // Optional, so that "has not run yet" differs from "ran and counted 0".
    std::optional<int> countWhenActionRan;
    game->ShowMessageBox("first", [&] {
        // Read before the next box opens, so the 1 expected below is the closing box alone.
        countWhenActionRan = boxes->OpenMessageBoxCount();
        // At this moment the list holds the closing box at 0 and the new one at 1. The close must
        // then remove its own box and not the last entry, or "next" would vanish and "first" would
        // stay.
        game->ShowMessageBox("next", {});
    });
    Press(Box(0), MessageBoxes::PATH_BUTTON_CLOSE);
    // The effect takes 0.2 s: at 0.15 s the action must not have run, and at 0.15 + 0.15 = 0.3 s
    // it must have.
    RunFor(0.15f);
    EXPECT_FALSE(countWhenActionRan) << "the close effect is still running";
    RunFor(0.15f);
    ASSERT_TRUE(countWhenActionRan);
    EXPECT_EQ(*countWhenActionRan, 1) << "the closing box is still counted";
    RunFor(0.5f);
    ASSERT_EQ(boxes->OpenMessageBoxCount(), 1) << "the new box stays";
    EXPECT_EQ(TextOf(Box(0), MessageBoxes::PATH_TEXT), "next");
    EXPECT_TRUE(Box(0).ActiveInHierarchy());
    Press(Box(0), MessageBoxes::PATH_BUTTON_CLOSE);
    RunFor(0.5f);
    EXPECT_EQ(boxes->OpenMessageBoxCount(), 0);
}

TEST_F(MessageBoxesTest, APressRepeatedDuringTheCloseClosesOneBoxOnce) {
    int firstActions = 0, secondActions = 0;
    game->ShowMessageBox("first", [&] { ++firstActions; });
    // The big box goes into the same list as the plain one, so it is Box(1) and lies on top.
    game->ShowMessageBoxBig("title", "second", [&] { ++secondActions; });
    EXPECT_EQ(TextOf(Box(1), MessageBoxes::PATH_TEXT_TITLE), "title");
    EXPECT_EQ(TextOf(Box(1), MessageBoxes::PATH_TEXT_CONTENTS), "second");
    Press(Box(1), MessageBoxes::PATH_BUTTON_CLOSE);
    // One frame puts the second press inside the running close effect, not in the same moment as
    // the first.
    Frame();
    Press(Box(1), MessageBoxes::PATH_BUTTON_CLOSE);
    RunFor(0.6f);
    EXPECT_EQ(secondActions, 1);
    EXPECT_EQ(firstActions, 0) << "the box under it was not pressed";
    EXPECT_EQ(boxes->OpenMessageBoxCount(), 1);
}

TEST_F(MessageBoxesTest, YesAndNoEachRunTheirActionOnceAndCloseTheBox) {
    int yes = 0, no = 0;
    game->ShowMessageBoxYesNo("buy it?", [&] { ++yes; }, [&] { ++no; });
    ASSERT_TRUE(boxes->canvasMessageBoxYesNo);
    engine::GameObject& box = *boxes->canvasMessageBoxYesNo;
    EXPECT_EQ(TextOf(box, MessageBoxes::PATH_TEXT_MESSAGE), "buy it?");
    EXPECT_EQ(TextOf(box, MessageBoxes::PATH_BUTTON_YES + std::string("/Text")), TextManager::Get(TextManager::KEY::CAPTION_YES));
    EXPECT_EQ(TextOf(box, MessageBoxes::PATH_BUTTON_NO + std::string("/Text")), TextManager::Get(TextManager::KEY::CAPTION_NO));
    // No frame runs between these three presses. The first one decides, so neither the second yes
    // nor the no may count, even though the box is still there to be pressed.
    Press(box, MessageBoxes::PATH_BUTTON_YES);
    Press(box, MessageBoxes::PATH_BUTTON_YES);  // a double tap buys once
    Press(box, MessageBoxes::PATH_BUTTON_NO);
    RunFor(0.5f);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(boxes->canvasMessageBoxYesNo);

    // Asked again after a close, which also shows that the box can be reopened. The no action is
    // left empty, and the press must still close the box.
    game->ShowMessageBoxYesNo("again?", [&] { ++yes; }, {});
    Press(*boxes->canvasMessageBoxYesNo, MessageBoxes::PATH_BUTTON_NO);
    RunFor(0.5f);
    EXPECT_EQ(yes, 1) << "an absent no action is skipped";
    EXPECT_FALSE(boxes->canvasMessageBoxYesNo);
}

// One row of the table. With a refusal set, `accepted` is not looked at; without one, it is the
// text that the callback must receive.
struct InputCase {
    const char* name;
    const char* typed;
    std::optional<TextManager::KEY> refusal;  // nothing: the box closes and passes `accepted` on
    const char* accepted = "";
};

class InputTextBoxTest : public MessageBoxesTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputTextBoxTest, OKRefusesAnEmptyTextAndTheBackupSeparators) {
    const InputCase& c = GetParam();
    std::optional<std::string> accepted;
    game->ShowInputTextBox("restore ID", "", [&](const std::string& text) { accepted = text; }, {});
    // This reference is used after the wait only in the refused case, where the box stays open.
    // The other branch looks at the pointer instead, since the box is gone by then.
    engine::GameObject& box = *boxes->canvasInputTextBox;
    // The text goes through the field as typing would, so what OK sees can differ from c.typed:
    // "12\t34" arrives as "1234".
    At(box, MessageBoxes::PATH_INPUT_FIELD).GetComponent<engine::InputField>()->SetText(c.typed);
    Press(box, MessageBoxes::PATH_BUTTON_OK);
    RunFor(0.5f);
    if (c.refusal) {
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(boxes->canvasInputTextBox) << "the input box stays open";
        ASSERT_EQ(boxes->OpenMessageBoxCount(), 1);
        EXPECT_EQ(TextOf(Box(0), MessageBoxes::PATH_TEXT), TextManager::Get(*c.refusal));
        // The refusal has to lie above the input box, or the player would not see why OK did
        // nothing.
        EXPECT_GT(SortingOrder(Box(0)), box.GetComponent<engine::Canvas>()->sortingOrder) << "told over the input box";
    } else {
        ASSERT_TRUE(accepted);
        EXPECT_EQ(*accepted, c.accepted) << "not trimmed";
        EXPECT_FALSE(boxes->canvasInputTextBox);
        EXPECT_EQ(boxes->OpenMessageBoxCount(), 0);
    }
}

// The single space is accepted as it stands, so the check is for an empty text and not for a blank
// one. The names become part of the test names, where GoogleTest wants letters and digits and no
// repeats.
INSTANTIATE_TEST_SUITE_P(
    Refusals, InputTextBoxTest,
    testing::Values(InputCase{"Empty", "", TextManager::KEY::MSG_TEMPLATE_ERROR_NOT_INPUT_TEXT},
                    InputCase{"Colon", "12:34", TextManager::KEY::MSG_TEMPLATE_ERROR_CONTAINS_CHAR_OF_CAN_NOT_USE},
                    // The field itself never takes a control character, so a tab cannot reach
                    // the backup text either way.
                    InputCase{"TabDroppedByTheField", "12\t34", std::nullopt, "1234"},
                    InputCase{"OneSpace", " ", std::nullopt, " "},
                    InputCase{"Digits", "1234567890", std::nullopt, "1234567890"}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(MessageBoxesTest, CancelClosesWithoutCheckingTheText) {
    bool cancelled = false;
    // The field is left empty, which OK would refuse with a message box. Neither that box nor this
    // callback may turn up on the way through Cancel.
    game->ShowInputTextBox("password", "", [](const std::string&) { FAIL() << "OK was not pressed"; },
                           [&] { cancelled = true; });
    EXPECT_EQ(TextOf(*boxes->canvasInputTextBox, MessageBoxes::PATH_BUTTON_CANCEL + std::string("/Text")),
              TextManager::Get(TextManager::KEY::CAPTION_CANCEL));
    Press(*boxes->canvasInputTextBox, MessageBoxes::PATH_BUTTON_CANCEL);
    RunFor(0.5f);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(boxes->canvasInputTextBox);
    EXPECT_EQ(boxes->OpenMessageBoxCount(), 0) << "no refusal for an empty field";
}

TEST_F(MessageBoxesTest, DesktopKeysAnswerTheTopmostBoxOnly) {
    int firstClosed = 0, yes = 0, no = 0;
    game->ShowMessageBoxYesNo("sure?", [&] { ++yes; }, [&] { ++no; });
    // Opened after the question and so lies over it; the first Return belongs to this box.
    game->ShowMessageBox("on top", [&] { ++firstClosed; });
    Frame();
    EXPECT_TRUE(engine::DialogKeys::Press(world, engine::Key::Return)) << "Return presses the message box's close";
    RunFor(0.5f);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(yes + no, 0) << "the question under it was not touched";
    // The same key as above, but now the question is the topmost box. False means that no button
    // took the key, so a stray Return cannot answer yes.
    EXPECT_FALSE(engine::DialogKeys::Press(world, engine::Key::Return)) << "a yes/no box has no button for Return";
    EXPECT_TRUE(engine::DialogKeys::Press(world, engine::Key::Escape)) << "Escape answers no";
    RunFor(0.5f);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
}

TEST_F(MessageBoxesTest, BoxesStayOpenAcrossASceneChange) {
    // The new scene builds nothing, so a box found after the change can only be the one opened
    // before it.
    world.Scenes().Register("Next", [](engine::World&) {});
    game->ShowMessageBox("network error", {});
    world.LoadScene("Next");
    Frame();
    ASSERT_EQ(boxes->OpenMessageBoxCount(), 1);
    EXPECT_TRUE(Box(0).ActiveInHierarchy());
    // Being visible is not enough: the button and the close effect have to work in the new scene
    // too.
    Press(Box(0), MessageBoxes::PATH_BUTTON_CLOSE);
    RunFor(0.5f);
    EXPECT_EQ(boxes->OpenMessageBoxCount(), 0);
}

}  // namespace
