/*
 * Opens a display while the environment names no screen and checks both outcomes: a windowed open
 * returns null with a message that points to --headless, and a headless open succeeds.
 */
#include "engine/platform/Display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Holds a copy because setenv may overwrite what getenv pointed to. When it is empty the
    // variable was unset before, so the destructor clears it.
    std::optional<std::string> old_;
};

TEST(DisplayWithoutScreen, AWindowWithNowhereToShowIsRefusedWithAClearMessage) {
    // A driver choice inherited from the environment, such as dummy, could open a window without
    // any screen.
    ScopedEnv noDriverChoice("SDL_VIDEODRIVER", nullptr);
    ScopedEnv noX("DISPLAY", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    engine::DisplaySettings settings;
    settings.headless = false;
    std::string error;
    EXPECT_EQ(engine::Display::Open(settings, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(DisplayWithoutScreen, HeadlessRunsNeedNoScreen) {
    ScopedEnv noX("DISPLAY", nullptr);
    engine::DisplaySettings settings;
    settings.headless = true;
    std::string error;
    EXPECT_NE(engine::Display::Open(settings, &error), nullptr) << error;
}

}  // namespace
