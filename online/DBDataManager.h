#pragma once
// The game's only client of its web service: every operation is one HTTPS POST of a small form
// to the one endpoint, the field "mode" picking the operation and "sig" carrying the request
// signature; the answer is a short code or an encrypted JSON record. Each operation runs as a
// waiting task of this manager, so a request outlives the scene that asked for it, and hands its
// decoded outcome to the caller's callback on the main thread. Nothing is kept between requests.
//
// A singleton scene object: the first scene carries one, it survives scene loads. Its HTTP
// client is pumped once per frame and never blocks; a request that gets no answer within the
// client's bounds ends as "-999" like any lost connection, so every callback runs exactly once.

#include "core/SingletonComponent.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/FrameService.h"
#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"
#include "online/WebAnswerRecords.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DBDataManager : public SingletonComponent<DBDataManager> {
public:
    static constexpr std::string_view API_PATH = "/api/krato/api.php";
    static constexpr std::string_view ARG_MODE = "mode";
    static constexpr std::string_view ARG_SIGNATURE = "sig";
    static constexpr std::string_view ARG_USER_ID = "uid";
    static constexpr std::string_view ARG_RESTORE_ID = "rid";
    static constexpr std::string_view ARG_PASSWORD = "p";
    static constexpr std::string_view ARG_GAME_DATA = "data";
    static constexpr std::string_view ARG_PRESENT_ID = "pid";
    static constexpr std::string_view RESULT_TRUE = "1";
    static constexpr std::string_view RESULT_FALSE = "0";
    static constexpr std::string_view RESULT_ERROR = "-1";
    static constexpr std::string_view RESULT_NETWORK_ERROR = "-999";

    // Our own protocol version 2: every request says "v" = "2", and every request that acts
    // for a user ID (modes 2, 4 to 9) carries the device's secret, which the service checks.
    static constexpr std::string_view ARG_PROTOCOL_VERSION = "v";
    static constexpr std::string_view ARG_DEVICE_SECRET = "secret";
    static constexpr std::string_view PROTOCOL_VERSION = "2";
    // The user ID belongs to another device's secret now (a restore there moved it).
    static constexpr std::string_view RESULT_NOT_YOURS = "-2";
    // The service slows this device down (too many tries); later tries may pass.
    static constexpr std::string_view RESULT_SLOW_DOWN = "-3";
    // "Taken" answers to modes 1 and 3 are tried again this often, waiting 0.1 s, 0.2 s, 0.4 s
    // ... of real time between tries (3.1 s in all); then the flow takes its error path.
    static constexpr int MAX_TAKEN_RETRIES = 5;
    static constexpr float FIRST_TAKEN_RETRY_WAIT_SEC = 0.1f;

    static constexpr std::string_view MODE_IS_EXISTS_USER_ID = "1";
    static constexpr std::string_view MODE_REGIST_USER_ID = "2";
    static constexpr std::string_view MODE_IS_EXISTS_RESTORE_ID = "3";
    static constexpr std::string_view MODE_REGIST_RESTORE = "4";
    static constexpr std::string_view MODE_GET_RESTORE_DATA = "5";
    static constexpr std::string_view MODE_UPDATE_RESTORE_INFO = "6";
    static constexpr std::string_view MODE_GET_PRESENT_DATA = "7";
    static constexpr std::string_view MODE_REGIST_RECEIVE_ITEM_INFO = "8";
    static constexpr std::string_view MODE_UPDATE_LAST_LOGIN_DATE_TIME = "9";
    static constexpr std::string_view MODE_GET_APP_VERSION_INFO = "10";
    // The leaderboards: send in a run file, a board, a ranked run (version 2 only).
    static constexpr std::string_view MODE_SEND_RUN = "11";
    static constexpr std::string_view MODE_GET_LEADERBOARD = "12";
    static constexpr std::string_view MODE_GET_RANKED_RUN = "13";
    static constexpr std::string_view ARG_RUN = "run";
    static constexpr std::string_view ARG_STAGE = "stage";
    static constexpr std::string_view ARG_DIFFICULTY = "difficulty";
    // The service cannot take a run now (its verifier is busy); send it again later.
    static constexpr std::string_view RESULT_BUSY = "-4";

    using Action = std::function<void()>;
    using ProcessResult = std::function<void(const std::string& userID)>;
    using BackupGameDataResult =
        std::function<void(const std::string& restoreID, const std::string& password, const std::string& errorMessage)>;
    using GetGameDataFromCloudBackupResult = std::function<void(
        const std::string& restoreID, const std::string& password, const std::string& userID,
        const engine::DateTime& registDateTime, const engine::DateTime& lastRestoreDateTime, int restoreCount,
        int elapsedHour, const std::string& gameData, const std::string& errorMessage)>;
    using UpdateRestoreCountOnCloudBackupResult = std::function<void(bool isSuccess)>;
    using GetPresentDataResult = std::function<void(
        const std::string& presentID, const std::string& userID, const std::string& itemID, int itemCount,
        const std::string& messageEN, const std::string& messageJA, const engine::DateTime& registDateTime,
        const std::string& errorMessage)>;
    using RegistPresentItemReceivedResult = std::function<void(bool isSuccess)>;
    using UpdateUserLastLoginDateTimeResult = std::function<void(bool isSuccess)>;
    using GetAppVersionInfoResult =
        std::function<void(int currentVersion, int minVersion, const std::string& errorMessage)>;

    // The menu's start-up cover stays up while the version check runs, so the check gives up
    // sooner than other requests: a service that takes the connection and never answers holds
    // the player at a dark screen for this long at most, then the game goes on without it.
    static constexpr std::chrono::milliseconds VERSION_CHECK_TIMEOUT{5'000};

    // Where a world's requests go: the build's configured host unless a development build was
    // pointed at another service (and, optionally, one more certificate authority to trust in
    // bounds.extraCaFile). The client's bounds and the version check's can be tightened too
    // (tests of a service that never answers). Each world has its own, read when its manager
    // starts: set it before the manager is made (the game's context does).
    struct ServiceSettings {
        std::string schemeHostPort = DefaultHost();
        engine::HttpClientSettings bounds;
        std::chrono::milliseconds versionCheckTimeout = VERSION_CHECK_TIMEOUT;

        static std::string DefaultHost();
        // The service at `schemeHostPort`, trusting `extraCaFile` as well when given.
        static ServiceSettings At(std::string schemeHostPort, std::filesystem::path extraCaFile = {},
                                  engine::HttpClientSettings bounds = {});
    };
    static ServiceSettings& Settings(engine::World& world);
    // The endpoint in use.
    std::string UrlApi() const;

    void OnDestroy() override;

    // Low level: one request; `answer` receives the body, or "-999" when it never arrived.
    // A totalTimeout above zero bounds this request more tightly than the client's bounds.
    engine::Task Post(engine::HttpFormFields fields, std::string& answer,
                      std::chrono::milliseconds totalTimeout = std::chrono::milliseconds::zero());
    static bool IsInvalidResult(std::string_view result);

    // Request tasks: each ends with the service's answer text in `answer`, unchanged.
    engine::Task IsExistsUserID(std::string userID, std::string& answer);
    engine::Task RegistUserID(std::string userID, std::string& answer);
    engine::Task IsExistsRestoreID(std::string restoreID, std::string& answer);
    engine::Task RegistRestoreData(std::string restoreID, std::string password, std::string userID,
                                   std::string gameData, std::string& answer);
    engine::Task GetGameDataJson(std::string userID, std::string restoreID, std::string password,
                                 std::string& answer);
    engine::Task GetPresentDataJson(std::string userID, std::string& answer);
    engine::Task GetAppVersionInfoJson(std::string& answer);
    engine::Task SendRunFile(std::string userID, std::string runBase64, std::string& answer);
    engine::Task GetLeaderboardJson(std::string userID, std::string stageID, std::string difficulty, std::string& answer);
    engine::Task GetRankedRunJson(std::string runID, std::string& answer);

    // Registers a new user ID made from the local clock, retrying while the service says it is
    // taken; hands the ID (empty on failure) to processResult, then runs nextProcess.
    engine::Task GenerateUserID(ProcessResult processResult, Action nextProcess);
    // The configuration record's way of asking for a user ID through the world's manager; when
    // the world has none the request fails at once like a lost connection.
    static std::function<void(std::function<void(const std::string&)>, std::function<void()>)> UserIDRequest(
        engine::World& world);

    // Operations with a callback: each starts its task here and returns at once.
    void BackupGameDataToCloud(std::string backupData, BackupGameDataResult callback);
    // A restore by restore ID and password passes the restoring device's new secret, which the
    // service binds the backup's user ID to once the backup may be applied; other fetches send
    // the device's own secret.
    void GetGameDataFromCloudBackup(std::string userID, std::string restoreID, std::string password,
                                    GetGameDataFromCloudBackupResult callback, std::string newDeviceSecret = {});
    void UpdateRestoreCountOnCloudBackup(std::string userID, std::string restoreID, std::string password,
                                         UpdateRestoreCountOnCloudBackupResult callback);
    void GetPresentData(std::string userID, GetPresentDataResult callback);
    void RegistPresentItemReceived(std::string userID, std::string presentID,
                                   RegistPresentItemReceivedResult callback);
    void UpdateUserLastLoginDateTime(std::string userID, std::string gameData,
                                     UpdateUserLastLoginDateTimeResult callback);
    void GetAppVersionInfo(GetAppVersionInfoResult callback);
    // A run file of userID's sent in for the leaderboards; `callback` gets the service's code
    // ("1" queued, "0" not faster than the ranked one, "-1" refused, "-3"/"-4" later, "-999").
    void SendRun(std::string userID, std::string runFileBytes, std::function<void(const std::string& answer)> callback);
    // A board: the record and its plain JSON text (to keep for offline), or nothing and the
    // answer's code ("-999" unreachable, "-1"/"-2" refused, "unreadable").
    using GetLeaderboardResult =
        std::function<void(const std::optional<LeaderboardData>& board, const std::string& json, const std::string& code)>;
    void GetLeaderboard(std::string userID, std::string stageID, std::string difficulty, GetLeaderboardResult callback);
    // A ranked run to race as a ghost: its record (Run in Base64), or nothing and the code
    // ("0" no longer ranked, "-999" unreachable, "unreadable").
    using GetRankedRunResult = std::function<void(const std::optional<RankedRunData>& run, const std::string& code)>;
    void GetRankedRun(std::string runID, GetRankedRunResult callback);

    // The three identifiers: a user ID from the local time ("fffyyhhssMMmmdd", 15 digits), and a
    // restore ID (10 digits) and password (5 digits) from the system's secure random source
    // (empty when that source fails: there is no fallback value).
    std::string GenerateNewUserID() const;
    static std::string UserIDFromTime(const engine::DateTime& localTime);
    static std::string GenerateRestoreID();
    static std::string GenerateRestorePassword();
    // The form of a user ID the game makes: 15 decimal digits.
    static bool IsUserIDForm(std::string_view text);

    // Where a backup upload reads "the player's user ID at this moment" (the configuration record,
    // wired by the boot); without it the upload is sent with an empty user ID.
    void SetCurrentUserIDSource(std::function<std::string()> source);
    // Where requests read the device's secret (the configuration record, wired by the boot).
    void SetDeviceSecretSource(std::function<std::string()> source);
    // Called when the service answers that the player's user ID now belongs to another device
    // (a restore with the restore ID and password was made there).
    void SetMovedAwayHandler(std::function<void()> handler);

    // Requests in flight (for tests and the connecting indicator).
    std::size_t RequestsInFlight() const;

protected:
    void Init() override;

private:
    engine::Task BackupGameDataToCloudProcess(std::string backupData, BackupGameDataResult callback);
    engine::Task GetGameDataFromCloudBackupProcess(std::string userID, std::string restoreID, std::string password,
                                                   GetGameDataFromCloudBackupResult callback,
                                                   std::string newDeviceSecret);
    engine::Task AnswerIsTrueProcess(engine::HttpFormFields fields, std::function<void(bool)> callback);
    engine::Task GetPresentDataProcess(std::string userID, GetPresentDataResult callback);
    engine::Task GetAppVersionInfoProcess(GetAppVersionInfoResult callback);
    engine::Task UpdateUserLastLoginDateTimeProcess(std::string userID, std::string gameData,
                                                    UpdateUserLastLoginDateTimeResult callback);
    // The mode, the signature, the protocol version and, for the modes that act for a user ID,
    // the device's secret (or `secret` when given).
    engine::HttpFormFields Form(std::string_view mode, const std::string& secret = {}) const;
    std::string DeviceSecret() const;
    // Tells the handler when `answer` says the device's own user ID moved away.
    void NoteMovedAway(std::string_view answer, const std::string& userID);

    // Moves the client's transfers once a frame, before Update, so answers reach their tasks
    // in the frame they arrive.
    struct ClientPump : engine::FrameService {
        engine::HttpClient* client = nullptr;
        void Pump(engine::World&) override { client->Pump(); }
        bool WaitsOnOutside() const override { return client->InFlight() > 0; }
    };

    ServiceSettings service;  // the world's, as they were when the manager started
    std::unique_ptr<engine::HttpClient> client;
    ClientPump pump;
    bool pumping = false;
    std::function<std::string()> currentUserID;
    std::function<std::string()> deviceSecret;
    std::function<void()> movedAway;
};
