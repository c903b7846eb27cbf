/*
 * Writes two gallery texts: the device clock, formatted anew at each Update, and a real-time wait
 * that Start launches as a task and that reports when it has ended.
 */
#include "screens/Gallery/GalleryClock.h"

#include "engine/tasks/Wait.h"
#include "engine/scene/WallClock.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace {

std::string RealWaitLine(bool done) {
    char line[64];
    // %g drops trailing zeros, so 3.0 is shown as 3.
    std::snprintf(line, sizeof line, "Real-time wait (%g s): %s", static_cast<double>(GalleryClock::REAL_TIME_WAIT_SEC),
                  done ? "done" : "waiting");
    return line;
}

}  // namespace

void GalleryClock::Start() {
    if (engine::Text* text = realWaitText.Get()) text->text = RealWaitLine(false);
    StartTask(WaitInRealTime());
}

void GalleryClock::Update() {
    engine::Text* text = clockText.Get();
    if (!text) return;
    const engine::DateTime now = engine::WallClock::Now();
    char line[64];
    std::snprintf(line, sizeof line, "Device clock %04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    text->text = line;
}

engine::Task GalleryClock::WaitInRealTime() {
    co_await engine::WaitRealSeconds(REAL_TIME_WAIT_SEC);
    // The handle is resolved again after the wait, because the text may be gone by then.
    if (engine::Text* text = realWaitText.Get()) text->text = RealWaitLine(true);
}
