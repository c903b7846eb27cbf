#pragma once
// The leaderboard of the stage and difficulty selected in the menu: the ten fastest verified
// runs (rank, driver, car, time; the player's own row lit), the player's own rank, and "race
// this ghost": the fastest other player's run, downloaded and raced as the ghost. The web service ranks only runs it has replayed itself.
//
// It asks the service each time it opens. Until the answer comes, and when none comes, it
// shows the last answer kept on this device with the time it came ("Offline: this board is
// from …"); with nothing kept it says the leaderboard cannot be reached.
//
// It also sends in the player's unsent best runs (Leaderboards::SendUnsent): when the menu
// starts (that is, after every race's result dialog), when it opens, and every
// Leaderboards::RETRY_SECONDS while the menu is up, so a run made offline goes in later.
//
// Lives on the root of "Prefabs/Screens/LeaderboardDialog" in the top scene; its canvas
// "CanvasLeaderboardDialog" starts hidden.

#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "online/WebAnswerRecords.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class LeaderboardDialogManager : public engine::Component, public LanguageListener {
public:
    static constexpr std::string_view PATH_CANVAS = "CanvasLeaderboardDialog";
    static constexpr std::string_view PATH_PANEL = "CanvasLeaderboardDialog/ImageBG/ImageDialog";
    static constexpr std::size_t ROWS = 10;

    // Opens on the board of the menu's selected stage and difficulty.
    void ShowDialog();
    // false: hidden at once; true: sound, bounce and close effect.
    void CloseDialog(bool isCallFromButton);
    bool IsOpen() const;

    // Set by the menu: races with the run file given as the ghost (its stage and difficulty are
    // the board's). Without it, "race this ghost" stays off.
    std::function<void(const std::filesystem::path& runFile)> raceGhostAction;
    // Downloads the fastest run of another player on the board, keeps it as
    // Leaderboards::GhostRunFile() and hands it to raceGhostAction.
    void OnClickButtonRaceGhost();

    void Start() override;
    void Update() override;
    void OnLanguageChanged() override;

    // What the dialog shows now: whether it came from the service in this opening, and when
    // it was received (for tests and the status line).
    enum class Source { None, Kept, Fresh };
    Source ShownSource() const { return source; }

private:
    void Init();
    void SetCaptions();
    void AskService();
    void Show(const LeaderboardData& board);
    void ShowStatus();
    void SendUnsentRuns();
    // The entry "race this ghost" races: the fastest that is not the player's own.
    const LeaderboardEntry* GhostEntry() const;
    void UpdateGhostButton();
    std::string UserID() const;

    bool isInit = false;
    engine::Handle<engine::GameObject> canvas, panel;
    engine::Handle<engine::Text> textTitle, textBoard, textStatus, textEmpty, textYourRank;
    engine::Handle<engine::Button> buttonRaceGhost, buttonClose;
    std::array<engine::Handle<engine::GameObject>, ROWS> rows;

    std::string stageID, difficulty, boardTitle;
    std::optional<LeaderboardData> shown;
    Source source = Source::None;
    std::string keptAt;   // when the shown board came, for "Offline: …"
    bool asking = false;  // an answer is awaited
    bool downloading = false;
    bool unreachable = false;
    int opening = 0;      // answers of an earlier opening are dropped
    double nextSendAt = 0.0;
};
