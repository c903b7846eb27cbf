// What the game hands the race for the pause dialog's Restart: a new race's gasoline taken from
// the wallet (the saved one when no menu is around), and a tank short of it refused with the
// usual message and nothing taken — the same rule as the result dialog's Retry.
#include "app/RaceLaunch.h"

#include "core/EncryptedPrefs.h"
#include "game/MessageBoxes.h"
#include "progression/PlayerInfo.h"
#include "support/GameWorldFixture.h"

namespace {

class RaceRecordsTest : public testing_support::GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        world.Scenes().Register("RaceScene", [](engine::World&) {});
        world.LoadSceneNow("RaceScene");
        game = &Boot();
    }
    static int Stamina() { return EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, -1); }
    GameManager* game = nullptr;
};

TEST_F(RaceRecordsTest, RestartTakesANewRacesGasolineAndAShortTankIsRefusedWithTheUsualMessage) {
    const RaceRecords records = GameRaceRecords(Context());
    ASSERT_TRUE(records.spendRaceGasoline);
    struct Case {
        int tank, cost;
        bool spent;
    } cases[] = {{0, 2, false}, {1, 2, false}, {2, 2, true}, {20, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a tank of " + std::to_string(c.tank) + " for a race of " + std::to_string(c.cost));
        EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, c.tank);
        const int boxes = game->MessageBoxList().OpenMessageBoxCount();
        EXPECT_EQ(records.spendRaceGasoline(c.cost), c.spent);
        Frame();
        EXPECT_EQ(Stamina(), c.spent ? c.tank - c.cost : c.tank);
        if (c.spent) {
            EXPECT_EQ(game->MessageBoxList().OpenMessageBoxCount(), boxes);
        } else {
            ASSERT_EQ(game->MessageBoxList().OpenMessageBoxCount(), boxes + 1);
            EXPECT_EQ(TextOf(*game->MessageBoxList().canvasList.back(), MessageBoxes::PATH_TEXT),
                      TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GASOLINE));
        }
    }
}

}  // namespace
