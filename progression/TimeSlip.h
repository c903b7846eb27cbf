#pragma once
// TimeSlip: the drag strip's slip of one race, the figures the result dialog prints under the
// race time: 0-100 km/h, the 100 m and 200 m splits (and the speed at 200 m), the time at the
// finish line and the trap speed, the top speed, how the start went at GO (its judgement and
// the RPM it was made at), every up-shift with its RPM and judgement, the zombies shot and
// touched, and the rival's time with the margin between the two cars.
//
// Plain data, part of the race's RaceResult. The race scene measures it while the player
// races: one Sample a frame (the race time, the distance the car has covered since the start,
// its speed), each up-shift as it happens, then Finish at the finish line, which works the
// figures out from the samples; the rival's time comes when the rival crosses the line (or,
// when it is still on its way as the dialog opens, from its distance and speed then).
//
// Distances are measured to the finish line: the car is at the course's length (400 m) when it
// breaks the tape, so a split at 100 m is 300 m before the tape, whatever the car's length.
// A split is where the samples on either side of it cross it, interpolated linearly in time.

#include "vehicles/LaunchTiming.h"
#include "vehicles/ShiftChangeTiming.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TimeSlip {
public:
    static constexpr float ZERO_TO_SPEED_MPS = 100.0f / 3.6f;  // m/s, 100 km/h
    static constexpr float SHORT_SPLIT_M = 100.0f;             // m from the start
    static constexpr float LONG_SPLIT_M = 200.0f;              // m from the start
    static constexpr float TRAP_LENGTH_M = 20.0f;              // m before the line the trap speed is averaged over
    static constexpr float RIVAL_ESTIMATE_MIN_SPEED_MPS = 1.0f;  // m/s; a rival slower than this has no estimate

    // One moment of the race: the race time, the distance covered and the speed.
    struct Point {
        float sec = 0.0f;        // s of race time
        float distanceM = 0.0f;  // m
        float speedMps = 0.0f;   // m/s, >= 0
    };
    struct UpShift {
        int FromGear = 0;  // 1 first, ...
        int ToGear = 0;
        float RPM = 0.0f;  // the engine speed the shift was made at
        std::optional<ShiftChangeTiming> Timing;  // none: not judged (during a tire slip)
    };

    // While racing, once a frame: `distanceM` covered since the start line, speed in m/s.
    void Sample(float raceSec, float distanceM, float speedMps);
    void AddUpShift(const UpShift& shift) { UpShifts.push_back(shift); }
    // At the finish line: the race's time there, and the course's length (the finish line's
    // distance from the start position; 0 takes the distance covered as the length). The last
    // Sample is where the car met the line: the race clock counts whole frames and reads the
    // frame before the crossing, the sample the end of the frame it happened in.
    void Finish(float raceSec, float courseLengthM);
    // The rival crossed the line at this race time.
    void SetRivalTime(float raceSec);
    // The rival is still on its way: its time from what is left at its present speed (none when
    // it has all but stopped). A time it crossed at is never replaced.
    void EstimateRivalTime(float raceSec, float remainingM, float speedMps);

    // The figures, filled by Finish; none for a mark the car never reached.
    bool Finished = false;
    float CourseLengthM = 0.0f;                   // m
    std::optional<float> ZeroTo100Sec;            // s
    std::optional<float> ShortSplitSec;           // s at 100 m
    std::optional<float> LongSplitSec;            // s at 200 m
    std::optional<float> LongSplitSpeedMps;       // m/s at 200 m
    float FinishSec = 0.0f;                       // s, the race time at the line
    std::optional<float> TrapSpeedMps;            // m/s, the average over the last TRAP_LENGTH_M
                                                  // (timed between samples, on the one clock)
    float TopSpeedMps = 0.0f;                     // m/s
    std::optional<LaunchTiming> Launch;           // the start's judgement at GO; none: not judged
    float LaunchRPM = 0.0f;                       // the engine speed at GO
    std::vector<UpShift> UpShifts;                // in the order made
    int ZombiesShot = 0;                          // zombies on the player's side shot dead
    int ZombiesTouched = 0;                       // zombies that touched the player's car
    std::optional<float> RivalSec;                // s, the rival's race time at the line
    bool RivalEstimated = false;                  // RivalSec is a projection, not a crossing

    // A time as the slip shows it, in whole milliseconds (half away from zero, as the race
    // clock rounds).
    static long long ShownMilliseconds(float sec);
    // The player's time minus the rival's, from the two times as shown (so the margin is
    // always the difference of the two printed times): negative when the player was ahead.
    std::optional<long long> MarginMs() const;
    // "+0.412", "−1.203" (a true minus sign) in the culture's decimal mark; a margin of zero
    // carries the outcome's sign: "−0.000" for a win, "+0.000" for a loss.
    static std::string FormatMargin(long long marginMs, bool won, std::string_view cultureTag);

    // Where the samples first reach the distance (the speed): the moment interpolated between
    // the two samples either side of it; none when they never do. The first sample counts when
    // it is already there.
    static std::optional<Point> CrossingAtDistance(const std::vector<Point>& samples, float distanceM);
    static std::optional<Point> CrossingAtSpeed(const std::vector<Point>& samples, float speedMps);

    const std::vector<Point>& Samples() const { return samples; }

private:
    std::vector<Point> samples;  // distances as covered (from the start position)
};
