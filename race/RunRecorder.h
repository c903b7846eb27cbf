#pragma once
// RunRecorder: writes down a race as a run while it is played. The race's input path reports
// to it — each frame's step as the frame begins, and every input as it reaches the race
// (a control pressed or released, a fire tap, the pause dialog opened or closed) — and at
// the finish it hands over the run with the race time. It keeps only what it is told, so
// a replay that feeds the same inputs at the same frames records the same run.

#include "race/RunFile.h"

#include <optional>

class RunRecorder {
public:
    // What the run is of; the frames and inputs start empty.
    void Begin(runfile::Run header);
    bool IsRecording() const { return recording; }

    // A new frame of this step begins; inputs reported after it belong to it.
    void BeginFrame(float stepSec);
    // An input reached the race in the current frame (before the first frame: in frame 0).
    void Report(runfile::EventKind kind);
    // A held control's state as the race sees it this frame; reports the press or the
    // release when it changed.
    void ReportHeld(runfile::EventKind press, bool held);

    // The run, finished with its race time; nothing when no frame was recorded.
    std::optional<runfile::Run> Finish(float raceTimeSec);

private:
    runfile::Run run;
    bool recording = false;
    bool throttleHeld = false;
    bool shiftUpHeld = false;
    bool shiftDownHeld = false;
};
