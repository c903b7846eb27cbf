// The catalogues the game ships, decoded from the build's encrypted resources through the
// game's own readers: they load, they agree with each other and with the identifiers the
// other parts of the game use, and the pictures and templates they name exist once their
// makers provide them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "core/CO.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

// Compared with the catalogue by index, so both the order and the number of entries must match the
// garage list.
const std::vector<std::string> PLAYER_IDS = {"Vehicle_FamilyCar",  "Vehicle_HotHatch",    "Vehicle_Roadster",
                                             "Vehicle_MuscleCar",  "Vehicle_SportsCoupe", "Vehicle_PickupTruck",
                                             "Vehicle_ArmoredSUV", "Vehicle_Supercar"};
// Entry i is the opponent of stage i, so reordering stages means reordering this list, and a
// further stage needs a further entry here.
const std::vector<std::string> OPPONENT_IDS = {
    "Enemy_Hatchback", "Enemy_Taxi",   "Enemy_Sedan",       "Enemy_PoliceCruiser", "Enemy_DeliveryVan",
    "Enemy_MuscleCar", "Enemy_Pickup", "Enemy_SportsCoupe", "Enemy_ArmoredTruck",  "Enemy_Supercar"};

void ExpectAllNames(const MultiLanguageString& n, const std::string& who) {
    // Walks over pointers to the seven language fields; who only labels the failure message.
    for (const std::string* text : {&n.English, &n.Japanese, &n.Korean, &n.ChineseSimplified, &n.ChineseTranditional,
                                    &n.Portuguese, &n.Russian}) {
        EXPECT_FALSE(text->empty()) << who;
    }
}

// Paths whose makers have started delivering (the folder exists) must all resolve; until
// then the list says what is still to come.
void ExpectProvided(const std::string& folder, const std::set<std::string>& paths) {
    // A folder that does not exist yet prints the awaited paths and lets the test pass. Once the
    // folder exists, each path that cannot be found is a failure of its own.
    if (!std::filesystem::exists(engine::Resources::Root() / folder)) {
        std::string missing;
        for (const std::string& path : paths) missing += " " + path;
        std::cout << "[ still to be provided ]" << missing << "\n";
        return;
    }
    for (const std::string& path : paths) EXPECT_TRUE(engine::Resources::Find(path).has_value()) << path;
}

// Reads the list as the constructor fills it, without the LoadVehicleInfo step, and checks it car
// by car before the totals and a few picked values.
TEST(ShippedCatalogues, PlayerGarage) {
    VehicleInfoListManager garage{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(garage.VehicleInfoList.size(), PLAYER_IDS.size());
    std::set<WeightClass> classes;
    for (std::size_t i = 0; i < PLAYER_IDS.size(); ++i) {
        const VehicleInfo& v = garage.VehicleInfoList[i];
        EXPECT_EQ(v.ID, PLAYER_IDS[i]);
        ExpectAllNames(v.MultiLanguageVehicleName(), v.ID);
        classes.insert(v.WeightClass);
        EXPECT_EQ(v.IsPurchased(), i == 0) << v.ID << ": only the starting car is owned from the start";
        // The starting car is already owned, so its price is left out of the check.
        if (i > 0) {
            EXPECT_GT(v.Price, 0) << v.ID;
        }
        EXPECT_GT(v.BaseLevelUpPrice, 0) << v.ID;
        EXPECT_LE(v.EngineLimitRPM, CO::ENGINE_METER_MAX_RPM) << v.ID << " would leave the RPM meter";
        for (const VehicleParameter& gear : v.ParameterGearRaito) EXPECT_GT(gear.MinValue, 0.0f) << v.ID;
        EXPECT_GE(v.ParameterAttackSpeed.MaxValue, v.ParameterAttackSpeed.MinValue) << v.ID;
        // The limit is strict: a top value of exactly 5000 fails as well.
        EXPECT_LT(v.ParameterAttackSpeed.MaxValue, 5000.0f) << v.ID << " would fire with no interval";
    }
    // The set drops repeats, so this asks that the garage covers three different weight classes,
    // however the cars are spread over them.
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_EQ(garage.VehicleInfoList.back().Price, 30000) << "the supercar tops the garage";
    EXPECT_EQ(garage.VehicleInfoList[0].TotalGearCount, 5);
    EXPECT_EQ(garage.GetVehicleInfo("Vehicle_MuscleCar")->TotalGearCount, 4);
    EXPECT_EQ(garage.GetVehicleInfo("Vehicle_Supercar")->TotalGearCount, 7);
}

// Ties the stage list to the opponent list and to the field names, then checks that times tighten
// and rewards grow within each stage.
TEST(ShippedCatalogues, StagesAndTheirOpponents) {
    VehicleInfoListManager opponents{std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST)};
    StageInfoListManager stages{std::string(CO::FILE_PATH_STAGE_LIST)};
    ASSERT_GE(stages.StageInfoList.size(), 10u);
    ASSERT_EQ(opponents.VehicleInfoList.size(), OPPONENT_IDS.size());
    const std::set<std::string> fields = {"Field_Suburb", "Field_Downtown", "Field_Highway", "Field_Harbor"};
    std::set<SkyBoxType> skies;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < stages.StageInfoList.size(); ++i) {
        const StageInfo& s = stages.StageInfoList[i];
        const std::string number = std::to_string(i + 1);
        // Pads the one-based position to three digits: index 0 gives S_001 and index 9 gives
        // S_010. The padding works for up to 999 stages.
        EXPECT_EQ(s.ID, "S_" + std::string(3 - number.size(), '0') + number);
        // insert reports false in second when the ID is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(s.ID).second) << "duplicate " << s.ID;
        EXPECT_EQ(s.VehicleID, OPPONENT_IDS.at(i));
        EXPECT_NE(opponents.GetVehicleInfo(s.VehicleID), nullptr) << s.ID << " races a missing opponent";
        EXPECT_TRUE(fields.count(s.FieldID)) << s.ID;
        skies.insert(s.GetSkyBoxType());
        EXPECT_GT(s.NeedStaminaCount, 0);
        EXPECT_LE(s.NeedStaminaCount, CO::PLAYER_MAX_STAMINA);
        // Starting values for the comparisons: any sensible goal time is below 1e9, so the first
        // difficulty passes, while its reward must already be above 0.
        float previousGoal = 1e9f;
        int previousReward = 0;
        // The comparisons rely on ALL_DIFFICULTIES running from easiest to hardest. An equal time
        // or reward fails too, since both checks are strict.
        for (Difficulty d : ALL_DIFFICULTIES) {
            const StageProgress& p = s.GetStageProgress(d);
            EXPECT_LT(p.TargetGoalTime, previousGoal) << s.ID << ": a harder difficulty needs a faster time";
            EXPECT_GT(s.GetStageClearReward(d), previousReward) << s.ID << ": a harder difficulty pays more";
            previousGoal = p.TargetGoalTime;
            previousReward = s.GetStageClearReward(d);
            for (StageProgressType t : ALL_STAGE_PROGRESS_TYPES) EXPECT_GT(p.GetRewardGold(t), 0);
        }
    }
    // Asks for exactly three different skies over all stages, not three per field or difficulty.
    EXPECT_EQ(skies.size(), 3u);
    EXPECT_NE(stages.StageInfoList.at(CO::TUTORIAL_STAGE_INDEX).GetSkyBoxType(), SkyBoxType::RAIN)
        << "the tutorial borrows this stage's sky and should race on a dry road";
    for (const VehicleInfo& v : opponents.VehicleInfoList) {
        ExpectAllNames(v.MultiLanguageVehicleName(), v.ID);
        // Equal bounds would leave no span for a difficulty to choose from, so the comparison is
        // strict.
        EXPECT_LT(v.ParameterEngine.MinValue, v.ParameterEngine.MaxValue) << v.ID << ": difficulties would not differ";
    }
}

TEST(ShippedCatalogues, Credits) {
    const CatalogueTable credits(std::string(CO::FILE_PATH_CREDIT),
                                 CatalogueTable::LoadDecoded(std::string(CO::FILE_PATH_CREDIT)));
    ASSERT_FALSE(credits.Rows().empty());
    std::vector<std::string> genres;
    std::string names;
    for (const CatalogueRow& row : credits.Rows()) {
        // Fifteen cells are a genre and a name in seven languages plus one address or note. Fatal,
        // because the cells are read by index right after.
        ASSERT_EQ(row.CellCount(), 15u) << "line " << row.LineNumber();
        // Stops before the last cell, so an entry without an address or note is accepted.
        for (std::size_t c = 0; c < 14; ++c) EXPECT_FALSE(row.Text(c).empty()) << "line " << row.LineNumber();
        const std::string& genre = row.Text(CO::CSV_INDEX_CREDIT_GENRE_NAME_EN);
        // Records a genre only when it differs from the row before. Rows A, A, B give two entries,
        // while A, B, A give three against two distinct names, which the comparison below catches.
        if (genres.empty() || genres.back() != genre) genres.push_back(genre);
        // The bar keeps the search below from matching across the end of one name and the start of
        // the next.
        names += row.Text(CO::CSV_INDEX_CREDIT_NAME_EN) + "|";
    }
    const std::set<std::string> distinct(genres.begin(), genres.end());
    EXPECT_EQ(distinct.size(), genres.size()) << "rows of one genre must stand together";
    // The space after SDL2 matters: without it SDL2_ttf or SDL2_image would satisfy the search
    // even if SDL2 itself were not credited.
    for (const char* credited : {"Deadshift team", "SDL2 ", "SDL2_ttf", "SDL2_image", "SDL2_mixer", "OpenSSL", "SQLite",
                                 "libcurl", "nlohmann/json", "ICU", "cpp-httplib", "GoogleTest", "Noto Sans CJK"}) {
        EXPECT_NE(names.find(credited), std::string::npos) << credited;
    }
}

TEST(ShippedCatalogues, PicturesAndTemplatesTheyName) {
    VehicleInfoListManager garage{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    VehicleInfoListManager opponents{std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST)};
    // Sets, because vehicles may share a file, above all bullets, and each path needs checking
    // just once.
    std::set<std::string> thumbnails, templates, bullets;
    for (const auto* list : {&garage, &opponents}) {
        for (const VehicleInfo& v : list->VehicleInfoList) {
            thumbnails.insert(v.GetPathThumbnailImage());
            templates.insert(v.GetPathVehicleTemplate());
            bullets.insert(v.GetPathBulletTemplate());
        }
    }
    ExpectProvided("Images/Vehicles", thumbnails);
    ExpectProvided("Prefabs/Vehicles", templates);
    ExpectProvided("Prefabs/Effects/Weapons/Bullet", bullets);
}

}  // namespace
