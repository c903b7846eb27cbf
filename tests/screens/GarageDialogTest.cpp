// The garage as the player uses it: browsing that wraps and remembers the car shown (owned or
// not), levelling with its rising cost, the transmission raised on every gear for one
// payment, gold exactly equal to a cost, buying a car, and the race button that spends the
// stage's gasoline once.
#include "screens/MenuFixture.h"

#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"
#include "game/GameManager.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "screens/Garage/GarageDialogManager.h"
#include "vehicles/VehicleInfoListManager.h"

using testing_support::MenuFixture;

namespace {

// Both prefixes end in a slash, so a control's name can be appended directly.
const std::string TOP = "CanvasTop/ImageBG/";
const std::string DIALOG = "CanvasGarageDialog/ImageBG/ImageDialog/";

// The enumerator's integer value is the number in the frame's name, so reordering the enum would
// silently point these tests at another row.
std::string Row(VehicleParameterType type) {
    return DIALOG + "ImageParameterFrame" + std::to_string(static_cast<int>(type)) + "/";
}

// Opens the one garage dialog by either of its two ways in, and waits half a second after the
// press so that it is up before a test reads it.
class Garage : public MenuFixture {
protected:
    void OpenMaintenance() {
        Press(TOP + "ButtonGarage");
        Run(0.5f);
    }
    // The menu's race button only opens the garage in race mode; the race itself starts from the
    // dialog's own button of the same name.
    void OpenForRace() {
        Press(TOP + "ButtonStartRace");
        Run(0.5f);
    }
    // Saves as well as sets, so memory and the store agree before the test acts. It can also be
    // called while the garage is open.
    void SetGold(int gold) {
        Wallet().Gold = gold;
        Wallet().SavePlayerInfo();
    }
    GarageDialogManager& Dialog() { return *World().FindObjectOfType<GarageDialogManager>(true); }
};

}  // namespace

TEST_F(Garage, LevelCostIsShownAndRisesWithTheLevel) {
    StartMenu();
    VehicleInfo& car = Vehicles().VehicleInfoList[0];
    // The expected costs are base price times level: 500 x 3 = 1,500 now and 500 x 4 = 2,000 after
    // one rise. The gold covers the first and leaves exactly 2,000. All of it is set before the
    // garage opens and shows it.
    car.BaseLevelUpPrice = 500;
    car.ParameterEngine.Level = 3;
    SetGold(1500 + 2000);
    OpenMaintenance();
    EXPECT_EQ(TextOf(Row(VehicleParameterType::ENGINE) + "ButtonPowerUp/CostArea/TextPowerUpCost"), "x 1,500");
    // A starts-with check: rfind at position 0 matches only a prefix, so whatever follows the
    // slash is left open.
    EXPECT_EQ(TextOf(Row(VehicleParameterType::ENGINE) + "TextParameterValue").rfind("Lv.3 / ", 0), 0u);

    Press(Row(VehicleParameterType::ENGINE) + "ButtonPowerUp");
    EXPECT_EQ(Wallet().Gold, 2000);
    EXPECT_EQ(car.ParameterEngine.Level, 4);
    EXPECT_EQ(TextOf(Row(VehicleParameterType::ENGINE) + "ButtonPowerUp/CostArea/TextPowerUpCost"), "x 2,000");
    // The default of 0 differs from the expected value, so a level that was never saved fails
    // here. The key takes -1 for a parameter that has no gear, where the transmission passes the
    // gear's index.
    EXPECT_EQ(EncryptedPrefs::LoadInt(car.ParameterEngine.PrefsKey(-1), 0), 4);
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 0), 2000);
    Run(1.0f);
    EXPECT_EQ(TextOf("PlayerInfo/ImageBG/TextGold"), "2,000");  // counted down in the header
}

TEST_F(Garage, GoldExactlyEqualToTheCostIsEnoughAndOneLessIsRefused) {
    StartMenu();
    VehicleInfo& car = Vehicles().VehicleInfoList[0];
    // Worked out once for both cases. That holds because the refused case comes first and leaves
    // the level alone; after a rise the next cost would be different.
    const int cost = car.ParameterTire.GetNextPowerUpCost(car.BaseLevelUpPrice);
    struct Case {
        int gold;
        bool raised;
    } const cases[] = {{cost - 1, false}, {cost, true}};
    OpenMaintenance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        SetGold(c.gold);
        const int level = car.ParameterTire.Level;
        Press(Row(VehicleParameterType::TIRE) + "ButtonPowerUp");
        Run(0.3f);
        EXPECT_EQ(car.ParameterTire.Level, level + (c.raised ? 1 : 0));
        EXPECT_EQ(Wallet().Gold, c.raised ? 0 : c.gold);
        // An empty text stands for no message box, which is why the refused case has to close its
        // box before the next one runs.
        EXPECT_EQ(MessageBoxText(), c.raised ? "" : TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GOLD));
        if (!c.raised) CloseMessageBox();
    }
}

TEST_F(Garage, TransmissionRisesOnEveryGearForOnePayment) {
    StartMenu();
    VehicleInfo& car = Vehicles().VehicleInfoList[0];
    // With a single gear, one payment and one payment per gear would look the same.
    ASSERT_GT(car.TotalGearCount, 1);
    const int cost = car.GetVehicleParameter(VehicleParameterType::TRANSMISSION, 0).GetNextPowerUpCost(car.BaseLevelUpPrice);
    // One short of two payments: at a cost of 500 this is 999, leaving 499 after the press, so a
    // second charge could not be met.
    SetGold(cost * 2 - 1);  // one payment, not one per gear
    OpenMaintenance();
    Press(Row(VehicleParameterType::TRANSMISSION) + "ButtonPowerUp");
    EXPECT_EQ(Wallet().Gold, cost - 1);
    for (int gear = 0; gear < car.TotalGearCount; ++gear) {
        SCOPED_TRACE(gear);
        EXPECT_EQ(car.GetVehicleParameter(VehicleParameterType::TRANSMISSION, gear).Level, 2);
        // Each gear keeps its level under its own key, so a rise saved for the first gear alone
        // would fail on the second.
        EXPECT_EQ(EncryptedPrefs::LoadInt(car.ParameterGearRaito[gear].PrefsKey(gear), 0), 2);
    }
}

TEST_F(Garage, TopLevelShowsMaxAndCannotBeRaised) {
    StartMenu();
    Vehicles().VehicleInfoList[0].ParameterAttackSpeed.Level = 10;
    // Plenty of gold, so that the price cannot be the reason the button is off.
    SetGold(1'000'000);
    OpenMaintenance();
    const std::string button = Row(VehicleParameterType::ATTACK_SPEED) + "ButtonPowerUp";
    EXPECT_TRUE(IsShown(button + "/TextLevelMax"));
    EXPECT_FALSE(IsShown(button + "/CostArea"));
    EXPECT_FALSE(IsInteractable(button));
}

TEST_F(Garage, BrowsingWrapsAndKeepsTheShownCarAsTheLastUsedOwnedOrNot) {
    StartMenu();
    OpenForRace();
    const int count = static_cast<int>(Vehicles().VehicleInfoList.size());
    // The label counts from 1, while SelectVehicleIndex counts from 0.
    EXPECT_EQ(TextOf(DIALOG + "TextVehicleNo"), "1 / " + std::to_string(count));
    EXPECT_FALSE(IsShown(DIALOG + "ImageVehicleThumbnailGrayout"));
    EXPECT_TRUE(IsInteractable(DIALOG + "ButtonStartRace"));

    Press(DIALOG + "ButtonPrevVehicle");  // from the first to the last
    const VehicleInfo& last = Vehicles().VehicleInfoList.back();
    // The grey-out and the disabled race button below mean something only if the last car is not
    // owned.
    ASSERT_FALSE(last.IsPurchased());
    EXPECT_EQ(TextOf(DIALOG + "TextVehicleNo"), std::to_string(count) + " / " + std::to_string(count));
    EXPECT_EQ(TextOf(DIALOG + "TextVehicleName"), last.VehicleName());
    // Browsing alone has saved this car as the last used; nothing was bought or raced.
    EXPECT_EQ(EncryptedPrefs::LoadString(VehicleInfoListManager::PREFS_KEY_LAST_USE_VEHICLE_ID, ""), last.ID);
    EXPECT_TRUE(IsShown(DIALOG + "ImageVehicleThumbnailGrayout"));
    EXPECT_TRUE(IsShown(DIALOG + "ButtonStartRace/ImageGrayout"));
    EXPECT_FALSE(IsInteractable(DIALOG + "ButtonStartRace"));

    Press(DIALOG + "ButtonNextVehicle");  // and from the last back to the first
    EXPECT_EQ(Dialog().SelectVehicleIndex(), 0);
    EXPECT_EQ(EncryptedPrefs::LoadString(VehicleInfoListManager::PREFS_KEY_LAST_USE_VEHICLE_ID, ""),
              Vehicles().VehicleInfoList[0].ID);

    // Reopened, the garage shows the last used car.
    Press(DIALOG + "ButtonNextVehicle");
    Press(DIALOG + "ButtonClose");
    Run(0.5f);
    OpenMaintenance();
    // The car at index 1 was left showing, so a garage that merely reopened on the first car would
    // fail. The mode follows the button pressed this time, not the race mode used before.
    EXPECT_EQ(Dialog().SelectVehicleIndex(), 1);
    EXPECT_EQ(Dialog().DialogMode(), GarageDialogMode::MAINTENANCE);
}

// The garage opens on the last car looked at, owned or not; on one the player does not own,
// Race is off and the dialog says why, in race mode only.
TEST_F(Garage, OnACarNotOwnedTheRaceModeSaysWhyRaceIsOff) {
    StartMenu();
    const std::string howTo = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_HOW_TO_PURCHASE_VEHICLE);
    const std::string why = TextManager::Get(TextManager::KEY::MSG_NOTICE_RACE_NEEDS_OWNED_VEHICLE);
    // If the two texts were equal, the checks below could not tell which one the dialog shows.
    ASSERT_NE(why, howTo);
    OpenMaintenance();
    Press(DIALOG + "ButtonNextVehicle");  // a car for sale, looked at in the garage
    ASSERT_FALSE(Vehicles().VehicleInfoList[1].IsPurchased());
    EXPECT_EQ(TextOf(DIALOG + "TextHowToPurchase"), howTo) << "the garage can buy it";
    Press(DIALOG + "ButtonClose");
    Run(0.5f);

    OpenForRace();
    // The car looked at in maintenance mode carries over to race mode, since both open on the
    // saved last used car.
    EXPECT_EQ(Dialog().SelectVehicleIndex(), 1);
    EXPECT_FALSE(IsInteractable(DIALOG + "ButtonStartRace"));
    EXPECT_EQ(TextOf(DIALOG + "TextHowToPurchase"), why);
    Press(DIALOG + "ButtonPrevVehicle");  // the player's own car
    EXPECT_TRUE(IsInteractable(DIALOG + "ButtonStartRace"));
    EXPECT_EQ(TextOf(DIALOG + "TextHowToPurchase"), howTo);
}

TEST_F(Garage, BuyingACarAsksFirstAndIsRefusedWithoutTheGold) {
    StartMenu();
    VehicleInfo& car = Vehicles().VehicleInfoList[1];
    ASSERT_FALSE(car.IsPurchased());
    // Chosen before opening, so the garage comes up on the car for sale without any browsing.
    Vehicles().SelectLastUseVehicle(1);
    SetGold(car.Price - 1);
    OpenMaintenance();
    EXPECT_EQ(TextOf(DIALOG + "ButtonPurchaseVehicle/CostArea/TextCost"), MarroUtil::MultiplyMarkWithCommma(car.Price));
    EXPECT_FALSE(IsInteractable(Row(VehicleParameterType::ENGINE) + "ButtonPowerUp"));  // not owned yet
    Press(DIALOG + "ButtonPurchaseVehicle");
    Run(0.3f);
    EXPECT_EQ(MessageBoxText(), TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GOLD));
    CloseMessageBox();
    EXPECT_FALSE(car.IsPurchased());

    // Exactly the price, which must be enough and leave 0. The dialog stays open from the refused
    // attempt, so this also covers trying again.
    SetGold(car.Price);
    Press(DIALOG + "ButtonPurchaseVehicle");
    Run(0.5f);
    ASSERT_TRUE(Game().MessageBoxList().canvasMessageBoxYesNo);
    EXPECT_FALSE(car.IsPurchased());  // only once the player says yes
    Press(std::string("CanvasMessageBoxYesNo/ImageBG/ImageDialog/ButtonYes"));
    Run(0.5f);
    EXPECT_TRUE(car.IsPurchased());
    // The default is false, so a purchase kept only in memory would fail here.
    EXPECT_TRUE(EncryptedPrefs::LoadBool(car.PurchasedPrefsKey(), false));
    EXPECT_EQ(Wallet().Gold, 0);
    EXPECT_TRUE(IsShown(DIALOG + "ButtonPurchaseVehicle/TextPurchased"));
    EXPECT_FALSE(IsInteractable(DIALOG + "ButtonPurchaseVehicle"));
    // Ownership unlocks levelling in the open dialog at once, without closing it and coming back.
    EXPECT_TRUE(IsInteractable(Row(VehicleParameterType::ENGINE) + "ButtonPowerUp"));
}

TEST_F(Garage, RaceButtonSpendsTheStagesGasolineOnceAndGoesToTheRace) {
    StartMenu();
    // Read from the selected stage, so the test follows the stage's data instead of fixing a
    // number.
    const int cost = Stages().GetLastSelectStageInfo().NeedStaminaCount;
    OpenForRace();
    EXPECT_EQ(TextOf(DIALOG + "ButtonStartRace/ImageRaceCostArea/TextCost"), "x " + std::to_string(cost));
    Press(DIALOG + "ButtonStartRace");
    Press(DIALOG + "ButtonStartRace");  // a second press before the scene changes
    // The player starts with 20. At a cost of 5, for example, one charge leaves 15, while 10 would
    // mean the second press was charged too.
    EXPECT_EQ(Wallet().Stamina, 20 - cost);
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, 0), 20 - cost);
    Run(1.5f);  // the fade out, then the load
    // Counts loads as well as gasoline: the double press must not start the race scene twice.
    EXPECT_EQ(raceSceneLoads, 1);
}
