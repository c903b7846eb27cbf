// The wallet: spending and catching up stamina on the 900-second grid against a hand-driven
// clock, and what survives a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/EncryptedPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

#include "progression/PlayerInfo.h"
#include "support/ScopedSaveStore.h"

namespace {

// Drives the wallet with a clock the tests move by hand, and plays a restart by building another
// wallet on the same save store. A saved due time marks when the next stamina point arrives;
// RecoveryStamina grants the points that have come due and moves that time on by 900 s for each,
// until the cap is reached. Tests that need a special starting state set the fields and call
// SavePlayerInfo before they reopen the wallet through Wallet().
class PlayerInfoTest : public ::testing::Test {
protected:
    engine::DateTime start = *engine::DateTime::FromCalendar(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Local);
    double elapsed = 0;  // s since start
    // The lambda reads elapsed at each call, so a wallet that already exists sees later changes to
    // it.
    PlayerInfo::Clock clock = [this] { return start.AddSeconds(elapsed); };
    testing_support::ScopedSaveStore store;

    PlayerInfo Wallet() {
        PlayerInfo wallet(clock);
        wallet.Init();
        return wallet;
    }
    engine::DateTime At(double seconds) const { return start.AddSeconds(seconds); }
};

TEST_F(PlayerInfoTest, FreshInstallDefaults) {
    PlayerInfo wallet = Wallet();
    EXPECT_TRUE(wallet.IsInit);
    EXPECT_EQ(wallet.Gold, 100);
    EXPECT_EQ(wallet.Stamina, 20);
    EXPECT_EQ(wallet.MaxStamina, 20);
    // A full wallet has no interval running: its due time is simply the moment of the first start.
    EXPECT_EQ(wallet.NextRecoveryStaminaDateTime(), At(0));
}

TEST_F(PlayerInfoTest, SpendingKeepsARunningInterval) {
    PlayerInfo wallet = Wallet();
    wallet.UseStamina(3);
    EXPECT_EQ(wallet.Stamina, 17);
    EXPECT_EQ(wallet.NextRecoveryStaminaDateTime(), At(900));
    elapsed = 300;
    // The first spend, from a full 20, started an interval ending at 900 s. This one finds it
    // still running and must not push it back, so 900 - 300 = 600 s remain.
    wallet.UseStamina(2);
    EXPECT_EQ(wallet.Stamina, 15);
    EXPECT_EQ(wallet.NextRecoveryStaminaDateTime(), At(900));
    EXPECT_EQ(wallet.GetRemainingSecForRecoveryStamina(), 600);
}

TEST_F(PlayerInfoTest, LastPointComesWhenLessThanASecondRemains) {
    PlayerInfo wallet = Wallet();
    wallet.UseStamina(1);
    elapsed = 899.2;  // 0.8 s left, truncated to 0
    // Zero whole seconds left counts as due, so the point is granted 0.8 s early.
    wallet.RecoveryStamina();
    EXPECT_EQ(wallet.Stamina, 20);
    // Back at the cap there is no further point to wait for, so the countdown is hidden.
    EXPECT_FALSE(wallet.IsStaminaRecoveryTimeShown());
}

TEST_F(PlayerInfoTest, CatchesUpWhatCameDueWhileClosed) {
    struct Case {
        int stamina;
        double dueIn, reopenedAfter;
        int expected;
        double nextDue;  // s after start
        int remaining;
    };
    // A due time that has been reached is itself a point, so the number granted is one more than
    // the whole intervals since then. In the second row 7100 s hold 7 whole intervals, which gives
    // 8 points: 10 becomes 18 and the next is due at 100 + 8 * 900 = 7300. In the third the fifth
    // point fills the wallet at 3600, and the due time is not moved past it.
    const Case cases[] = {
        {5, 0, 3000, 9, 3600, 600},      // points at 0, 900, 1800, 2700
        {10, 100, 7200, 18, 7300, 100},  // points at 100 … 6400
        {15, 0, 100000, 20, 3600, 0},    // stops at the cap, the clock stays at the last point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        // The rows share one clock and one store, so each winds time back and overwrites the saved
        // wallet before reopening it.
        elapsed = 0;
        PlayerInfo wallet(clock);
        wallet.Stamina = c.stamina;
        wallet.SetNextRecoveryStaminaDateTime(At(c.dueIn));
        wallet.SavePlayerInfo();

        elapsed = c.reopenedAfter;
        PlayerInfo reopened = Wallet();
        reopened.RecoveryStamina();
        EXPECT_EQ(reopened.Stamina, c.expected);
        EXPECT_EQ(reopened.NextRecoveryStaminaDateTime(), At(c.nextDue));
        EXPECT_EQ(reopened.GetRemainingSecForRecoveryStamina(), c.remaining);
        if (c.remaining == 100) {
            EXPECT_EQ(reopened.StaminaRecoveryTimeText(), "01:40");
        }

        PlayerInfo again = Wallet();  // every point was saved as it came
        EXPECT_EQ(again.Stamina, c.expected);
    }
}

TEST_F(PlayerInfoTest, AboveTheCap) {
    PlayerInfo wallet = Wallet();
    wallet.AddStamina(5);
    EXPECT_EQ(wallet.Stamina, 25);
    elapsed = 5000;
    // Recovery neither adds to a wallet above the cap nor trims it down. The spend that follows
    // drops from 25 to 15 at 5000 s, so a full new interval begins there and ends at 5900.
    wallet.RecoveryStamina();
    EXPECT_EQ(wallet.Stamina, 25);
    wallet.UseStamina(10);
    EXPECT_EQ(wallet.Stamina, 15);
    EXPECT_EQ(wallet.NextRecoveryStaminaDateTime(), At(5900)) << "a spend from above the cap restarts the clock";
}

TEST_F(PlayerInfoTest, GoldIsSavedAtOnceAndTheHeaderIsTold) {
    PlayerInfo wallet = Wallet();
    std::vector<bool> refreshes;
    wallet.OnPlayerInfoToScreen = [&](bool animated) { refreshes.push_back(animated); };
    wallet.AddGold(250);
    wallet.UseGold(50);
    wallet.UseStamina(1);
    // Gold changes ask for an animated refresh, a stamina spend for a plain one.
    EXPECT_EQ(refreshes, (std::vector<bool>{true, true, false}));
    // The new wallet reads 100 + 250 - 50 from the store, though the test never called a save.
    EXPECT_EQ(Wallet().Gold, 300);

    // With this flag off the callback is not called, so the count stays at three.
    wallet.isAutoRefreshPlayerInfo = false;
    wallet.AddGold(1);
    EXPECT_EQ(refreshes.size(), 3u);
}

TEST_F(PlayerInfoTest, RestartsAfterARecoveredPointGrantNothingMore) {
    PlayerInfo wallet = Wallet();
    wallet.UseStamina(10);  // 10, the next point due at 900 s
    elapsed = 901;
    wallet.RecoveryStamina();
    ASSERT_EQ(wallet.Stamina, 11);
    for (int restart = 1; restart <= 5; ++restart) {
        SCOPED_TRACE(restart);
        // The reopenings fall between 906 and 926 s, well before the point due at 1800. A grant
        // here would mean that the point had been saved without its new due time.
        elapsed = 901 + 5 * restart;
        PlayerInfo reopened = Wallet();
        reopened.RecoveryStamina();
        EXPECT_EQ(reopened.Stamina, 11);
        EXPECT_EQ(reopened.NextRecoveryStaminaDateTime(), At(1800));
    }
}

TEST_F(PlayerInfoTest, AbsenceOfDecadesIsCaughtUpAtOnce) {
    PlayerInfo wallet(clock);
    wallet.Stamina = 0;
    // Forty years hold 1,401,600 intervals of 900 s. The single refresh shows that they are
    // settled in one step and not point by point, and the cap still ends the gain at 20.
    wallet.SetNextRecoveryStaminaDateTime(At(-40.0 * 365 * 86400));
    wallet.SavePlayerInfo();
    int refreshes = 0;
    PlayerInfo reopened = Wallet();
    reopened.OnPlayerInfoToScreen = [&](bool) { ++refreshes; };
    reopened.RecoveryStamina();
    EXPECT_EQ(reopened.Stamina, 20);
    EXPECT_EQ(refreshes, 1) << "one catch-up, one save, one refresh";
    EXPECT_EQ(Wallet().Stamina, 20);
}

TEST_F(PlayerInfoTest, ClockMovedBackCountsAsOneIntervalAhead) {
    PlayerInfo wallet(clock);
    wallet.Stamina = 12;
    wallet.SetNextRecoveryStaminaDateTime(At(68.0 * 365 * 86400));  // the device clock was set back 68 years
    wallet.SavePlayerInfo();
    PlayerInfo reopened = Wallet();
    // A wait can't be longer than one interval, so a due time further ahead is read as 900 s away.
    // RecoveryStamina then stores that shorter wait, and the thirteenth point arrives at 900 s
    // instead of decades later.
    EXPECT_EQ(reopened.GetRemainingSecForRecoveryStamina(), 900);
    reopened.RecoveryStamina();
    EXPECT_EQ(reopened.NextRecoveryStaminaDateTime(), At(900));
    EXPECT_EQ(Wallet().NextRecoveryStaminaDateTime(), At(900)) << "the held-back time is saved";
    elapsed = 900;
    reopened.RecoveryStamina();
    EXPECT_EQ(reopened.Stamina, 13);
}

TEST_F(PlayerInfoTest, GoldAndStaminaNeverWrapAround) {
    const int INT_MAX_VALUE = std::numeric_limits<int>::max();
    const int INT_MIN_VALUE = std::numeric_limits<int>::min();
    PlayerInfo wallet = Wallet();
    // Added to the 100 already held, this would pass the range of int, so the sum has to be
    // bounded without overflowing first.
    wallet.AddGold(INT_MAX_VALUE);
    EXPECT_EQ(wallet.Gold, PlayerInfo::GOLD_MAX);
    wallet.AddGold(500);
    EXPECT_EQ(wallet.Gold, PlayerInfo::GOLD_MAX);
    // A negative spend acts as a gain. INT_MIN has no positive counterpart in an int, so simply
    // negating the amount would overflow; the result stops at the cap.
    wallet.UseGold(INT_MIN_VALUE);
    EXPECT_EQ(wallet.Gold, PlayerInfo::GOLD_MAX);
    wallet.UseGold(INT_MAX_VALUE);
    EXPECT_EQ(wallet.Gold, 0);
    wallet.AddStamina(INT_MAX_VALUE);
    EXPECT_EQ(wallet.Stamina, PlayerInfo::STAMINA_HELD_MAX);
    // Spending more than is held ends at zero, not below.
    wallet.UseStamina(INT_MAX_VALUE);
    EXPECT_EQ(wallet.Stamina, 0);
    wallet.UseStamina(INT_MIN_VALUE);
    EXPECT_EQ(wallet.Stamina, PlayerInfo::STAMINA_HELD_MAX);
}

TEST_F(PlayerInfoTest, StoredValuesOutsideTheWalletAreClamped) {
    const std::pair<int, int> cases[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
        {-5, 1000000},
    };
    for (const auto& [gold, stamina] : cases) {
        SCOPED_TRACE(gold);
        // Writing straight to the store bypasses the limits that the wallet applies to its own
        // changes, so the clamping seen below has to happen on loading.
        ASSERT_TRUE(EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, gold));
        ASSERT_TRUE(EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, stamina));
        PlayerInfo wallet = Wallet();
        EXPECT_EQ(wallet.Gold, std::clamp(gold, 0, PlayerInfo::GOLD_MAX));
        EXPECT_EQ(wallet.Stamina, std::clamp(stamina, 0, PlayerInfo::STAMINA_HELD_MAX));
        wallet.AddGold(1);  // no overflow from a clamped start
        EXPECT_GE(wallet.Gold, 1);
    }
}

}  // namespace

// With no clock of its own the wallet reads the game's wall clock, which is the running
// world's time source: in a fast run the refill comes after 900 s of frames, not of the day.
TEST_F(PlayerInfoTest, TheDefaultClockIsTheWorldsTimeSource) {
    engine::ManualClock frames;
    engine::World world(frames);
    PlayerInfo wallet;
    wallet.Init();
    wallet.UseStamina(1);
    EXPECT_EQ(wallet.NextRecoveryStaminaDateTime(), frames.LocalNow().AddSeconds(900));
    // At 898 s two whole seconds remain, which keeps this check clear of the early grant in the
    // last second. Two more seconds of frames reach 900 and bring the point.
    frames.Advance(898.0);
    wallet.RecoveryStamina();
    EXPECT_EQ(wallet.Stamina, 19);
    frames.Advance(2.0);
    wallet.RecoveryStamina();
    EXPECT_EQ(wallet.Stamina, 20);
}
