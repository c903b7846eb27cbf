#pragma once
// The rows of a race's time slip as the result dialog prints them, in the player's language
// and number culture: the rival's time and the margin, the start (its RPM at GO and the race's
// word for it, when it was judged), 0-100 km/h, the 100 m and 200 m splits,
// the speed at 200 m, the time at the line and the trap speed, the top speed, each up-shift
// with its RPM and judgement, and the zombies shot and touched. A mark the car never reached
// reads "--.---". The dialog lays them out; the balance tool's trace prints the same rows, so
// a designer's figures and the player's slip are one text.

#include "progression/TimeSlip.h"

#include <string>
#include <vector>

struct TimeSlipRow {
    // How the note reads: the margin ahead or behind, a shift's judgement by its weight, or the
    // start's judgement in the colour the race shows it in.
    enum class Tone { Plain, Ahead, Behind, Perfect, Good, Off, Bad, LaunchPerfect, LaunchGood, LaunchBog, LaunchWheelspin };

    std::string Name;   // fixed, for the row's object: "Rival", "Launch", "Split200", "Shift1", ...
    std::string Label;  // "200 m"
    std::string Value;  // "10.234"
    std::string Note;   // "PERFECT", "−0.633", or empty
    Tone NoteTone = Tone::Plain;
};

// The slip's rows; `won` signs a margin of zero.
std::vector<TimeSlipRow> TimeSlipRows(const TimeSlip& slip, bool won);
