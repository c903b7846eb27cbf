// The built game performing play scripts (deadshift --headless --fast --play-script): what a
// failing script leaves behind (exit code 3, one FILE:LINE line, the frame of the failure),
// and that a fast run is the same every time and runs the wall clock with its frames.
#include "engine/render/PixelBuffer.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::ReadFile;

// What one run of the game left behind, filled by Play after the process has ended.
struct GameRun {
    // Stays -1 when the game did not exit by itself, for instance when a signal ended it, so a
    // crash can't pass for an expected code such as 0 or 3.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class PlayScriptGameTest : public ::testing::Test {
protected:
    // The scripts, save folders, pictures and captured output of a test all land here, because
    // Play makes it the working directory of the game.
    testing_support::TempDir dir{"playscript"};

    // Writes the text byte for byte and returns the full path. The unnamed stream closes at the
    // end of its statement, so the script is complete on disk before a game can start on it; a
    // second call with the same name replaces the first script.
    std::filesystem::path Script(const std::string& name, const std::string& text) {
        const std::filesystem::path file = dir / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Runs the game on the script in the temp folder, with its own save folder.
    GameRun Play(const std::filesystem::path& script, const std::string& saveName = "save",
             const std::string& extra = "--scene Gallery", const std::string& speed = "--fast") {
        // The cd lets the pictures named in a script land in the temp folder, and passing only the
        // script's file name keeps that folder out of error lines, so they can be compared whole
        // ("fail.play:3: ..."). Paths stand in single quotes for the shell, so none may contain
        // one. Each run overwrites out.txt and err.txt.
        const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless " + speed + " --save-dir '" +
                                    (dir / saveName).string() + "' " + extra + " --play-script '" + script.filename().string() +
                                    "' > out.txt 2> err.txt";
        // The result is a wait status, not the exit code itself, hence the macros below that
        // unpack it.
        const int status = std::system(command.c_str());
        GameRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(dir / "out.txt");
        run.err = ReadFile(dir / "err.txt");
        return run;
    }
    // Lists the whole save as text. The tool's errors go into the same dump, so a failed call
    // shows its reason in the message; the text is read back before another call overwrites
    // dump.txt.
    std::string SaveDump(const std::string& saveName) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / saveName / "prefs.sqlite").string() +
                                    "' list > '" + (dir / "dump.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "dump.txt");
        return ReadFile(dir / "dump.txt");
    }
};

}  // namespace

TEST_F(PlayScriptGameTest, AFailingStepExitsWithThreeNamingItsLineAndLeavesItsFrame) {
    struct Case {
        const char* script;
        const char* line;  // the whole of standard error
    };
    // Each expected line is compared in full, final newline included, and carries the number of
    // the failing step: 3 in the first case, whose second click on the button meets the open
    // dialog.
    const Case cases[] = {
        {"click ButtonOpenDialog\nwait-object ButtonClose\nclick ButtonOpenDialog\n",
         "fail.play:3: click ButtonOpenDialog: covered by \"CanvasDialog/ImageBG\"\n"},
        {"wait-scene Gallery\nclick ButtonDisabled\n", "fail.play:2: click ButtonDisabled: disabled\n"},
        {"expect-text ButtonOpenDialog \"OPEN\"\n",
         "fail.play:1: expect-text ButtonOpenDialog: shows \"OPEN DIALOG\", expected \"OPEN\"\n"},
        {"wait 1\nclick ButtonOpenDialog\nclik ButtonClose\n",
         "fail.play:3: unknown step \"clik\" (deadshift --play-script --help lists the steps)\n"},
        {"wait-scene TopScene 0.5\n", "fail.play:1: wait-scene TopScene: timed out after 0.5 s (the scene is \"Gallery\")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::filesystem::path script = Script("fail.play", c.script);
        const GameRun run = Play(script);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, c.line);
        const std::filesystem::path picture = dir / "fail.play.fail.png";
        // Asking the size of a missing file would throw, so a missing picture counts as 0 bytes
        // and fails the comparison instead.
        EXPECT_GT(std::filesystem::exists(picture) ? std::filesystem::file_size(picture) : 0u, 1000u);
        // All cases share one script name, so a picture left here would let the next case pass
        // without making its own.
        std::filesystem::remove(picture);
    }
}

// Play hands over just the name "scripts", which is why the message starts with it; there is no
// line number, as no step was read.
TEST_F(PlayScriptGameTest, AFolderGivenAsTheScriptFailsTheRunInsteadOfPlayingNothing) {
    std::filesystem::create_directories(dir / "scripts");
    const GameRun run = Play(dir / "scripts");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "scripts: cannot read the play script: it is a folder, not a file\n");
}

// Each run gets its own save folder, so the second doesn't start from what the first one saved.
TEST_F(PlayScriptGameTest, TheSameFastScriptGivesTheSameFramesAndTheSameSave) {
    const std::filesystem::path script = Script("same.play",
                                                "click ButtonOpenDialog\n"
                                                "wait 0.3\n"  // in the middle of the pop-up
                                                "screenshot first.png\n"
                                                "click ButtonClose\n"
                                                "wait-gone CanvasDialog\n"
                                                "type InputFieldID \" again\"\n"
                                                "wait 1.7\n"
                                                "screenshot second.png\n");
    ASSERT_EQ(Play(script, "saveA").exitCode, 0) << ReadFile(dir / "err.txt");
    // The second run writes the same two file names, so the first run's pictures are moved aside
    // before it starts.
    std::filesystem::rename(dir / "first.png", dir / "firstA.png");
    std::filesystem::rename(dir / "second.png", dir / "secondA.png");
    ASSERT_EQ(Play(script, "saveB").exitCode, 0) << ReadFile(dir / "err.txt");

    const std::string firstA = ReadFile(dir / "firstA.png");
    EXPECT_GT(firstA.size(), 1000u);
    // Compared inside EXPECT_TRUE so that a difference doesn't print the bytes of both pictures.
    EXPECT_TRUE(firstA == ReadFile(dir / "first.png"));
    EXPECT_TRUE(ReadFile(dir / "secondA.png") == ReadFile(dir / "second.png"));
    EXPECT_FALSE(firstA == ReadFile(dir / "second.png"));  // the two moments differ
    EXPECT_EQ(SaveDump("saveA"), SaveDump("saveB"));
}

TEST_F(PlayScriptGameTest, WithoutQuitAHeadlessRunEndsAfterTheLastStep) {
    const GameRun run = Play(Script("end.play", "print-text TextTitle\n"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "TextTitle\tDeadshift — gallery\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "end.play.fail.png"));
}

TEST_F(PlayScriptGameTest, AFastRunMovesTheWallClockAndRealTimeWaitsWithItsFrames) {
    // The gallery waits three real seconds and shows the device clock; a fast run starts that
    // clock at 2024-01-01 12:00:00 and moves it 1/60 s a frame.
    const GameRun run = Play(Script("clock.play",
                                    "expect-text TextRealTimeWait \"Real-time wait (3 s): waiting\"\n"
                                    "wait 2.9\n"
                                    "expect-text TextRealTimeWait \"Real-time wait (3 s): waiting\"\n"
                                    "wait 0.2\n"
                                    "expect-text TextRealTimeWait \"Real-time wait (3 s): done\"\n"
                                    "wait 7\n"
                                    "print-text TextClock\n"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The waits add up to 2.9 + 0.2 + 7 = 10.1 s, so the clock shows ten whole seconds past noon.
    EXPECT_EQ(run.out, "TextClock\tDevice clock 2024-01-01 12:00:10\n");
}

TEST_F(PlayScriptGameTest, AFastRunShowsWhatARealTimeRunShows) {
    // Painted every frame and waited for, or painted only for its pictures: the same frames.
    const std::filesystem::path script = Script("pace.play",
                                                "click ButtonOpenDialog\n"
                                                "wait 0.3\n"  // in the middle of the pop-up
                                                "screenshot pace.png\n");
    ASSERT_EQ(Play(script, "saveFast").exitCode, 0) << ReadFile(dir / "err.txt");
    std::filesystem::rename(dir / "pace.png", dir / "fast.png");
    // The empty last argument drops --fast; the scene repeats the default only to reach that
    // parameter.
    ASSERT_EQ(Play(script, "saveReal", "--scene Gallery", "").exitCode, 0) << ReadFile(dir / "err.txt");

    const auto fast = engine::PixelBuffer::Load(dir / "fast.png");
    const auto real = engine::PixelBuffer::Load(dir / "pace.png");
    ASSERT_TRUE(fast && real);
    // The loop takes its bounds from the fast picture and uses them on both, so the sizes must
    // agree first.
    ASSERT_EQ(fast->Width(), real->Width());
    ASSERT_EQ(fast->Height(), real->Height());
    int differing = 0;
    for (int y = 0; y < fast->Height(); ++y) {
        if (y >= 610 && y < 690) continue;  // the device clock line: a fast run's clock starts at 12:00
        for (int x = 0; x < fast->Width(); ++x) {
            const engine::Pixel& a = fast->At(x, y);
            const engine::Pixel& b = real->At(x, y);
            // A pixel counts once however many of its colour channels differ; alpha is not
            // compared.
            differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}
