// The wallet header on real headless frames: the gauge and "n / 20", the "mm:ss" to the next
// point shown only below 20 and counting down with the wall clock the wallet is given, and
// the gold that counts from the number shown to the new one in 0.7 s.
#include "support/HeadlessScreen.h"
#include "support/ScopedSaveStore.h"

#include "core/EncryptedPrefs.h"
#include "core/TextManager.h"
#include "engine/registration/EngineComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/PlayerInfoHeader.h"
#include "screens/Registration/ScreenComponents.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class WalletHeader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
        RegisterEngineComponents();
        RegisterScreenComponents();
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    }
    // The header built from its template with a wallet whose clock the test moves.
    PlayerInfoHeader& Build() {
        const auto source = Template::Load("Prefabs/UI/PlayerInfo");
        EXPECT_TRUE(source);
        // Built asleep, so the wallet runs on the test's clock from the moment it loads.
        GameObject& root = screen.GetWorld().CreateGameObject("Holder");
        root.SetActive(false);
        GameObject& header = screen.GetWorld().Instantiate(*source, {}, {}, &root.GetTransform());
        PlayerInfoHeader& wallet = *header.GetComponent<PlayerInfoHeader>();
        wallet.UseClock([this] { return now; });
        root.SetActive(true);
        object = &header;
        return wallet;
    }
    std::string TextAt(const char* path) { return object->GetTransform().Find(path)->GetGameObject().GetComponent<Text>()->text; }
    bool Shown(const char* path) { return object->GetTransform().Find(path)->GetGameObject().ActiveInHierarchy(); }
    void Frames(int n, double wallSecondsEach = 0) {
        for (int i = 0; i < n; ++i) {
            now = now.AddSeconds(wallSecondsEach);
            screen.NextFrame();
        }
    }

    testing_support::ScopedSaveStore save;
    testing_support::HeadlessScreen screen;
    DateTime now = DateTime::Now();
    GameObject* object = nullptr;
};

}  // namespace

TEST_F(WalletHeader, ShowsGasolineCountGaugeAndTimeToTheNextPoint) {
    PlayerInfoHeader& header = Build();
    Frames(1);
    EXPECT_EQ(TextAt("ImageBG/SliderStamina/TextStamina"), "20 / 20");
    EXPECT_FALSE(Shown("ImageBG/TextStaminaRecoveryTime"));  // nothing to wait for when full

    header.Wallet().UseStamina(13);
    Frames(1);
    EXPECT_EQ(TextAt("ImageBG/SliderStamina/TextStamina"), "7 / 20");
    const Slider* gauge = object->GetTransform().Find("ImageBG/SliderStamina")->GetGameObject().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(gauge->Value(), 7.0f);
    EXPECT_FLOAT_EQ(gauge->maxValue, 20.0f);
    ASSERT_TRUE(Shown("ImageBG/TextStaminaRecoveryTime"));
    EXPECT_EQ(TextAt("ImageBG/TextStaminaRecoveryTime"), "15:00");
    Frames(1, 146.5);
    EXPECT_EQ(TextAt("ImageBG/TextStaminaRecoveryTime"), "12:33");

    // A point falls due: the header counts it at once.
    Frames(1, 760);
    EXPECT_EQ(TextAt("ImageBG/SliderStamina/TextStamina"), "8 / 20");
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, 0), 8);

    header.Wallet().AddStamina(17);  // presents may fill beyond the cap
    Frames(1);
    EXPECT_EQ(TextAt("ImageBG/SliderStamina/TextStamina"), "25 / 20");
    EXPECT_FALSE(Shown("ImageBG/TextStaminaRecoveryTime"));
}

TEST_F(WalletHeader, GoldCountsFromTheShownNumberToTheNewOne) {
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 1234);
    PlayerInfoHeader& header = Build();
    Frames(1);
    EXPECT_EQ(TextAt("ImageBG/TextGold"), "1,234");

    header.Wallet().AddGold(100);
    Frames(20);  // a third of a second: on the way
    const std::string midway = TextAt("ImageBG/TextGold");
    EXPECT_NE(midway, "1,234");
    EXPECT_NE(midway, "1,334");
    Frames(30);
    EXPECT_EQ(TextAt("ImageBG/TextGold"), "1,334");

    header.Wallet().UseGold(1334);
    Frames(45);
    EXPECT_EQ(TextAt("ImageBG/TextGold"), "0");
}

TEST_F(WalletHeader, SceneWithTheRefreshSwitchedOffNeitherDrawsNorRecovers) {
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, 5);
    PlayerInfoHeader& header = Build();
    header.Wallet().isAutoRefreshPlayerInfo = false;
    Frames(1, 3600);
    EXPECT_EQ(header.Wallet().Stamina, 5);
}
