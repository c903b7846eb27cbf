/*
 * Shows the ranked runs for the last selected stage and difficulty, and sends the player's unsent
 * runs in the background. ShowDialog draws a kept board at once if there is one, then AskService
 * requests a new one that replaces it on arrival. The counter opening ties an answer to its
 * request: asking again or closing raises it, and board answers with an older number are dropped.
 * Show fills the rows, and ShowStatus runs after it because it overrides the empty-board texts
 * while there is no board. A ghost race downloads a run, keeps it as a file and hands that to
 * raceGhostAction.
 */
#include "screens/Leaderboard/LeaderboardDialogManager.h"

#include "core/ConfigManager.h"
#include "core/DialogParts.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameContext.h"
#include "game/GameManager.h"
#include "online/DBDataManager.h"
#include "online/Leaderboards.h"
#include "progression/StageInfoListManager.h"
#include "screens/Common/DialogEffects.h"
#include "screens/Common/MenuServices.h"
#include "vehicles/Difficulty.h"
#include "vehicles/VehicleInfoListManager.h"

#include <cstdio>

using namespace engine;

namespace {

// Indexed by the Difficulty value in ShowDialog, so the order must match that enum and a new
// difficulty needs an entry here.
constexpr TextManager::KEY DIFFICULTY_CAPTIONS[] = {
    TextManager::KEY::CAPTION_DIFFICULTY_EASY, TextManager::KEY::CAPTION_DIFFICULTY_NORMAL,
    TextManager::KEY::CAPTION_DIFFICULTY_HARD, TextManager::KEY::CAPTION_DIFFICULTY_EXPERT};

// The fourth number is the opacity: a faint 6 percent white for other players, a stronger 35
// percent yellow for the player's own row.
const Color ROW_COLOR{1.0f, 1.0f, 1.0f, 0.06f};
const Color OWN_ROW_COLOR{0.96f, 0.77f, 0.26f, 0.35f};

// An empty number or text leaves its mark in the template untouched, so callers pass "" for a mark
// they do not fill. With number "12", each #NUMBER# handled by ReplaceMark reads 12.
std::string Filled(TextManager::KEY key, const std::string& number, const std::string& text) {
    std::string out = TextManager::Get(key);
    if (!number.empty()) out = MarroUtil::ReplaceMark(out, "#NUMBER#", number);
    if (!text.empty()) out = MarroUtil::ReplaceMark(out, "#STRING#", text);
    return out;
}

// "2024-01-01 12:00": when a kept board came, in the player's local time.
std::string ShortDate(const DateTime& at) {
    // A four-digit year gives 16 characters, well within the buffer; snprintf would cut a longer
    // text instead of writing past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.Year(), at.Month(), at.Day(), at.Hour(), at.Minute());
    return text;
}

}  // namespace

void LeaderboardDialogManager::Start() {
    // ShowDialog or CloseDialog may have been called first and have run Init already.
    if (!isInit) Init();
    // The menu starts after every race's result: a new best goes in now, in the background.
    SendUnsentRuns();
}

void LeaderboardDialogManager::Init() {
    isInit = true;
    GameObject& root = GetGameObject();
    const std::string panelPath(PATH_PANEL);
    canvas = &dialog_parts::RequireObject(root, PATH_CANVAS);
    panel = &dialog_parts::RequireObject(root, panelPath);
    textTitle = &dialog_parts::Require<Text>(root, panelPath + "/ImageHeader/TextTitle", "Text");
    textBoard = &dialog_parts::Require<Text>(root, panelPath + "/TextBoard", "Text");
    textStatus = &dialog_parts::Require<Text>(root, panelPath + "/TextStatus", "Text");
    textEmpty = &dialog_parts::Require<Text>(root, panelPath + "/TextEmpty", "Text");
    textYourRank = &dialog_parts::Require<Text>(root, panelPath + "/TextYourRank", "Text");
    buttonRaceGhost = &dialog_parts::Require<Button>(root, panelPath + "/ButtonRaceGhost", "Button");
    buttonClose = &dialog_parts::Require<Button>(root, panelPath + "/ButtonClose", "Button");
    for (std::size_t i = 0; i < ROWS; ++i)
        rows[i] = &dialog_parts::RequireObject(root, panelPath + "/Rows/Row" + std::to_string(i));
    Handle<LeaderboardDialogManager> self(this);
    // Clearing first means one press leads to one call even if Init runs again. It also removes
    // listeners that other code added to these buttons.
    buttonClose->onClick.RemoveAllListeners();
    buttonClose->onClick.AddListener([self] {
        if (self) self->CloseDialog(true);
    });
    buttonRaceGhost->onClick.RemoveAllListeners();
    buttonRaceGhost->onClick.AddListener([self] {
        if (self) self->OnClickButtonRaceGhost();
    });
    // Stays off until UpdateGhostButton finds a run that can be raced.
    buttonRaceGhost->interactable = false;
    SetCaptions();
}

void LeaderboardDialogManager::SetCaptions() {
    textTitle->text = TextManager::Get(TextManager::KEY::CAPTION_LEADERBOARD);
    dialog_parts::Require<Text>(buttonClose->GetGameObject(), "Text", "Text").text =
        TextManager::Get(TextManager::KEY::CAPTION_CLOSE);
    dialog_parts::Require<Text>(buttonRaceGhost->GetGameObject(), "Text", "Text").text =
        TextManager::Get(TextManager::KEY::CAPTION_RACE_GHOST);
}

// Before Init there are no widgets to write to, and Init sets the captions itself. An open board
// is drawn again from shown without asking the service, and the status line follows because it is
// translated as well.
void LeaderboardDialogManager::OnLanguageChanged() {
    if (!isInit) return;
    SetCaptions();
    if (IsOpen()) {
        if (shown) Show(*shown);
        ShowStatus();
    }
}

bool LeaderboardDialogManager::IsOpen() const { return canvas && canvas->ActiveSelf(); }

// GetWorld is reached through a const_cast because this method is const. Without a game or its
// configuration the result is empty, which both callers take as a reason not to contact the
// service.
std::string LeaderboardDialogManager::UserID() const {
    const GameManager* game = GameContext::Of(const_cast<LeaderboardDialogManager*>(this)->GetWorld()).Game();
    return game && game->ConfigManager ? game->ConfigManager->UserID : std::string();
}

// Checked at each update, but SendUnsentRuns moves nextSendAt on, so attempts from here are spaced
// by RETRY_SECONDS.
void LeaderboardDialogManager::Update() {
    if (WallClock::Seconds() >= nextSendAt) SendUnsentRuns();
}

void LeaderboardDialogManager::SendUnsentRuns() {
    // Set before the checks below, so an attempt that returns early also waits the full interval.
    // With an interval of 60, a try at second 100 puts the next one from Update at 160.
    nextSendAt = WallClock::Seconds() + Leaderboards::RETRY_SECONDS;
    if (!menu::HasGame(GetWorld())) return;
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    const std::string userID = UserID();
    if (!web || userID.empty() || Leaderboards::Sending()) return;
    if (Leaderboards::Unsent().empty()) return;
    Handle<LeaderboardDialogManager> self(this);
    Leaderboards::SendUnsent(*web, userID, [self](int sent, int left) {
        // Needs nothing from the dialog, so it is logged even when self is gone.
        if (sent > 0) engine::Log::Info("leaderboard", std::to_string(sent) + " best run(s) sent in");
        // A run just taken may be ranked by the next look: an open board asks again.
        if (self && sent > 0 && left == 0 && self->IsOpen() && !self->asking) self->AskService();
    });
}

// Clears what the previous opening left, draws what is at hand and then asks the service. stageID
// and difficulty are set first because Recall, AskService and the ghost download all use them to
// name the board.
void LeaderboardDialogManager::ShowDialog() {
    if (!isInit) Init();
    StageInfo& stage = menu::Stages(GetWorld()).GetLastSelectStageInfo();
    const Difficulty selected = stage.LastSelectDifficulty;
    stageID = stage.ID;
    difficulty = std::string(DifficultyName(selected));
    boardTitle = stage.GetStageTitle() + "  " + TextManager::Get(DIFFICULTY_CAPTIONS[static_cast<int>(selected)]);
    textBoard->text = boardTitle;
    shown.reset();
    source = Source::None;
    unreachable = false;
    // A kept board gives the player something to read while the service is asked; its arrival time
    // goes into the status line.
    if (const auto kept = Leaderboards::Recall(stageID, difficulty)) {
        shown = kept->board;
        source = Source::Kept;
        keptAt = ShortDate(kept->receivedAt);
    }
    downloading = false;
    // Drawing an empty board when nothing is kept switches off the rows left over from another
    // stage.
    if (shown) Show(*shown);
    else Show(LeaderboardData{});
    dialog_effects::PopUp(*canvas);
    // Comes after the drawing, since its ShowStatus replaces the empty-board texts that Show has
    // just written.
    AskService();
    SendUnsentRuns();
}

void LeaderboardDialogManager::AskService() {
    // Makes earlier requests stale: if the counter was 4, this request carries 5, and an answer
    // carrying 4 is dropped.
    const int asked = ++opening;
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    const std::string userID = UserID();
    if (!web || userID.empty()) {
        unreachable = true;
        ShowStatus();
        return;
    }
    asking = true;
    ShowStatus();
    Handle<LeaderboardDialogManager> self(this);
    const std::string stage = stageID, level = difficulty;
    web->GetLeaderboard(userID, stage, level,
                        [self, asked, stage, level](const std::optional<LeaderboardData>& board, const std::string& json,
                                                    const std::string& code) {
                            LeaderboardDialogManager* dialog = self.Get();
                            if (!dialog || asked != dialog->opening) return;
                            dialog->asking = false;
                            if (board) {
                                // The service's raw text is kept together with its arrival time,
                                // which ShowDialog later shows when it recalls this board.
                                Leaderboards::Remember(stage, level, json, WallClock::Now());
                                dialog->shown = *board;
                                dialog->source = Source::Fresh;
                                dialog->Show(*board);
                            } else {
                                // A failure leaves shown and source alone, so a kept board stays
                                // on screen with its date.
                                engine::Log::Info("leaderboard", "no board from the service (" + code + ")");
                                dialog->unreachable = true;
                            }
                            dialog->ShowStatus();
                        });
}

void LeaderboardDialogManager::ShowStatus() {
    // Loading takes precedence over the source, so a reload says so even while an older board is
    // visible.
    if (asking) {
        textStatus->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_LOADING);
    } else if (source == Source::Fresh) {
        textStatus->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_FRESH);
    } else if (source == Source::Kept) {
        textStatus->text = Filled(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_OLD, "", keptAt);
    } else {
        textStatus->text.clear();
    }
    // Nothing kept and nothing came: say so where the rows would be.
    if (!shown) {
        textEmpty->GetGameObject().SetActive(!asking);
        textEmpty->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_UNREACHABLE);
        textYourRank->text.clear();
    }
}

// Fills a fixed set of rows and switches off the rest. Both ROWS and SHOWN_ENTRIES cap the number:
// 3 entries use rows 0 to 2 if both limits allow it.
void LeaderboardDialogManager::Show(const LeaderboardData& board) {
    VehicleInfoListManager* cars = menu::HasGame(GetWorld()) ? &menu::PlayerVehicles(GetWorld()) : nullptr;
    for (std::size_t i = 0; i < ROWS; ++i) {
        GameObject& row = *rows[i];
        const bool used = i < board.Entries.size() && i < Leaderboards::SHOWN_ENTRIES;
        row.SetActive(used);
        if (!used) continue;
        const LeaderboardEntry& entry = board.Entries[i];
        dialog_parts::Require<Text>(row, "TextRank", "Text").text = std::to_string(entry.Rank);
        dialog_parts::Require<Text>(row, "TextPlayer", "Text").text =
            entry.You ? TextManager::Get(TextManager::KEY::CAPTION_POSITION_YOU)
                      : Filled(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_PLAYER, "", entry.Player);
        // Without a game, or when the lookup gives null, the raw vehicle ID stands in for the
        // name.
        const VehicleInfo* car = cars ? cars->GetVehicleInfo(entry.VehicleID) : nullptr;
        dialog_parts::Require<Text>(row, "TextCar", "Text").text = car ? car->VehicleName() : entry.VehicleID;
        dialog_parts::Require<Text>(row, "TextTime", "Text").text = Leaderboards::FormatTime(entry.TimeMs);
        if (Image* background = row.GetComponent<Image>()) background->color = entry.You ? OWN_ROW_COLOR : ROW_COLOR;
    }
    // Depends on the member shown and not on the board passed in, so callers must update shown
    // before they call Show.
    UpdateGhostButton();
    const bool any = !board.Entries.empty();
    textEmpty->GetGameObject().SetActive(!any);
    textEmpty->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_EMPTY);
    // A rank above zero means the player is on the board: rank 12 of 340 fills in both numbers,
    // with the time on a second line. Zero or less reads as not ranked.
    if (board.YourRank > 0)
        textYourRank->text = Filled(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_YOUR_RANK, std::to_string(board.YourRank),
                                    std::to_string(board.Count)) +
                             "\n" + Leaderboards::FormatTime(board.YourTimeMs);
    else
        textYourRank->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_NOT_RANKED);
}

// Picks the first entry in board order that is another player's and has a run ID; if entry 0 is
// the player's own, entry 1 is next in line. The pointer leads into shown and is valid only until
// shown is replaced or reset.
const LeaderboardEntry* LeaderboardDialogManager::GhostEntry() const {
    if (!shown) return nullptr;
    for (const LeaderboardEntry& entry : shown->Entries)
        if (!entry.You && !entry.RunID.empty()) return &entry;
    return nullptr;
}

void LeaderboardDialogManager::UpdateGhostButton() {
    buttonRaceGhost->interactable = raceGhostAction && !downloading && GhostEntry() != nullptr;
}

void LeaderboardDialogManager::OnClickButtonRaceGhost() {
    const LeaderboardEntry* entry = GhostEntry();
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    // Repeats the conditions behind the button's state, so a call that bypasses the button starts
    // no second download.
    if (!entry || !raceGhostAction || downloading) return;
    menu::PlaySound(GetWorld(), SoundType::Select);
    if (!web) {
        menu::ShowMessageBox(GetWorld(), TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_GHOST_FAILED));
        return;
    }
    downloading = true;
    UpdateGhostButton();
    // The number is remembered but not raised, so the download counts as part of the current
    // opening.
    const int asked = opening;
    Handle<LeaderboardDialogManager> self(this);
    const std::string stage = stageID, level = difficulty;
    web->GetRankedRun(entry->RunID, [self, asked, stage, level](const std::optional<RankedRunData>& run,
                                                                const std::string& code) {
        LeaderboardDialogManager* dialog = self.Get();
        if (!dialog) return;
        // Cleared before the check on the opening, so a discarded result does not leave the flag
        // set.
        dialog->downloading = false;
        if (asked != dialog->opening) return;  // closed meanwhile
        std::string why = code;
        std::filesystem::path file;
        // why begins as the service's code and is replaced once a run has come: by a mismatch text
        // if stage or difficulty differ, otherwise by what KeepGhostRun returns. An empty text or
        // RESULT_TRUE counts as success below.
        if (run && (run->StageID != stage || run->Difficulty != level)) why = "another board's run";
        else if (run) why = Leaderboards::KeepGhostRun(run->Run, file);
        if (!why.empty() && why != DBDataManager::RESULT_TRUE) {
            engine::Log::Info("leaderboard", "no ghost to race (" + why + ")");
            dialog->UpdateGhostButton();
            menu::ShowMessageBox(dialog->GetWorld(), TextManager::Get(TextManager::KEY::MSG_TEMPLATE_LEADERBOARD_GHOST_FAILED));
            return;
        }
        // The action is copied first, so the call after closing does not rely on the dialog's
        // member.
        auto race = dialog->raceGhostAction;
        dialog->CloseDialog(false);
        race(file);
    });
}

void LeaderboardDialogManager::CloseDialog(bool isCallFromButton) {
    // Closing may come before the first opening, and canvas has to be found before it can be
    // switched off.
    if (!isInit) Init();
    ++opening;  // an answer still on its way is for a dialog no longer open
    // The dropped answer returns before it would clear this flag, so it is cleared here.
    asking = false;
    if (isCallFromButton)
        dialog_effects::CloseWithButton(*canvas, buttonClose->GetGameObject());
    else
        canvas->SetActive(false);
}
