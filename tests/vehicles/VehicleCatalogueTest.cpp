// The vehicle catalogue: reading rows, parameter values and prices, ownership, lookups and
// the errors a broken row gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vehicles/VehicleInfoListManager.h"

namespace {

// Given without folder prefix or extension; error messages show it as
// resources/Texts/Vehicles/vehicle_p.tsv.
const char* const RESOURCE = "Texts/Vehicles/vehicle_p";

// One catalogue row with `gears` gear cells (gear g is "g,g+0.5") and the unused gear cells
// left empty; `override` replaces single cells by index.
std::string Row(const std::string& id, int gears, bool forSale = true,
                std::vector<std::pair<int, std::string>> overrides = {}) {
    // Cells are indexed from 0: id, names, weight class, for sale, price and level-up price are 0
    // to 5, limit RPM is 6, gear count 10 and final gear 11. Gears take 12 to 19, then come
    // engine, tire, attack power, firing speed and bullet template at 20 to 24. Overrides use
    // these indexes, so they must stay within 0 to 24.
    std::vector<std::string> cells = {id,       "En,Ja,Kr,Kan,Han,Pt,Ru", "LIGHT", forSale ? "True" : "False",
                                      "1000",   "500",                    "6500",  "false",
                                      "1.2",    "0.8",                    std::to_string(gears), "3.9"};
    // Writes eight gear cells whatever the count, so later columns never shift. With gears = 9 the
    // count cell says 9 while eight gears are written, which a fault case below relies on.
    for (int g = 1; g <= 8; ++g) cells.push_back(g <= gears ? std::to_string(g) + "," + std::to_string(g) + ".5" : "");
    cells.insert(cells.end(), {"100,190", "1.5,2.4", "10,100", "4000,4500", "Bullet_Small"});
    for (auto& [index, text] : overrides) cells[static_cast<std::size_t>(index)] = text;
    std::string line;
    // A tab goes before each cell but the first, and no line end is added; callers join rows with
    // the line ends they want to test.
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line;
}

TEST(VehicleParameter, InterpolatesLevelsAndPrices) {
    VehicleParameter p("Car", VehicleParameterType::ENGINE, 100, 190);
    // Ten levels span nine equal steps from minimum to maximum: (190 - 100) / 9 = 10 per level, so
    // level 2 is 110 and level 9 is 180.
    const std::pair<int, float> expected[] = {{1, 100.0f}, {2, 110.0f}, {9, 180.0f}, {10, 190.0f}};
    for (auto [level, value] : expected) {
        p.Level = level;
        EXPECT_EQ(p.Value(), value) << "level " << level;
    }
    p.Level = 3;
    // The price grows with the current level: 500 at level 3 gives 1500.
    EXPECT_EQ(p.GetNextPowerUpCost(500), 1500);
    p.LevelUP();
    EXPECT_EQ(p.Level, 4);
}

TEST(VehicleParameter, AttackIntervalOnlyForAttackSpeed) {
    VehicleParameter speed("Car", VehicleParameterType::ATTACK_SPEED, 4500, 4900);
    EXPECT_FLOAT_EQ(speed.AttackIntervalSec(), 0.5f);
    VehicleParameter power("Car", VehicleParameterType::ATTACK_POWER, 10, 100);
    // EXPECT_THROW checks only the type, so the inner catch compares the text and throws again for
    // the outer check to see.
    EXPECT_THROW(
        {
            try {
                power.AttackIntervalSec();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "This object has not Attack Interval");
                throw;
            }
        },
        std::logic_error);
}

TEST(VehicleParameter, GarageBars) {
    struct Case {
        VehicleParameterType type;
        float min, max;
        int level;
        float width, scale, current;
        long long shown;
    };
    // Bars are normally scaled to the parameter's maximum and filled to its current value.
    // Transmission differs: its ratio may fall from minimum to maximum, so the bar shows the
    // level, 4 out of 10. Tire friction is displayed times 1000, so 1.5 reads 1500.
    const Case cases[] = {
        {VehicleParameterType::ENGINE, 100, 500, 10, 150, 500, 500, 500},
        {VehicleParameterType::TIRE, 1.5f, 2.0f, 1, 150, 2.0f, 1.5f, 1500},
        {VehicleParameterType::TRANSMISSION, 3.0f, 2.0f, 4, 300, 10, 4, 4},
        {VehicleParameterType::ATTACK_POWER, 10, 200, 1, 60, 200, 10, 10},
        {VehicleParameterType::ATTACK_SPEED, 4000, 4500, 10, 270, 4500, 4500, 4500},
    };
    for (const Case& c : cases) {
        VehicleParameter p("Car", c.type, c.min, c.max);
        p.Level = c.level;
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(p.ProgressBarWidth(), c.width);
        EXPECT_FLOAT_EQ(p.ProgressBarMaxValue(), c.scale);
        EXPECT_FLOAT_EQ(p.ProgressBarCurrentValue(), c.current);
        EXPECT_EQ(p.ProgressBarDisplayValue(), c.shown);
    }
}

TEST(VehicleCatalogue, ReadsRowsInFileOrderAcrossLineEnds) {
    // Mixes CRLF, a blank line, a lone CR and a final LF. A CRLF must count as one line end, and
    // neither the blank line nor the final one may produce a vehicle.
    const std::string text = Row("Vehicle_A", 5) + "\r\n\r\n" + Row("Vehicle_B", 4) + "\r" + Row("Vehicle_C", 8) + "\n";
    VehicleInfoListManager list(RESOURCE, text);
    ASSERT_EQ(list.VehicleInfoList.size(), 3u);
    EXPECT_EQ(list.VehicleInfoList[0].ID, "Vehicle_A");
    EXPECT_EQ(list.VehicleInfoList[2].ParameterGearRaito.size(), 8u);

    const VehicleInfo& a = list.VehicleInfoList[0];
    EXPECT_EQ(a.MultiLanguageVehicleName().English, "En");
    EXPECT_EQ(a.MultiLanguageVehicleName().Korean, "Kr");
    // The name cell is read by position: its fourth part, Kan, is the simplified name and its
    // fifth, Han, the traditional one.
    EXPECT_EQ(a.MultiLanguageVehicleName().ChineseSimplified, "Kan");
    EXPECT_EQ(a.MultiLanguageVehicleName().ChineseTranditional, "Han");
    EXPECT_EQ(a.MultiLanguageVehicleName().Russian, "Ru");
    EXPECT_EQ(a.WeightClass, WeightClass::LIGHT);
    EXPECT_EQ(a.Price, 1000);
    EXPECT_FLOAT_EQ(a.TurboGainMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(a.FinalGearRaito, 3.9f);
    EXPECT_EQ(a.EngineMeterMaxRPM, 8000.0f);
    EXPECT_FLOAT_EQ(a.ParameterTire.MaxValue, 2.4f);
    EXPECT_EQ(a.ParameterAttackSpeed.VehicleParameterType, VehicleParameterType::ATTACK_SPEED);
    EXPECT_EQ(a.GetPathBulletTemplate(), "Prefabs/Effects/Weapons/Bullet/Bullet_Small");
    EXPECT_EQ(a.GetPathThumbnailImage(), "Images/Vehicles/Vehicle_A");
    EXPECT_EQ(a.GetPathVehicleTemplate(), "Prefabs/Vehicles/Vehicle_A");
    EXPECT_FALSE(a.IsPurchasedVehicle());
    // No column supplies this; it stays zero until engine data is passed in through
    // UpdateEngineRPMInfo.
    EXPECT_EQ(a.EnginePeakPowerRPM(), 0.0f);
}

TEST(VehicleCatalogue, FourGearVehicleReadsOnlyItsGearColumns) {
    // Columns 16..19 hold junk that must not be read.
    const std::string text = Row("Vehicle_Four", 4, true, {{16, "junk"}, {17, "x"}, {19, "1"}});
    VehicleInfoListManager list(RESOURCE, text);
    VehicleInfo& car = list.VehicleInfoList.at(0);
    ASSERT_EQ(car.ParameterGearRaito.size(), 4u);
    EXPECT_FLOAT_EQ(car.ParameterGearRaito[3].MaxValue, 4.5f);
    // All gears share the TRANSMISSION type, so the index, counted from 0, keeps their saved
    // levels apart. A negative index leaves the suffix off for parameters that exist once.
    EXPECT_EQ(car.ParameterGearRaito[0].PrefsKey(0), "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Four_TRANSMISSION_0");
    EXPECT_EQ(car.ParameterGearRaito[3].PrefsKey(3), "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Four_TRANSMISSION_3");
    EXPECT_EQ(car.ParameterEngine.PrefsKey(-1), "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Four_ENGINE");
    // Compares addresses: the lookup must return the vehicle's own parameter, or a level changed
    // through it would be lost.
    EXPECT_EQ(&car.GetVehicleParameter(VehicleParameterType::TRANSMISSION, 2), &car.ParameterGearRaito[2]);
    // A four-gear car has indexes 0 to 3, so 4 is out of range, whereas a type outside the enum is
    // an invalid argument.
    EXPECT_THROW(car.GetVehicleParameter(VehicleParameterType::TRANSMISSION, 4), std::out_of_range);
    EXPECT_THROW(car.GetVehicleParameter(static_cast<VehicleParameterType>(9)), std::invalid_argument);
}

// A car counts as owned if it is the starting car, is not for sale, or has been purchased. The
// first two hold without any purchase, so only the third row changes when PurchaseVehicle is
// called.
TEST(VehicleCatalogue, Ownership) {
    VehicleInfoListManager list(RESOURCE, Row("Vehicle_FamilyCar", 5, true) + "\n" + Row("Vehicle_Gift", 5, false) +
                                              "\n" + Row("Vehicle_Shop", 5, true));
    EXPECT_TRUE(list.VehicleInfoList[0].IsPurchased()) << "the starting car is owned even when for sale";
    EXPECT_TRUE(list.VehicleInfoList[1].IsPurchased()) << "a car not for sale is owned";
    VehicleInfo& shop = list.VehicleInfoList[2];
    EXPECT_FALSE(shop.IsPurchased());
    shop.PurchaseVehicle();
    EXPECT_TRUE(shop.IsPurchased());
}

TEST(VehicleCatalogue, OpponentLevelsByDifficultyAndBrakeTimes) {
    // Written in lower case on purpose: the weight class is matched without regard to case.
    VehicleInfoListManager list(RESOURCE, Row("Enemy", 6, false, {{2, "heavy"}}));
    VehicleInfo& enemy = list.VehicleInfoList[0];
    EXPECT_EQ(enemy.WeightClass, WeightClass::HEAVY);
    EXPECT_FLOAT_EQ(enemy.GetZombieCollisionBrakeTimeSec(), 0.2f);
    // Each difficulty adds three levels, from 1 up to the top level 10, and the same level goes to
    // all parameters in the save order, gears included.
    const std::pair<Difficulty, int> levels[] = {
        {Difficulty::EASY, 1}, {Difficulty::NORMAL, 4}, {Difficulty::HARD, 7}, {Difficulty::EXPERT, 10}};
    for (auto [difficulty, level] : levels) {
        enemy.AdjustParameterLevel(difficulty);
        for (VehicleParameter* p : enemy.ParametersInSaveOrder()) EXPECT_EQ(p->Level, level);
    }
    // The value 4 matches none of the difficulties, and it must be refused rather than mapped to
    // the nearest one.
    EXPECT_THROW(enemy.AdjustParameterLevel(static_cast<Difficulty>(4)), std::invalid_argument);
}

TEST(VehicleCatalogue, LastUsedVehicleFallsBackToFirstRow) {
    VehicleInfoListManager list(RESOURCE, Row("A", 5) + "\n" + Row("B", 5));
    list.LastUseVehicleID = "B";
    EXPECT_EQ(list.GetLastUseVehicleIndex(), 1);
    // A saved ID may no longer be in the catalogue. The last-used lookup then falls back to row 0
    // so there is a car to show, while a direct lookup by ID returns null and its caller must
    // check.
    list.LastUseVehicleID = "Removed";
    EXPECT_EQ(list.GetLastUseVehicleIndex(), 0);
    EXPECT_EQ(list.GetLastUseVehicleInfo().ID, "A");
    EXPECT_EQ(list.GetVehicleInfo("Missing"), nullptr);
}

TEST(VehicleCatalogue, CloneIsDeep) {
    VehicleInfoListManager list(RESOURCE, Row("A", 5));
    // Set before cloning, so the copy must carry the shift zones along; the changes after the
    // clone must not reach it.
    list.VehicleInfoList[0].UpdateEngineRPMInfo(7000, 5000, 4000);
    VehicleInfoListManager copy = list.Clone();
    list.VehicleInfoList[0].ParameterGearRaito[1].Level = 5;
    list.VehicleInfoList[0].PurchaseVehicle();
    list.VehicleInfoList[0].UpdateEngineRPMInfo(0, 0, 0);
    EXPECT_EQ(copy.VehicleInfoList[0].ParameterGearRaito[1].Level, 1);
    EXPECT_FALSE(copy.VehicleInfoList[0].IsPurchasedVehicle());
    // Gear 0 zones for 7000 and 5000 RPM: 5000 - 350 = 4650. Had the copy shared its zones, the
    // zeroed update above would have replaced them.
    EXPECT_FLOAT_EQ(copy.VehicleInfoList[0].ShiftZones().PerfectFrom, 4650.0f);
}

TEST(VehicleCatalogue, ShiftZoneRangeRebuildsForTheGearAskedFor) {
    VehicleInfoListManager list(RESOURCE, Row("A", 5));
    VehicleInfo& car = list.VehicleInfoList[0];
    car.UpdateEngineRPMInfo(7000, 5000, 4000);
    EXPECT_EQ(car.GetShiftChangeTiming(4660), ShiftChangeTiming::PERFECT);  // gear 0 zones
    float min = -1, max = -1;
    // Asking for a range has a side effect: it rebuilds the car's zones for that gear, and later
    // judgements use them. PERFECT starts at 4650 in gear 0 but at 4685 in gear 1, so 4660 RPM
    // drops from PERFECT to GOOD.
    car.GetShiftZoneRange(1, ShiftChangeTiming::GOOD, min, max);
    // GOOD lies on both sides of PERFECT, and the range returned runs from the outer edge of one
    // side to that of the other, with PERFECT inside it.
    EXPECT_EQ(min, 4370.0f);
    EXPECT_EQ(max, 5630.0f);
    EXPECT_EQ(car.GetShiftChangeTiming(4660), ShiftChangeTiming::GOOD) << "judged against gear 1 now";
    // A timing outside the enum is expected to give the same pair the previous call left in min
    // and max.
    car.GetShiftZoneRange(1, static_cast<ShiftChangeTiming>(6), min, max);
    EXPECT_EQ(min, 4370.0f);
    EXPECT_EQ(max, 5630.0f);
}

TEST(VehicleCatalogue, FaultsNameFileLineAndColumnAsTheEditorSeesThem) {
    struct Case {
        std::string row;
        // One more than the cell index used in the override, so cell 4 is reported as column 5.
        int column;  // counted from 1
        const char* says;
    };
    // Each row breaks exactly one cell. 1e20 fits in a float but exceeds the column's limit, while
    // 1e99 does not fit at all; both must read as out of range. The last case cuts the row at its
    // final tab, leaving 24 cells, so the fault is reported at the missing column 25.
    const Case cases[] = {
        {Row("A", 5, true, {{4, "12x"}}), 5, R"(column "price": "12x" is not a whole number)"},
        {Row("A", 5, true, {{4, "99999999999"}}), 5, R"(column "price": "99999999999" is out of range (0 to 10000000))"},
        {Row("A", 5, true, {{4, "-5"}}), 5, R"(column "price": "-5" is out of range)"},
        {Row("A", 5, true, {{6, "fast"}}), 7, R"(column "limit rpm": "fast" is not a number)"},
        {Row("A", 5, true, {{3, "yes"}}), 4, R"(column "for sale": "yes" is not True or False)"},
        {Row("A", 5, true, {{2, "GIANT"}}), 3, "LIGHT, MIDDLE or HEAVY"},
        {Row("A", 5, true, {{1, "En,Ja,Kr,Kan,Han,Pt"}}), 2, "seven languages"},
        {Row("A", 5, true, {{13, "2.5"}}), 14, R"(column "gear 2": a parameter cell (min,max))"},
        {Row("A", 5, true, {{20, "100,abc"}}), 21, R"(column "engine power": "abc" is not a number)"},
        {Row("A", 5, true, {{20, "1e20,160"}}), 21, R"(column "engine power": "1e20" is out of range (1 to 5000))"},
        {Row("A", 5, true, {{20, "1e99,160"}}), 21, "out of range"},
        {Row("A", 5, true, {{23, "4000,5000"}}), 24, R"(column "firing speed": "5000" is out of range)"},
        {Row("A", 9), 11, R"(column "gear count": "9" is out of range (1 to 8))"},
        {Row("A", 5).substr(0, Row("A", 5).rfind('\t')), 25, R"(column "bullet template": missing cell)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            VehicleInfoListManager list(RESOURCE, Row("Good", 5) + "\n\n" + c.row);
            ADD_FAILURE() << "no error";
        } catch (const CatalogueError& e) {
            ASSERT_EQ(e.Faults().size(), 1u) << e.what();
            EXPECT_EQ(e.Line(), 3);
            EXPECT_EQ(e.Column(), c.column);
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // the message's prefix; the part that differs by case is looked for separately.
            EXPECT_EQ(message.rfind("resources/Texts/Vehicles/vehicle_p.tsv:3: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST(VehicleCatalogue, EveryFaultOfTheFileIsListed) {
    // Line 2 has two faults in one row, line 4 a third; line 3 is sound.
    const std::string text = Row("A", 5, true, {{4, "zero"}, {5, "lots"}}) + "\n" + Row("B", 5) + "\n" +
                             Row("C", 5, true, {{21, "1.5,99"}}) + "\n";
    try {
        VehicleInfoListManager list(RESOURCE, "\n" + text);
        ADD_FAILURE() << "no error";
    } catch (const CatalogueError& e) {
        // Reading goes on after a fault, both within the row and into later rows, and the faults
        // come out in file order: by line, then by column.
        const std::vector<std::string> expected = {
            R"(resources/Texts/Vehicles/vehicle_p.tsv:2: column "price": "zero" is not a whole number)",
            R"(resources/Texts/Vehicles/vehicle_p.tsv:2: column "level-up price": "lots" is not a whole number)",
            R"(resources/Texts/Vehicles/vehicle_p.tsv:4: column "tire friction": "99" is out of range (0.1 to 10))",
        };
        EXPECT_EQ(e.Lines(), expected);
    }
}

}  // namespace
