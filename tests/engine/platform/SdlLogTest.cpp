// SDL's own messages reach the game's log under "sdl" at SDL's level, so they follow the
// log's sink and format like every other line; and the engine's own picture and font
// problems are lines of the log, not SDL's.
#include "engine/log/LogCapture.h"
#include "engine/platform/SdlLog.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlLog, SdlsMessagesAreLinesOfTheGamesLogAtTheirLevel) {
    engine::LogCapture capture;
    engine::SdlLog::Route();
    engine::SdlLog::Route();  // again: still one line a message
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no vsync on this display");
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "device lost");
    SDL_Log("plain %d", 7);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u) << capture.Text();
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].area, "sdl");
    EXPECT_EQ(lines[0].message, "no vsync on this display");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[2].message, "plain 7");

    engine::Sprite::ClearCache();
    engine::Sprite::Load("Images/UI/no_such_picture_anywhere");
    const auto all = capture.Lines();
    ASSERT_EQ(all.size(), 4u) << capture.Text();
    EXPECT_EQ(all[3].area, "picture");
    EXPECT_EQ(all[3].level, engine::LogLevel::Warning);
    EXPECT_EQ(all[3].message.rfind("\"Images/UI/no_such_picture_anywhere\" is missing", 0), 0u) << all[3].message;
    engine::Sprite::ClearCache();
}

}  // namespace
