/*
 * Turns a start's judgement into its caption and its colour through two separate switches, so a
 * new LaunchTiming value needs a case in both.
 */
#include "presentation/LaunchLook.h"

#include "core/TextManager.h"

namespace launch_look {

std::string Caption(LaunchTiming timing) {
    using KEY = TextManager::KEY;
    switch (timing) {
    case LaunchTiming::PERFECT: return TextManager::Get(KEY::CAPTION_LAUNCH_PERFECT);
    case LaunchTiming::GOOD: return TextManager::Get(KEY::CAPTION_LAUNCH_GOOD);
    case LaunchTiming::BOG: return TextManager::Get(KEY::CAPTION_LAUNCH_BOG);
    case LaunchTiming::WHEELSPIN: return TextManager::Get(KEY::CAPTION_LAUNCH_WHEELSPIN);
    }
    // Only a number outside the enum gets here; it shows as an empty caption, and Color falls back
    // to white in the same way.
    return {};
}

engine::Color Color(LaunchTiming timing) {
    switch (timing) {
    case LaunchTiming::PERFECT: return engine::Color{1.0f, 0.79f, 0.19f, 1.0f};
    case LaunchTiming::GOOD: return engine::Color{0.31f, 0.83f, 0.42f, 1.0f};
    case LaunchTiming::BOG: return engine::Color{0.85f, 0.55f, 0.25f, 1.0f};
    case LaunchTiming::WHEELSPIN: return engine::Color{1.0f, 0.29f, 0.23f, 1.0f};
    }
    return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace launch_look
