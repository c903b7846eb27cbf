#pragma once
// The advertising network of the desktop game: it behaves like a real network without one.
// Loads take a while (the latency) and some come back empty (the fill rate); the answers come
// from the network's own timer thread and reach the game only through the world's post queue.
// What it serves are house advertisements for the game itself, whatever the unit (the desktop
// game has no unit of its own, so it asks with the empty one).
//
// The full-screen formats are drawn by a presenter the game installs (the overlay above
// everything); the network only reports opening, rewarded and closed as the presenter tells
// it. Owned by the boot, shared with AdManager; added to the world as a frame service.
//
// Its time: in a window or a real-time run the answers come from the timer thread after
// real seconds, as from a real network. A headless fast run makes it count the load time on
// the game's wall clock instead (engine::WallClock, frames of 1/60 s there): it is our own
// stand-in, not an outside answer, so the run need not wait for it in real time, and a
// load still takes as many frames as it would when watched. Its pump then hands out what is
// due, through the same post queue, and no thread runs.

#include "engine/scene/FrameService.h"
#include "sdk/ads/AdNetwork.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class PostQueue;
}

namespace ads_sdk {

class DesktopAdNetwork : public AdNetwork, public engine::FrameService {
public:
    struct Settings {
        double fillRate = 1.0;        // share of loads that bring an advertisement, 0 to 1
        double latencySeconds = 0.5;  // how long a load takes
    };
    // "fill=0.8,latency=1.5" (either part may be left out); false with the reason when wrong.
    static bool ParseSettings(std::string_view text, Settings& settings, std::string& why);

    // Shows a full-screen advertisement and calls `finished` on the game thread when the
    // player closes it, saying whether it played to its end.
    using FullScreenPresenter = std::function<void(AdFormat format, std::function<void(bool playedToEnd)> finished)>;

    enum class Timing {
        RealTime,   // its own timer thread, real seconds
        GameClock,  // the game's wall clock, handed out by the frame pump
    };
    DesktopAdNetwork(std::shared_ptr<engine::PostQueue> post, Settings settings, std::uint32_t seed,
                     Timing timing = Timing::RealTime);
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void SetFullScreenPresenter(FullScreenPresenter presenter);
    // Draws or hides the banner; told whenever its visibility or height may have changed. The
    // banner shows once it has loaded and while the game wants it shown.
    using BannerPresenter = std::function<void(bool shown, float heightPixels)>;
    void SetBannerPresenter(BannerPresenter presenter);
    // The screen width in pixels, from which the adaptive banner takes its height.
    void SetScreenWidth(int pixels);
    bool IsBannerShown() const;

    void Initialize(std::function<void()> done) override;
    void SetListener(AdFormat format, Listener listener) override;
    void CreateBanner(const std::string& unitId) override;
    void DestroyBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float BannerHeightPixels() const override;
    void CreateInterstitial(const std::string& unitId) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsLoaded(AdFormat format) const override;
    void Show(AdFormat format) override;

    // On the game clock: posts the answers that are due.
    void Pump(engine::World&) override;
    // True while a load is on its way in real time (the frames then keep real time too).
    bool WaitsOnOutside() const override;

private:
    enum class LoadState { Empty, Loading, Loaded };
    // What the game thread knows; the posted answers reach it through a weak pointer, so an
    // answer that arrives after the network is gone is dropped.
    struct GameSide {
        std::array<Listener, 3> listeners;
        std::array<LoadState, 3> loads{LoadState::Empty, LoadState::Empty, LoadState::Empty};
        bool bannerExists = false;
        bool bannerShown = false;
        bool fullScreenShowing = false;
        int screenWidth = 1280;
        FullScreenPresenter presenter;
        BannerPresenter bannerPresenter;
        void Emit(AdFormat format, AdEvent event);
        float BannerHeight() const;
        void PresentBanner() const;
    };
    struct Timed {
        std::chrono::steady_clock::time_point due;
        std::function<void()> work;  // posted to the game when due
    };
    struct GameTimed {
        double due;  // s on the game's wall clock
        std::function<void()> work;
    };

    void After(double seconds, std::function<void()> work);
    void TimerLoop();

    std::shared_ptr<engine::PostQueue> post;
    Settings settings;
    Timing timing;
    std::vector<GameTimed> gameTimed;  // game thread only, in the order asked
    std::mt19937 random;
    std::shared_ptr<GameSide> game = std::make_shared<GameSide>();

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Timed> timed;
    bool stopping = false;
    std::thread timer;
};

}  // namespace ads_sdk
