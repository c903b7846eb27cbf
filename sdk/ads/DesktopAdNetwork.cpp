/*
 * Simulates an advertising network with a delay and a random draw. Load marks a format's slot as
 * Loading and hands its answer to After, which queues it for the timer thread or for Pump,
 * depending on the timing chosen. Both pass due work to the post queue, and the posted answer then
 * updates GameSide and calls the listener. GameSide belongs to the game thread and has no lock;
 * the mutex guards just the timer thread's list and its stop flag. Show empties a loaded slot and
 * reports the events around the presenter's run.
 */
#include "sdk/ads/DesktopAdNetwork.h"

#include "engine/log/Log.h"
#include "engine/scene/PostQueue.h"
#include "engine/scene/WallClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace ads_sdk {

namespace {

// Indexes the three-element arrays of GameSide, so a new AdFormat value needs larger arrays there.
std::size_t Slot(AdFormat format) { return static_cast<std::size_t>(format); }

// The whole text must be a number: "1.5s" fails because characters are left over, and an empty
// text fails too. from_chars also reads "inf" and "nan", which the finite test turns away.
bool ParseNumber(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

// Works on a copy, so a wrong part leaves the caller's settings untouched even when earlier parts
// were good. An empty text changes nothing and succeeds; when a key is repeated, the last value
// wins.
bool DesktopAdNetwork::ParseSettings(std::string_view text, Settings& settings, std::string& why) {
    Settings parsed = settings;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = part.find('=');
        const std::string_view key = part.substr(0, equals);
        double value = 0.0;
        // The missing '=' must be tested first: npos + 1 wraps to 0, so a bare "5" would otherwise
        // be parsed as its own value.
        if (equals == std::string_view::npos || !ParseNumber(part.substr(equals + 1), value)) {
            why = "--ads wants fill=0..1,latency=SECONDS, not \"" + std::string(part) + "\"";
            return false;
        }
        if (key == "fill" && value >= 0.0 && value <= 1.0) {
            parsed.fillRate = value;
        } else if (key == "latency" && value >= 0.0 && value <= 60.0) {
            parsed.latencySeconds = value;
        } else {
            // Reached by an unknown key as well as by a number out of range.
            why = "--ads wants fill from 0 to 1 and latency from 0 to 60 seconds, not \"" + std::string(part) + "\"";
            return false;
        }
    }
    settings = parsed;
    return true;
}

DesktopAdNetwork::DesktopAdNetwork(std::shared_ptr<engine::PostQueue> postQueue, Settings chosen, std::uint32_t seed,
                                   Timing chosenTiming)
    : post(std::move(postQueue)), settings(chosen), timing(chosenTiming), random(seed) {
    if (timing == Timing::RealTime) timer = std::thread([this] { TimerLoop(); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // On the game clock no thread was started, so there is nothing to stop.
    if (!timer.joinable()) return;
    {
        std::lock_guard lock(mutex);
        // Set under the lock so that the timer thread cannot test the flag, miss the change and
        // then sleep through the wake-up. Work still waiting is dropped, not posted.
        stopping = true;
    }
    wake.notify_all();
    timer.join();
}

void DesktopAdNetwork::GameSide::Emit(AdFormat format, AdEvent event) {
    // Copied first: a listener may replace itself while it runs.
    if (Listener listener = listeners[Slot(format)]) listener(event);
}

void DesktopAdNetwork::After(double seconds, std::function<void()> work) {
    // No lock here: this list is filled and pumped on the game thread alone.
    if (timing == Timing::GameClock) {
        gameTimed.push_back({engine::WallClock::Seconds() + seconds, std::move(work)});
        return;
    }
    {
        std::lock_guard lock(mutex);
        const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        timed.push_back({std::chrono::steady_clock::now() + delay, std::move(work)});
    }
    // The timer may be asleep until a later due time. Waking it makes it search again, so work due
    // now is not held up behind a load due in half a second.
    wake.notify_all();
}

void DesktopAdNetwork::TimerLoop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (timed.empty()) {
            wake.wait(lock);
            continue;
        }
        auto next = std::min_element(timed.begin(), timed.end(),
                                     [](const Timed& a, const Timed& b) { return a.due < b.due; });
        if (std::chrono::steady_clock::now() < next->due) {
            // A copy: the wait lets go of the lock, and an After() on the game thread may then
            // grow the vector under `next`.
            const std::chrono::steady_clock::time_point due = next->due;
            wake.wait_until(lock, due);
            continue;
        }
        // Taken out and erased while the lock is still held, because an After() during the
        // unlocked Post may move the vector's elements and leave `next` dangling.
        std::function<void()> work = std::move(next->work);
        timed.erase(next);
        lock.unlock();
        post->Post(std::move(work));  // dropped once the world is gone
        lock.lock();
    }
}

void DesktopAdNetwork::Pump(engine::World&) {
    if (gameTimed.empty()) return;
    const double now = engine::WallClock::Seconds();
    // Due answers in the order of their due times (the order asked among equal ones), as the
    // timer thread hands them out.
    std::stable_sort(gameTimed.begin(), gameTimed.end(), [](const GameTimed& a, const GameTimed& b) { return a.due < b.due; });
    // Counts the entries that are due. At 1.0 s, dues of 0.5, 1.0 and 1.2 give 2, and the last one
    // stays for a later pump.
    std::size_t due = 0;
    while (due < gameTimed.size() && gameTimed[due].due <= now) ++due;
    std::vector<GameTimed> ready(std::make_move_iterator(gameTimed.begin()), std::make_move_iterator(gameTimed.begin() + static_cast<std::ptrdiff_t>(due)));
    gameTimed.erase(gameTimed.begin(), gameTimed.begin() + static_cast<std::ptrdiff_t>(due));
    for (GameTimed& item : ready) post->Post(std::move(item.work));
}

void DesktopAdNetwork::SetFullScreenPresenter(FullScreenPresenter presenter) { game->presenter = std::move(presenter); }
void DesktopAdNetwork::SetBannerPresenter(BannerPresenter presenter) {
    game->bannerPresenter = std::move(presenter);
    game->PresentBanner();
}

void DesktopAdNetwork::SetScreenWidth(int pixels) {
    game->screenWidth = std::max(1, pixels);
    game->PresentBanner();
}

bool DesktopAdNetwork::IsBannerShown() const {
    return game->bannerExists && game->bannerShown && game->loads[Slot(AdFormat::Banner)] == LoadState::Loaded;
}

void DesktopAdNetwork::GameSide::PresentBanner() const {
    const bool shown = bannerExists && bannerShown && loads[Slot(AdFormat::Banner)] == LoadState::Loaded;
    if (bannerPresenter) bannerPresenter(shown, BannerHeight());
}

void DesktopAdNetwork::Initialize(std::function<void()> done) {
    // Even with no delay the callback goes through the queue, so it does not run inside
    // Initialize.
    After(0.0, [done = std::move(done)] {
        if (done) done();
    });
}

void DesktopAdNetwork::SetListener(AdFormat format, Listener listener) { game->listeners[Slot(format)] = std::move(listener); }

void DesktopAdNetwork::CreateBanner(const std::string&) {
    game->bannerExists = true;
    // A new banner waits for the game to show it: a race started straight from the boot must
    // not find one over it.
    game->bannerShown = false;
    game->loads[Slot(AdFormat::Banner)] = LoadState::Empty;
    game->PresentBanner();
}

void DesktopAdNetwork::DestroyBanner() {
    game->bannerExists = false;
    game->bannerShown = false;
    game->loads[Slot(AdFormat::Banner)] = LoadState::Empty;
    game->PresentBanner();
}

void DesktopAdNetwork::ShowBanner() {
    game->bannerShown = true;
    game->PresentBanner();
}

void DesktopAdNetwork::HideBanner() {
    game->bannerShown = false;
    game->PresentBanner();
}

float DesktopAdNetwork::BannerHeightPixels() const { return game->BannerHeight(); }

// Worked heights: 480 pixels wide gives 75, while 1280 gives 200 and is cut to 90. The height is
// told as soon as a banner exists, loaded or not.
float DesktopAdNetwork::GameSide::BannerHeight() const {
    if (!bannerExists) return 0.0f;
    // An adaptive banner keeps roughly the shape of a 320 x 50 banner at the full width, within
    // the heights the networks use for phones and tablets.
    return std::clamp(std::round(static_cast<float>(screenWidth) * 50.0f / 320.0f), 50.0f, 90.0f);
}

void DesktopAdNetwork::CreateInterstitial(const std::string&) { game->loads[Slot(AdFormat::Interstitial)] = LoadState::Empty; }

void DesktopAdNetwork::Load(AdFormat format, const std::string&) {
    if (format == AdFormat::Banner && !game->bannerExists) return;
    LoadState& state = game->loads[Slot(format)];
    if (state == LoadState::Loading) return;  // the running load answers for both
    state = LoadState::Loading;
    // Drawn when the load is asked for, on the game thread, so the generator needs no lock. The
    // draw lies from 0 to just under 1: a rate of 1 fills each load, a rate of 0 none.
    const bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(random) < settings.fillRate;
    After(settings.latencySeconds, [weak = std::weak_ptr<GameSide>(game), format, filled] {
        const std::shared_ptr<GameSide> side = weak.lock();
        // An answer counts only while its slot is Loading. If the banner was destroyed meanwhile,
        // the slot is Empty and the answer ends here without an event.
        if (!side || side->loads[Slot(format)] != LoadState::Loading) return;
        // The state changes before the event goes out, so a listener that calls IsLoaded, Show or
        // Load already meets the new state.
        side->loads[Slot(format)] = filled ? LoadState::Loaded : LoadState::Empty;
        if (format == AdFormat::Banner) side->PresentBanner();
        side->Emit(format, filled ? AdEvent::Loaded : AdEvent::FailedToLoad);
    });
}

bool DesktopAdNetwork::IsLoaded(AdFormat format) const { return game->loads[Slot(format)] == LoadState::Loaded; }

void DesktopAdNetwork::Show(AdFormat format) {
    if (format == AdFormat::Banner) {
        ShowBanner();
        return;
    }
    GameSide& side = *game;
    // One full-screen advertisement at a time; a refused call sends no event and leaves the slot
    // as it was.
    if (side.loads[Slot(format)] != LoadState::Loaded || side.fullScreenShowing) return;
    if (!side.presenter) {
        engine::Log::Warning("ads", "no screen to show a full-screen advertisement on");
        return;
    }
    side.loads[Slot(format)] = LoadState::Empty;  // an advertisement is shown once
    side.fullScreenShowing = true;
    // Sent before the presenter starts, so Opening comes ahead of Closed even if the presenter
    // finishes at once.
    side.Emit(format, AdEvent::Opening);
    side.presenter(format, [weak = std::weak_ptr<GameSide>(game), format](bool playedToEnd) {
        const std::shared_ptr<GameSide> shown = weak.lock();
        if (!shown) return;
        // Cleared before the events, so a listener may show the next advertisement from inside
        // them. Rewarded goes out before Closed, and only for a rewarded video played to its end.
        shown->fullScreenShowing = false;
        if (playedToEnd && format == AdFormat::RewardedVideo) shown->Emit(format, AdEvent::Rewarded);
        shown->Emit(format, AdEvent::Closed);
    });
}

// Only loads count here, not a pending Initialize. On the game clock the answers come with the
// frames, so there is nothing outside to wait for.
bool DesktopAdNetwork::WaitsOnOutside() const {
    if (timing == Timing::GameClock) return false;
    return std::any_of(game->loads.begin(), game->loads.end(), [](LoadState s) { return s == LoadState::Loading; });
}

}  // namespace ads_sdk
