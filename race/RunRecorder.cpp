/*
 * Builds a run in memory from a stream of frame steps and inputs. Each input is stamped with the
 * index of the newest step, so a frame's step has to be pushed before its inputs. Once the
 * recording flag drops, no call but Begin changes the run.
 */
#include "race/RunRecorder.h"

#include <stdexcept>

void RunRecorder::Begin(runfile::Run header) {
    run = std::move(header);
    run.steps.clear();
    run.events.clear();
    run.claimedTimeSec = 0.0f;
    recording = true;
    throttleHeld = shiftUpHeld = shiftDownHeld = false;
}

void RunRecorder::BeginFrame(float stepSec) {
    if (!recording) return;
    // A frame outside the bounds cannot be replayed: the run stops being recorded (the race
    // itself goes on) rather than leaving a file every replay refuses.
    if (!(stepSec >= runfile::MIN_STEP_SEC && stepSec <= runfile::MAX_STEP_SEC) ||
        run.steps.size() >= runfile::MAX_FRAMES) {
        // The negated range test also catches a NaN step, because comparisons with NaN are false.
        recording = false;
        return;
    }
    run.steps.push_back(stepSec);
}

void RunRecorder::Report(runfile::EventKind kind) {
    if (!recording) return;
    if (run.events.size() >= runfile::MAX_EVENTS) {
        recording = false;
        return;
    }
    // With three steps pushed the index is 2; the empty case keeps 0 - 1 from wrapping around.
    const std::uint32_t frame = run.steps.empty() ? 0 : static_cast<std::uint32_t>(run.steps.size() - 1);
    run.events.push_back({frame, kind});
}

void RunRecorder::ReportHeld(runfile::EventKind press, bool held) {
    using runfile::EventKind;
    bool* state = nullptr;
    EventKind release = press;
    switch (press) {
        case EventKind::THROTTLE_PRESS: state = &throttleHeld; release = EventKind::THROTTLE_RELEASE; break;
        case EventKind::SHIFT_UP_PRESS: state = &shiftUpHeld; release = EventKind::SHIFT_UP_RELEASE; break;
        case EventKind::SHIFT_DOWN_PRESS: state = &shiftDownHeld; release = EventKind::SHIFT_DOWN_RELEASE; break;
        default: throw std::invalid_argument("RunRecorder::ReportHeld wants a held control's press");
    }
    // Only changes are written: a control held for 100 frames gives one press and, when let go,
    // one release.
    if (*state == held) return;
    *state = held;
    Report(held ? press : release);
}

std::optional<runfile::Run> RunRecorder::Finish(float raceTimeSec) {
    if (!recording || run.steps.empty()) {
        recording = false;
        return std::nullopt;
    }
    recording = false;
    run.claimedTimeSec = raceTimeSec;
    return run;
}
