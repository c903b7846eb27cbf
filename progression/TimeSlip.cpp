#include "progression/TimeSlip.h"

#include "engine/text/LocaleNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* MINUS_SIGN = "\u2212";

// Between a and b at the fraction f of the way.
float Lerp(float a, float b, float f) { return a + (b - a) * f; }

TimeSlip::Point Between(const TimeSlip::Point& a, const TimeSlip::Point& b, float f) {
    return {Lerp(a.sec, b.sec, f), Lerp(a.distanceM, b.distanceM, f), Lerp(a.speedMps, b.speedMps, f)};
}

// The first moment the samples' `field` reaches `value`, between the sample before and the one
// at or past it.
std::optional<TimeSlip::Point> FirstCrossing(const std::vector<TimeSlip::Point>& points, float TimeSlip::Point::*field,
                                             float value) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].*field < value) continue;
        if (i == 0) return points[0];
        const TimeSlip::Point& a = points[i - 1];
        const TimeSlip::Point& b = points[i];
        return Between(a, b, (value - a.*field) / (b.*field - a.*field));
    }
    return std::nullopt;
}

}  // namespace

void TimeSlip::Sample(float raceSec, float distanceM, float speedMps) {
    if (Finished) return;
    // A frame without a physics step, or a paused one, adds nothing new.
    if (!samples.empty() && samples.back().sec == raceSec && samples.back().distanceM == distanceM) return;
    samples.push_back({raceSec, distanceM, std::max(0.0f, speedMps)});
    TopSpeedMps = std::max(TopSpeedMps, std::max(0.0f, speedMps));
}

void TimeSlip::Finish(float raceSec, float courseLengthM) {
    if (Finished || samples.empty()) return;
    Finished = true;
    FinishSec = raceSec;
    const Point& line = samples.back();
    CourseLengthM = courseLengthM > 0.0f ? courseLengthM : line.distanceM;
    // The samples count the distance the car's centre covered; the marks are measured back from
    // the line, which the car reached at the course's length.
    const float offset = CourseLengthM - line.distanceM;
    auto at = [&](float markM) { return CrossingAtDistance(samples, markM - offset); };
    if (const std::optional<Point> p = CrossingAtSpeed(samples, ZERO_TO_SPEED_MPS)) ZeroTo100Sec = p->sec;
    if (const std::optional<Point> p = at(SHORT_SPLIT_M); p && SHORT_SPLIT_M <= CourseLengthM) ShortSplitSec = p->sec;
    if (const std::optional<Point> p = at(LONG_SPLIT_M); p && LONG_SPLIT_M <= CourseLengthM) {
        LongSplitSec = p->sec;
        LongSplitSpeedMps = p->speedMps;
    }
    if (const std::optional<Point> p = at(CourseLengthM - TRAP_LENGTH_M); p && line.sec > p->sec)
        TrapSpeedMps = TRAP_LENGTH_M / (line.sec - p->sec);
}

void TimeSlip::SetRivalTime(float raceSec) {
    RivalSec = raceSec;
    RivalEstimated = false;
}

void TimeSlip::EstimateRivalTime(float raceSec, float remainingM, float speedMps) {
    if (RivalSec && !RivalEstimated) return;
    if (!(speedMps >= RIVAL_ESTIMATE_MIN_SPEED_MPS)) {
        RivalSec.reset();
        RivalEstimated = false;
        return;
    }
    RivalSec = raceSec + std::max(0.0f, remainingM) / speedMps;
    RivalEstimated = true;
}

long long TimeSlip::ShownMilliseconds(float sec) {
    // Read back from the text the race clock prints, so a margin never disagrees with the two
    // times printed beside it by a rounding.
    const std::string shown = engine::LocaleNumberFormat::Fixed(std::fabs(sec), 1, 3, "en-US");
    long long ms = 0;
    for (const char c : shown)
        if (c >= '0' && c <= '9') ms = ms * 10 + (c - '0');
    return sec < 0.0f ? -ms : ms;
}

std::optional<long long> TimeSlip::MarginMs() const {
    if (!Finished || !RivalSec) return std::nullopt;
    return ShownMilliseconds(FinishSec) - ShownMilliseconds(*RivalSec);
}

std::string TimeSlip::FormatMargin(long long marginMs, bool won, std::string_view cultureTag) {
    const bool ahead = marginMs < 0 || (marginMs == 0 && won);
    const long long size = std::llabs(marginMs);
    return std::string(ahead ? MINUS_SIGN : "+") +
           engine::LocaleNumberFormat::Fixed(static_cast<double>(size) / 1000.0, 1, 3, cultureTag);
}

std::optional<TimeSlip::Point> TimeSlip::CrossingAtDistance(const std::vector<Point>& points, float distanceM) {
    return FirstCrossing(points, &Point::distanceM, distanceM);
}

std::optional<TimeSlip::Point> TimeSlip::CrossingAtSpeed(const std::vector<Point>& points, float speedMps) {
    return FirstCrossing(points, &Point::speedMps, speedMps);
}
