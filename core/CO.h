#pragma once
// The game's fixed values: resource paths, file-name parts, marks inside texts, limits and
// timings. A static class, never instantiated; members are grouped by the subsystem that
// owns them.

#include <cstddef>
#include <string_view>

class CO {
public:
    CO() = delete;

    // --- Application core ----------------------------------------------------------------------
    // The fade out and the fade in of a scene change, each.
    static constexpr float CHANGE_SCENE_FADE_SEC = 1.0f;  // s
    // The two scenes the game changes between: the menu and the race.
    static constexpr const char* TOP_SCENE_NAME = "TopScene";
    static constexpr const char* RACE_SCENE_NAME = "RaceScene";

    // ---- Localisation: language prefixes, lettered pictures, marks inside texts ----

    // Prefixes of the pictures that carry lettering, one per display language.
    static constexpr std::string_view PRIFIX_FILE_NAME_JAPANESE = "ja_";
    static constexpr std::string_view PRIFIX_FILE_NAME_ENGLISH = "en_";
    static constexpr std::string_view PRIFIX_FILE_NAME_KOREAN = "kr_";
    static constexpr std::string_view PRIFIX_FILE_NAME_CHINESE_TRANDITIONAL = "han_";
    static constexpr std::string_view PRIFIX_FILE_NAME_CHINESE_SIMPLIFIED = "kan_";
    static constexpr std::string_view PRIFIX_FILE_NAME_PORTUGUESE = "pt_";
    static constexpr std::string_view PRIFIX_FILE_NAME_RUSSIAN = "ru_";

    // A lettered picture is DIR_PATH_UI_CHAR_IMAGE + language prefix + one of the base names.
    static constexpr std::string_view DIR_PATH_UI_CHAR_IMAGE = "Images/UI/Char/";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_EARLY = "shift_too_early";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_EARLY = "shift_early";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_GOOD = "shift_good";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_PERFECT = "shift_perfect";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_LATE = "shift_late";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_LATE = "shift_too_late";
    static constexpr std::string_view BASE_FILE_NAME_YOU_WIN = "you_win";
    static constexpr std::string_view BASE_FILE_NAME_YOU_LOSE = "you_lose";
    static constexpr std::string_view BASE_FILE_NAME_NEW_RECORD = "new_record";

    // Placeholders inside language texts; the screen showing the text replaces every one.
    static constexpr std::string_view MSG_REPLACE_KEY_NUMBER = "#NUMBER#";
    static constexpr std::string_view MSG_REPLACE_KEY_STRING = "#STRING#";
    // A line break written inside a one-line text (language files, catalogue cells).
    static constexpr std::string_view MARK_BREAK = "#BR#";

    // --- Vehicle catalogue ---------------------------------------------------------------------
    static constexpr std::string_view FILE_PATH_PLAYER_VEHICLE_LIST = "Texts/Vehicles/vehicle_p";
    static constexpr std::string_view FILE_PATH_ENEMY_VEHICLE_LIST = "Texts/Vehicles/vehicle_e";
    static constexpr std::string_view INITIAL_VEHICLE_ID = "Vehicle_FamilyCar";
    static constexpr std::string_view DIR_PATH_VEHICLE_THUMBNAIL = "Images/Vehicles/";
    static constexpr std::string_view DIR_PATH_VEHICLE_TEMPLATE = "Prefabs/Vehicles/";
    static constexpr std::string_view DIR_PATH_BULLET_TEMPLATE = "Prefabs/Effects/Weapons/Bullet/";

    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_ID = 0;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_NAME_CSV = 1;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_WEIGHT_CLASS = 2;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_IS_FOR_SALE = 3;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_PRICE = 4;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_BASE_LV_PRICE = 5;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_ENGINE_LIMIT_RPM = 6;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_IS_USE_TURBO = 7;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_TURBO_GAIN_MULTIPLIER = 8;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_TURBO_LAG_SEC = 9;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_TOTAL_GEAR_COUNT = 10;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_FINAL_GEAR_RAITO = 11;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_1 = 12;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_2 = 13;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_3 = 14;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_4 = 15;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_5 = 16;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_6 = 17;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_7 = 18;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_8 = 19;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_ENGINE = 20;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_TIRE = 21;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_ATTACK_POWER = 22;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_ATTACK_INTERVAL = 23;
    static constexpr std::size_t CSV_INDEX_VEHICLE_INFO_BULLET_TEMPLATE_NAME = 24;

    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_EN = 0;
    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_JA = 1;
    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_KR = 2;
    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_KAN = 3;
    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_HAN = 4;
    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_PT = 5;
    static constexpr std::size_t CSV_INDEX_VEHICLE_NAME_RU = 6;

    static constexpr std::size_t CSV_INDEX_VEHICLE_PARAMETER_VALUE_MIN = 0;
    static constexpr std::size_t CSV_INDEX_VEHICLE_PARAMETER_VALUE_MAX = 1;

    static constexpr int VEHICLE_GEAR_COLUMN_COUNT = 8;  // gear columns in the file; a vehicle uses 1..8
    static constexpr int VEHICLE_LEVEL_MIN = 1;
    static constexpr int VEHICLE_LEVEL_MAX = 10;
    static constexpr float ENGINE_METER_MAX_RPM = 8000.0f;  // RPM, full scale of every RPM meter

    static constexpr int ENEMY_PARAMETER_LV_EASY = 1;
    static constexpr int ENEMY_PARAMETER_LV_NORMAL = 4;
    static constexpr int ENEMY_PARAMETER_LV_HARD = 7;
    static constexpr int ENEMY_PARAMETER_LV_EXPERT = 10;

    static constexpr float LIGHT_VEHICLE_ZOMBIE_COLLISION_BRAKE_TIME_SEC = 0.6f;   // s
    static constexpr float MIDDLE_VEHICLE_ZOMBIE_COLLISION_BRAKE_TIME_SEC = 0.4f;  // s
    static constexpr float HEAVY_VEHICLE_ZOMBIE_COLLISION_BRAKE_TIME_SEC = 0.2f;   // s

    // Garage bars: the catalogue-wide best values and the bar's full length in UI units.
    static constexpr float VEHICLE_PARAMETER_PROGRESS_AREA_MAX_WIDTH = 300.0f;
    static constexpr float VEHICLE_PARAMETER_ENGINE_VALUE_MAX = 1000.0f;
    static constexpr float VEHICLE_PARAMETER_TIRE_VALUE_MAX = 4.0f;
    static constexpr float VEHICLE_PARAMETER_TRANSMISSION_VALUE_MAX = 10.0f;
    static constexpr float VEHICLE_PARAMETER_ATTACK_POWER_VALUE_MAX = 1000.0f;
    static constexpr float VEHICLE_PARAMETER_ATTACK_SPEED_VALUE_MAX = 5000.0f;

    // --- Shift timing zones --------------------------------------------------------------------
    static constexpr float SHIFT_ZONE_WIDTH_PERCENT = 0.05f;  // of the engine's maximum RPM
    static constexpr float SHIFT_ZONE_MIN_WIDTH = 30.0f;      // RPM
    static constexpr float SHIFT_ZONE_ADJUST_NUM = 0.1f;      // narrowing per gear

    // --- Stage catalogue -----------------------------------------------------------------------
    static constexpr std::string_view FILE_PATH_STAGE_LIST = "Texts/Stages/stage_list";
    static constexpr std::string_view DIR_PATH_STAGE_IMAGE = "Images/Vehicles/";
    static constexpr std::string_view FILE_PATH_LOCK_STAGE = "Images/UI/icon_lock_stage";
    static constexpr std::string_view LOCK_STAGE_VEHICLE_WEIGHT_CLASS_NAME = "???";

    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_ID = 0;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_FIELD_ID = 1;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_SKY_BOX_ID = 2;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_VEHICLE_ID = 3;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_NO = 4;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_NEED_STAMINA_COUNT = 5;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_EASY = 6;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_NORMAL = 7;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_HARD = 8;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_EXPERT = 9;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_EASY = 10;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_NORMAL = 11;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_HARD = 12;
    static constexpr std::size_t CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_EXPERT = 13;
    static constexpr std::size_t STAGE_LIST_COLUMN_COUNT = 14;

    static constexpr std::size_t CSV_INDEX_STAGE_PROGRESS_TARGET_GOAL_TIME = 0;
    static constexpr std::size_t CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_STAGE_CLEAR = 1;
    static constexpr std::size_t CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_GOAL_TIME = 2;
    static constexpr std::size_t CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_PERFECT_SHIFT = 3;
    static constexpr std::size_t CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_DEFEAT_ZOMBIE = 4;
    static constexpr std::size_t STAGE_PROGRESS_VALUE_COUNT = 5;

    // --- Stage progress and records ------------------------------------------------------------
    static constexpr float NO_CORCE_RECORD_TIME = 999.0f;  // s, "no record yet"
    static constexpr std::string_view FILE_PATH_MEDAL_GOLD = "Images/UI/icon_medal_01";
    static constexpr std::string_view FILE_PATH_MEDAL_SILVER = "Images/UI/icon_medal_02";
    static constexpr std::string_view FILE_PATH_MEDAL_BRONZE = "Images/UI/icon_medal_03";
    static constexpr std::string_view FILE_PATH_MEDAL_BLUE = "Images/UI/icon_medal_04";
    static constexpr std::string_view FILE_PATH_MEDAL_BLANK = "Images/UI/icon_medal_05";
    static constexpr std::string_view FILE_PATH_STAR_ON = "Images/UI/icon_star_on";
    static constexpr std::string_view FILE_PATH_STAR_OFF = "Images/UI/icon_star_off";

    // --- Wallet and stamina --------------------------------------------------------------------
    static constexpr int PLAYER_DEFUALT_GOLD = 100;
    static constexpr int PLAYER_MAX_STAMINA = 20;
    static constexpr int NEED_SEC_FOR_RECOVERY_STAMINA = 900;  // s per stamina point

    // --- Tutorial ------------------------------------------------------------------------------
    static constexpr int TUTORIAL_VEHICLE_INDEX = 0;
    static constexpr int TUTORIAL_STAGE_INDEX = 1;
    static constexpr std::string_view TUTORIAL_ZOMBIE_TEMPLATE_PATH = "Prefabs/Stages/S_000";
    static constexpr int TUTORIAL_THROTTLE_TAP_NEED_COUNT = 4;
    static constexpr float TUTORIAL_ZOMBIE_ATTACK_POS_Z = 295.0f;  // world units along the track

    // --- Race: the stage, its zombies and the bullets -------------------------------------------
    // Scenery is DIR_PATH_STAGE_TEMPLATE + field ID; a zombie layout is DIR_PATH_STAGE_TEMPLATE +
    // stage ID + "_" + difficulty name ("Prefabs/Stages/S_003_HARD").
    static constexpr std::string_view DIR_PATH_STAGE_TEMPLATE = "Prefabs/Stages/";
    static constexpr std::string_view FILE_PATH_ZOMBIE_DEATH_EFFECT = "Prefabs/Effects/Zombies/FX_Explosion_Body_01";
    static constexpr std::string_view TAG_ZOMBIE = "Zombie";
    static constexpr std::string_view TAG_FINISH_LINE = "FinishLine";
    static constexpr std::string_view TAG_DESTRUCTIBLE = "Destructible";
    static constexpr std::string_view NAME_POLICE_TAPE = "PoliceTape";
    static constexpr std::string_view NAME_ZOMBIE_CURSOR = "ImageCursor";
    // Objects on this layer (the finish line's trigger) are invisible to gun rays and bullets.
    static constexpr int LAYER_IGNORE_RAYCAST = 2;
    static constexpr float CENTER_LINE_OF_ROAD_POS_X = 17.4f;  // m: x below is the player's side
    static constexpr float ZOMBIE_WAIST_POS_Y = 0.75f;         // m above the road
    static constexpr float ZOMBIE_TARGET_DISTANCE_MIN = 10.0f; // m: zombies nearer the start are no targets
    static constexpr float INSTANT_DEATH_DAMAGE = 99999.0f;    // what a vehicle does to a zombie it touches
    static constexpr float ZOMBIE_COLLISION_BRAKE_FORCE = 3000.0f;  // N per m/s of the vehicle's speed
    static constexpr float BULLET_SPEED = 10000.0f;            // N, the push a bullet gets when fired
    static constexpr float BULLET_IMPACT_DISTANCE = 100.0f;    // m ahead where the gun line meets the road
    static constexpr float TUTORIAL_CURSOR_MIN_ALPHA = 0.3f;
    static constexpr float TUTORIAL_CURSOR_FADE_TIME_SEC = 0.5f;  // s, one half of a blink

    // --- Backup text ---------------------------------------------------------------------------
    static constexpr std::string_view KEY_BACKUP_DATA_VERSION = "BACKUP_VERSION";
    static constexpr int BACKUP_DATA_VERSION = 1;
    static constexpr char BACKUP_DATA_SEPARATOR = '\t';
    static constexpr char BACKUP_CONTENT_SEPARATOR = ':';

    // --- Credits -------------------------------------------------------------------------------
    static constexpr std::string_view FILE_PATH_CREDIT = "Texts/Credits/credits";
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_EN = 0;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_EN = 1;
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_JA = 2;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_JA = 3;
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_KAN = 4;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_KAN = 5;
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_HAN = 6;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_HAN = 7;
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_KR = 8;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_KR = 9;
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_PT = 10;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_PT = 11;
    static constexpr std::size_t CSV_INDEX_CREDIT_GENRE_NAME_RU = 12;
    static constexpr std::size_t CSV_INDEX_CREDIT_NAME_RU = 13;
    static constexpr std::size_t CSV_INDEX_CREDIT_URL = 14;

    // ---- Online services: presents, the cloud backup's waiting period, the store page ----

    // Kinds of present the web service can hold for a player.
    static constexpr std::string_view ITEM_ID_GASOLINE = "00100";  // stamina points
    static constexpr std::string_view ITEM_ID_GOLD = "00200";
    static constexpr std::string_view FILE_PATH_ICON_GASOLINE = "Images/UI/icon_gas";
    static constexpr std::string_view FILE_PATH_ICON_GOLD = "Images/UI/icon_gold";
    // Hours the web service must count for a backup before it may be restored.
    static constexpr int NEED_HOUR_FOR_BACKUP_AVAILABLE = 8;
    // Replaced by the application identifier in the store page template.
    static constexpr std::string_view REPLACE_KEY_APP_ID = "#APP_ID#";
};
