// The game's message boxes drawn headless over the gallery: the screen dims, the panel with
// its text and button sits in the middle, a second box stacks over the first, a tap on the
// close button (through the real pointer path) takes the top one away, and the input box shows
// its field and two buttons. Region checks, not image comparisons; the frames are written to
// the build folder for a look ("message_box.png", "message_box_stacked.png", "input_box.png").

#include "support/GameScreenFixture.h"
#include "support/PixelRegion.h"

namespace {

using engine::PixelBuffer;

float Brightness(const PixelBuffer& p, int x0, int y0, int w, int h) {
    return testing_support::Region(p, x0, y0, w, h).Brightness();
}

class MessageBoxScreen : public testing_support::GameScreenFixture {};

TEST_F(MessageBoxScreen, ABoxDimsTheScreenStacksAndClosesOnATap) {
    const PixelBuffer before = Run(0.3f);
    game->ShowMessageBox("The video could not be loaded.\nPlease try again in a moment.", {});
    const PixelBuffer shown = Run(0.5f);
    shown.SavePng("message_box.png");
    // Outside the panel the gallery is dimmed to a fifth; the panel itself is lit.
    EXPECT_LT(Brightness(shown, 1120, 60, 120, 120), Brightness(before, 1120, 60, 120, 120) * 0.5f + 1.0f);
    EXPECT_GT(Brightness(shown, 400, 220, 40, 40), Brightness(shown, 40, 600, 40, 40) + 30.0f) << "panel over dimmer";
    EXPECT_GT(Brightness(shown, 600, 450, 80, 20), 60.0f) << "the close button at the panel's foot";

    game->ShowMessageBox("A second message over the first.", {});
    const PixelBuffer stacked = Run(0.5f);
    stacked.SavePng("message_box_stacked.png");
    EXPECT_LT(Brightness(stacked, 1120, 60, 120, 120), Brightness(shown, 1120, 60, 120, 120)) << "two dimmers";

    Tap({640, 462});  // the top box's close button
    Run(0.6f);
    EXPECT_EQ(game->MessageBoxList().OpenMessageBoxCount(), 1);
    Tap({640, 462});
    const PixelBuffer closed = Run(0.6f);
    EXPECT_EQ(game->MessageBoxList().OpenMessageBoxCount(), 0);
    EXPECT_NEAR(Brightness(closed, 1120, 60, 120, 120), Brightness(before, 1120, 60, 120, 120), 3.0f);
}

TEST_F(MessageBoxScreen, TheInputBoxShowsItsFieldAndButtons) {
    game->ShowInputTextBox("Enter the restore ID", "1234567890", [](const std::string&) {}, {});
    const PixelBuffer shown = Run(0.5f);
    shown.SavePng("input_box.png");
    // The field is a light strip across the panel's middle; OK is green, cancel red.
    EXPECT_GT(Brightness(shown, 420, 346, 60, 20), 150.0f);
    const auto ok = shown.At(412, 500), cancel = shown.At(692, 500);
    EXPECT_GT(ok.g, ok.r) << "OK is green";
    EXPECT_GT(cancel.r, cancel.g) << "cancel is red";
}

}  // namespace
