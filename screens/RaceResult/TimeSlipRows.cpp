/*
 * Turns the figures of a TimeSlip into the printed rows, in a fixed order. The small formatters
 * above make the text, with dashes in place of an empty figure, and the tone helpers map each
 * judgement to a tone, so the caller gets no raw numbers to format. TimeSlipRows pushes each row
 * through a local helper and then fills in the note and tone where there is a judgement or a
 * margin. Only the launch row and the up-shift rows depend on the race; the others are present
 * even when their figure is missing.
 */
#include "screens/RaceResult/TimeSlipRows.h"

#include "core/CO.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/app/DeviceCulture.h"
#include "engine/text/LocaleNumberFormat.h"
#include "presentation/LaunchLook.h"

#include <cmath>
#include <optional>

namespace {

using KEY = TextManager::KEY;

// Stands in for a speed as well as for a time.
constexpr const char* NOT_REACHED = "--.---";
constexpr const char* ESTIMATE_MARK = "\u2248";  // ≈

std::string Time(std::optional<float> sec) { return sec ? MarroUtil::ConvertSecToRaceTimeFormat(*sec) : NOT_REACHED; }

// Takes metres per second and prints km/h: 50 m/s is multiplied by 3.6 and formatted as 180. The
// decimal sign follows the device's culture, the unit text the game's language.
std::string Speed(std::optional<float> mps) {
    if (!mps) return NOT_REACHED;
    return ReplaceAll(TextManager::Get(KEY::CAPTION_TIME_SLIP_KMH), CO::MSG_REPLACE_KEY_NUMBER,
                      engine::LocaleNumberFormat::Fixed(*mps * 3.6, 1, 1, engine::DeviceCulture::Tag()));
}

// Rounds to the nearest whole metre before grouping the digits, so a course of 402.336 m is
// labelled with 402.
std::string Metres(float m) {
    return ReplaceAll(TextManager::Get(KEY::CAPTION_TIME_SLIP_SPLIT), CO::MSG_REPLACE_KEY_NUMBER,
                      MarroUtil::WithCommma(static_cast<int>(std::lround(m))));
}

// The switch has no default, so a compiler can warn when a timing is added and not handled. A
// value outside the enum falls out of it and reads as not judged.
KEY TimingKey(ShiftChangeTiming timing) {
    switch (timing) {
    case ShiftChangeTiming::TOO_EARLY: return KEY::CAPTION_SHIFT_TIMING_TOO_EARLY;
    case ShiftChangeTiming::EARLY: return KEY::CAPTION_SHIFT_TIMING_EARLY;
    case ShiftChangeTiming::GOOD: return KEY::CAPTION_SHIFT_TIMING_GOOD;
    case ShiftChangeTiming::PERFECT: return KEY::CAPTION_SHIFT_TIMING_PERFECT;
    case ShiftChangeTiming::LATE: return KEY::CAPTION_SHIFT_TIMING_LATE;
    case ShiftChangeTiming::TOO_LATE: return KEY::CAPTION_SHIFT_TIMING_TOO_LATE;
    }
    return KEY::CAPTION_SHIFT_NOT_JUDGED;
}

// Early and late count alike: the tone tells how far off the shift was, and the caption from
// TimingKey tells in which direction.
TimeSlipRow::Tone TimingTone(ShiftChangeTiming timing) {
    switch (timing) {
    case ShiftChangeTiming::PERFECT: return TimeSlipRow::Tone::Perfect;
    case ShiftChangeTiming::GOOD: return TimeSlipRow::Tone::Good;
    case ShiftChangeTiming::EARLY:
    case ShiftChangeTiming::LATE: return TimeSlipRow::Tone::Off;
    case ShiftChangeTiming::TOO_EARLY:
    case ShiftChangeTiming::TOO_LATE: return TimeSlipRow::Tone::Bad;
    }
    return TimeSlipRow::Tone::Plain;
}

// The launch has tones of its own rather than sharing the shift tones, so a perfect launch and a
// perfect shift can be coloured differently.
TimeSlipRow::Tone LaunchTone(LaunchTiming timing) {
    switch (timing) {
    case LaunchTiming::PERFECT: return TimeSlipRow::Tone::LaunchPerfect;
    case LaunchTiming::GOOD: return TimeSlipRow::Tone::LaunchGood;
    case LaunchTiming::BOG: return TimeSlipRow::Tone::LaunchBog;
    case LaunchTiming::WHEELSPIN: return TimeSlipRow::Tone::LaunchWheelspin;
    }
    return TimeSlipRow::Tone::Plain;
}

}  // namespace

std::vector<TimeSlipRow> TimeSlipRows(const TimeSlip& slip, bool won) {
    std::vector<TimeSlipRow> rows;
    // The reference points into the vector and the next add may move its storage, so a row's note
    // and tone must be set before another row is added.
    auto add = [&](std::string name, std::string label, std::string value) -> TimeSlipRow& {
        rows.push_back({std::move(name), std::move(label), std::move(value), {}, TimeSlipRow::Tone::Plain});
        return rows.back();
    };
    auto number = [](KEY key, float value) {
        return ReplaceAll(TextManager::Get(key), CO::MSG_REPLACE_KEY_NUMBER, MarroUtil::WithCommma(static_cast<int>(std::lround(value))));
    };

    // The rival first: the margin is what a player looks for.
    TimeSlipRow& rival = add("Rival", TextManager::Get(KEY::CAPTION_TIME_SLIP_RIVAL),
                             slip.RivalSec ? (slip.RivalEstimated ? ESTIMATE_MARK : "") + Time(slip.RivalSec) : NOT_REACHED);
    // Without a margin the note stays empty and the tone Plain, as add left them.
    if (const std::optional<long long> margin = slip.MarginMs()) {
        // A margin taken from an estimated rival time is itself an estimate, so it carries the
        // same mark as the time.
        rival.Note = (slip.RivalEstimated ? ESTIMATE_MARK : "") +
                     TimeSlip::FormatMargin(*margin, won, engine::DeviceCulture::Tag());
        // A negative margin is the player ahead: -633 ms is Ahead and 633 ms is Behind. At exactly
        // 0 ms the times cannot decide, so the race's verdict in won does.
        rival.NoteTone = *margin < 0 || (*margin == 0 && won) ? TimeSlipRow::Tone::Ahead : TimeSlipRow::Tone::Behind;
    }
    // How the start went, as the race judged it at GO (a replayed run leaves it unjudged).
    if (slip.Launch) {
        TimeSlipRow& launch = add("Launch", TextManager::Get(KEY::CAPTION_TIME_SLIP_LAUNCH),
                                  number(KEY::CAPTION_TIME_SLIP_RPM, slip.LaunchRPM));
        launch.Note = launch_look::Caption(*slip.Launch);
        launch.NoteTone = LaunchTone(*slip.Launch);
    }
    // From here an empty figure still gets its row, with dashes as the value.
    add("ZeroTo100", TextManager::Get(KEY::CAPTION_TIME_SLIP_ZERO_TO_100), Time(slip.ZeroTo100Sec));
    add("Split100", Metres(TimeSlip::SHORT_SPLIT_M), Time(slip.ShortSplitSec));
    add("Split200", Metres(TimeSlip::LONG_SPLIT_M), Time(slip.LongSplitSec));
    add("SpeedAt200",
        number(KEY::CAPTION_TIME_SLIP_SPEED_AT, TimeSlip::LONG_SPLIT_M),
        Speed(slip.LongSplitSpeedMps));
    // The finish time and the top speed hang on Finished and not on their own values, so an
    // unfinished run shows dashes for both.
    add("Finish", Metres(slip.CourseLengthM), slip.Finished ? Time(slip.FinishSec) : NOT_REACHED);
    add("TrapSpeed", TextManager::Get(KEY::CAPTION_TIME_SLIP_TRAP_SPEED), Speed(slip.TrapSpeedMps));
    add("TopSpeed", TextManager::Get(KEY::CAPTION_TIME_SLIP_TOP_SPEED),
        slip.Finished ? Speed(slip.TopSpeedMps) : NOT_REACHED);
    int index = 0;
    // Numbered from 1 in the order of the list, so the names stay unique even when the same gear
    // change occurs twice. A shift from 2 to 3 puts "2→3" into the label; an empty list adds no
    // row.
    for (const TimeSlip::UpShift& shift : slip.UpShifts) {
        TimeSlipRow& row = add("Shift" + std::to_string(++index),
                               ReplaceAll(TextManager::Get(KEY::CAPTION_TIME_SLIP_SHIFT), CO::MSG_REPLACE_KEY_STRING,
                                          std::to_string(shift.FromGear) + "\u2192" + std::to_string(shift.ToGear)),
                               number(KEY::CAPTION_TIME_SLIP_RPM, shift.RPM));
        // A shift without a timing keeps its row and RPM, and only its note says that it was not
        // judged.
        row.Note = TextManager::Get(shift.Timing ? TimingKey(*shift.Timing) : KEY::CAPTION_SHIFT_NOT_JUDGED);
        row.NoteTone = shift.Timing ? TimingTone(*shift.Timing) : TimeSlipRow::Tone::Plain;
    }
    add("ZombiesShot", TextManager::Get(KEY::CAPTION_TIME_SLIP_ZOMBIES_SHOT), MarroUtil::WithCommma(slip.ZombiesShot));
    add("ZombiesTouched", TextManager::Get(KEY::CAPTION_TIME_SLIP_ZOMBIES_TOUCHED),
        MarroUtil::WithCommma(slip.ZombiesTouched));
    return rows;
}
