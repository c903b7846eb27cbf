/*
 * Turns questions to the web service into form posts and the answers back into callbacks. A
 * callback operation starts a task on the manager; the task builds its fields with Form, awaits
 * Post and gets back one text. The codes an operation expects are compared first, and what is left
 * is decrypted and parsed into a record. Several tasks pass the answer to NoteMovedAway before
 * they call back, so the moved-away handler runs ahead of the caller's callback. The client
 * delivers answers while its frame pump is registered, which Init arranges and OnDestroy ends.
 */
#include "online/DBDataManager.h"

#include "core/BuildConfig.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "online/WebAnswerRecords.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"

#include <cstdio>

namespace {

// The suffix tells which step failed: ":001" a fetch, ":002" the search for a free restore ID,
// ":003" making the password or storing the backup.
std::string NetworkError(const char* where) {
    return TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DB_NETWORK_ERROR) + where;
}

// An answer that is no code and cannot be read as the expected record: the service or something
// between us and it is broken; the player is told it like a network failure.
std::string UnreadableAnswer() { return TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DB_NETWORK_ERROR); }

// The record inside an encrypted answer, or nothing when it does not decode.
std::optional<std::string> Decrypted(const std::string& answer) {
    auto plain = MarroUtil::AES128_Decode(answer);
    if (!plain) return std::nullopt;
    return plain.Value();
}

// Five digits from the secure random source, or nothing when it failed.
std::optional<std::string> FiveDigits() {
    // The value is padded to a fixed width, so 42 becomes "00042". GenerateRestoreID relies on
    // that width when it joins two of these into ten digits.
    auto value = engine::SecureRandom::Range(0, 99'999);
    if (!value) return std::nullopt;
    char text[8];
    std::snprintf(text, sizeof text, "%05lld", static_cast<long long>(value.Value()));
    return std::string(text);
}

// Modes 1, 3, 10 and 13 act for nobody and carry no secret.
bool ActsForAUser(std::string_view mode) { return mode != "1" && mode != "3" && mode != "10" && mode != "13"; }

// Doubles the first wait once per earlier retry: retry 0 waits 0.1 s, retry 3 waits 0.1 * 2 * 2 *
// 2 = 0.8 s.
float TakenRetryWait(int retry) {
    float wait = DBDataManager::FIRST_TAKEN_RETRY_WAIT_SEC;
    for (int i = 0; i < retry; ++i) wait *= 2;
    return wait;
}

}  // namespace

std::string DBDataManager::ServiceSettings::DefaultHost() { return std::string(GetBuildConfig().webApiHost); }

// The extraCaFile argument replaces whatever bounds.extraCaFile held, even when the argument is
// left empty. The version check's timeout keeps its default; a caller that wants another sets it
// on the returned value.
DBDataManager::ServiceSettings DBDataManager::ServiceSettings::At(std::string schemeHostPort,
                                                                  std::filesystem::path extraCaFile,
                                                                  engine::HttpClientSettings bounds) {
    bounds.extraCaFile = std::move(extraCaFile);
    ServiceSettings settings;
    settings.schemeHostPort = std::move(schemeHostPort);
    settings.bounds = std::move(bounds);
    return settings;
}

// Returns the world's own settings by reference, so a change made through it counts for a manager
// that has not yet run Init.
DBDataManager::ServiceSettings& DBDataManager::Settings(engine::World& world) { return world.Local<ServiceSettings>(); }

// The two parts are joined as they are. API_PATH begins with a slash, so schemeHostPort must not
// end with one.
std::string DBDataManager::UrlApi() const { return service.schemeHostPort + std::string(API_PATH); }

// Takes a copy of the world's settings, so later changes to them do not reach this manager. The
// pump gets its client pointer before it is registered, because Pump and WaitsOnOutside use that
// pointer without a null check.
void DBDataManager::Init() {
    service = Settings(GetWorld());
    client = std::make_unique<engine::HttpClient>(service.bounds);
    pump.client = client.get();
    GetWorld().AddFrameService(pump);
    pumping = true;
}

// The pump is a member of this object, so the world has to let go of it before the object is gone.
// The flag makes a second call, or a call without an Init before it, do nothing.
void DBDataManager::OnDestroy() {
    if (pumping) GetWorld().RemoveFrameService(pump);
    pumping = false;
}

// Before Init there is no client, which counts as no requests.
std::size_t DBDataManager::RequestsInFlight() const { return client ? client->InFlight() : 0; }

// The function is kept rather than an ID, so each use asks for the ID held at that moment.
void DBDataManager::SetCurrentUserIDSource(std::function<std::string()> source) {
    currentUserID = std::move(source);
}

void DBDataManager::SetDeviceSecretSource(std::function<std::string()> source) { deviceSecret = std::move(source); }

void DBDataManager::SetMovedAwayHandler(std::function<void()> handler) { movedAway = std::move(handler); }

// Empty when no source is set. RegistUserID and the login report check for that before they try to
// bind an ID to the secret.
std::string DBDataManager::DeviceSecret() const { return deviceSecret ? deviceSecret() : std::string(); }

// Runs the handler only for "-2", with a handler set and a non-empty user ID. With no current-ID
// source the comparison is skipped, and any non-empty ID passes.
void DBDataManager::NoteMovedAway(std::string_view answer, const std::string& userID) {
    if (answer != RESULT_NOT_YOURS || !movedAway || userID.empty()) return;
    // Only the device's own ID: an answer about an ID this device no longer holds says nothing.
    if (currentUserID && currentUserID() != userID) return;
    movedAway();
}

// An empty `secret` means the device's own. A restore passes the new secret instead, so its mode
// "5" form carries that one. The modes that act for nobody get just the first three fields.
engine::HttpFormFields DBDataManager::Form(std::string_view mode, const std::string& secret) const {
    engine::HttpFormFields form{{std::string(ARG_MODE), std::string(mode)},
                                {std::string(ARG_SIGNATURE), std::string(GetBuildConfig().requestSignature)},
                                {std::string(ARG_PROTOCOL_VERSION), std::string(PROTOCOL_VERSION)}};
    if (ActsForAUser(mode)) form.emplace_back(ARG_DEVICE_SECRET, secret.empty() ? DeviceSecret() : secret);
    return form;
}

// Writes `answer` once, at the very end. It is a reference into the caller, so the caller must
// keep that string alive until this task finishes; the tasks here do so by awaiting the request
// with the string in their own frame.
engine::Task DBDataManager::Post(engine::HttpFormFields fields, std::string& answer, std::chrono::milliseconds totalTimeout) {
    // A request may be the first use of the manager, and the client used below exists only after
    // Init.
    InitIfNeeded();
    // Shared with the client's callback, which may outlive this task if the task is stopped.
    auto result = std::make_shared<std::optional<std::string>>();
    // The callback writes to the shared slot and not to `answer`, which may be gone by the time a
    // late response comes. A 503 with an HTML body is stored as "-999"; a 200 stores its body
    // untouched.
    client->PostForm(UrlApi(), fields, [result](const engine::HttpResponse& response) {
        // An answer with an error status (a proxy's error page, a service that fell over) never
        // reaches a caller as if the service had said it.
        const bool answered = !response.transportFailed && response.status >= 200 && response.status < 300;
        *result = answered ? response.body : std::string(RESULT_NETWORK_ERROR);
    }, totalTimeout);
    // Named first: GCC 12 destroys a temporary that owns something (this lambda owns `result`)
    // twice when it is made inside the co_await expression.
    auto answered = engine::WaitUntil([result] { return result->has_value(); });
    co_await answered;
    // The first star goes through the shared pointer, the second through the optional, which the
    // wait above has seen filled.
    answer = **result;
}

// Fits only the yes/no operations: "-1" and "-999" are invalid here, but so is the text of an
// encrypted record.
bool DBDataManager::IsInvalidResult(std::string_view result) { return result != RESULT_TRUE && result != RESULT_FALSE; }

// The ID is taken by value so that it lives in the coroutine's frame and not in the caller's
// arguments. GenerateUserID reads "1" as taken and "0" as free.
engine::Task DBDataManager::IsExistsUserID(std::string userID, std::string& answer) {
    auto form = Form(MODE_IS_EXISTS_USER_ID);
    form.emplace_back(ARG_USER_ID, std::move(userID));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

engine::Task DBDataManager::RegistUserID(std::string userID, std::string& answer) {
    auto form = Form(MODE_REGIST_USER_ID);
    form.emplace_back(ARG_USER_ID, std::move(userID));
    // The code set here is the service's own refusal code, so GenerateUserID ends with an empty ID
    // exactly as it would after a refusal.
    if (DeviceSecret().empty()) {
        // Never registered without the secret that proves the ID later.
        answer = std::string(RESULT_ERROR);
        co_return;
    }
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

// The counterpart of IsExistsUserID for backups: "0" is the one answer that lets a backup go on.
engine::Task DBDataManager::IsExistsRestoreID(std::string restoreID, std::string& answer) {
    auto form = Form(MODE_IS_EXISTS_RESTORE_ID);
    form.emplace_back(ARG_RESTORE_ID, std::move(restoreID));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

// The game data is sent as given; any encoding it needs must be done before this call.
engine::Task DBDataManager::RegistRestoreData(std::string restoreID, std::string password, std::string userID,
                                              std::string gameData, std::string& answer) {
    auto form = Form(MODE_REGIST_RESTORE);
    form.emplace_back(ARG_RESTORE_ID, std::move(restoreID));
    form.emplace_back(ARG_PASSWORD, std::move(password));
    form.emplace_back(ARG_USER_ID, std::move(userID));
    form.emplace_back(ARG_GAME_DATA, std::move(gameData));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

// Sends the device's own secret. GetGameDataFromCloudBackupProcess builds the same mode "5" form
// itself because it may have to send a different one.
engine::Task DBDataManager::GetGameDataJson(std::string userID, std::string restoreID, std::string password,
                                            std::string& answer) {
    auto form = Form(MODE_GET_RESTORE_DATA);
    form.emplace_back(ARG_RESTORE_ID, std::move(restoreID));
    form.emplace_back(ARG_PASSWORD, std::move(password));
    form.emplace_back(ARG_USER_ID, std::move(userID));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

engine::Task DBDataManager::GetPresentDataJson(std::string userID, std::string& answer) {
    auto form = Form(MODE_GET_PRESENT_DATA);
    form.emplace_back(ARG_USER_ID, std::move(userID));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

// Passes its own time bound, 5 seconds unless the settings say otherwise. A check that runs out of
// time ends as "-999".
engine::Task DBDataManager::GetAppVersionInfoJson(std::string& answer) {
    engine::Task request = Post(Form(MODE_GET_APP_VERSION_INFO), answer, service.versionCheckTimeout);
    co_await request;
}

// Expects the run already in Base64; SendRun does the encoding for callers that hold raw file
// bytes.
engine::Task DBDataManager::SendRunFile(std::string userID, std::string runBase64, std::string& answer) {
    auto form = Form(MODE_SEND_RUN);
    form.emplace_back(ARG_USER_ID, std::move(userID));
    form.emplace_back(ARG_RUN, std::move(runBase64));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

engine::Task DBDataManager::GetLeaderboardJson(std::string userID, std::string stageID, std::string difficulty,
                                               std::string& answer) {
    auto form = Form(MODE_GET_LEADERBOARD);
    form.emplace_back(ARG_USER_ID, std::move(userID));
    form.emplace_back(ARG_STAGE, std::move(stageID));
    form.emplace_back(ARG_DIFFICULTY, std::move(difficulty));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

// Here the "run" field carries a run's ID, while in SendRunFile the same field carries the whole
// file.
engine::Task DBDataManager::GetRankedRunJson(std::string runID, std::string& answer) {
    auto form = Form(MODE_GET_RANKED_RUN);
    form.emplace_back(ARG_RUN, std::move(runID));
    engine::Task request = Post(std::move(form), answer);
    co_await request;
}

void DBDataManager::SendRun(std::string userID, std::string runFileBytes,
                            std::function<void(const std::string& answer)> callback) {
    // The lambda is a coroutine, so it captures nothing and gets all it needs as parameters.
    // Parameters are copied into the coroutine's frame, whereas captures would live in the lambda
    // object, which is destroyed at the end of this statement while the task still waits.
    StartTask([](DBDataManager& self, std::string userID, std::string runFileBytes,
                 std::function<void(const std::string&)> callback) -> engine::Task {
        std::string answer;
        engine::Task request = self.SendRunFile(userID, engine::Base64::Encode(runFileBytes), answer);
        co_await request;
        self.NoteMovedAway(answer, userID);
        if (callback) callback(answer);
    }(*this, std::move(userID), std::move(runFileBytes), std::move(callback)));
}

void DBDataManager::GetLeaderboard(std::string userID, std::string stageID, std::string difficulty,
                                   GetLeaderboardResult callback) {
    StartTask([](DBDataManager& self, std::string userID, std::string stageID, std::string difficulty,
                 GetLeaderboardResult callback) -> engine::Task {
        std::string answer;
        engine::Task request = self.GetLeaderboardJson(userID, stageID, difficulty, answer);
        co_await request;
        self.NoteMovedAway(answer, userID);
        if (!callback) co_return;
        std::optional<LeaderboardData> board;
        std::string plain;
        // These three codes reach the callback as they are. Other text is treated as a record, and
        // if it does not decode or parse, the code becomes "unreadable".
        if (answer != RESULT_NETWORK_ERROR && answer != RESULT_ERROR && answer != RESULT_NOT_YOURS) {
            if (const auto decrypted = Decrypted(answer)) {
                plain = *decrypted;
                board = ReadLeaderboardData(plain);
            }
            // A board of another stage or difficulty is no answer to this question.
            if (board && (board->StageID != stageID || board->Difficulty != difficulty)) board.reset();
            if (!board) answer = "unreadable";
        }
        // The "1" is set here to mark a usable board; the service sends the record itself, not
        // that code. The JSON text goes along only with an accepted board, so a board for another
        // stage cannot be stored as the answer to this question.
        callback(board, board ? plain : std::string(), board ? std::string(RESULT_TRUE) : answer);
    }(*this, std::move(userID), std::move(stageID), std::move(difficulty), std::move(callback)));
}

// Mode "13" names no user, so there is no ID to check with NoteMovedAway.
void DBDataManager::GetRankedRun(std::string runID, GetRankedRunResult callback) {
    StartTask([](DBDataManager& self, std::string runID, GetRankedRunResult callback) -> engine::Task {
        std::string answer;
        engine::Task request = self.GetRankedRunJson(runID, answer);
        co_await request;
        if (!callback) co_return;
        std::optional<RankedRunData> run;
        // "0" is a code of its own here, for a run no longer ranked, so it must be kept from the
        // decoding that would turn it into "unreadable".
        if (answer != RESULT_NETWORK_ERROR && answer != RESULT_ERROR && answer != RESULT_FALSE) {
            if (const auto plain = Decrypted(answer)) run = ReadRankedRunData(*plain);
            if (!run) answer = "unreadable";
        }
        callback(run, run ? std::string(RESULT_TRUE) : answer);
    }(*this, std::move(runID), std::move(callback)));
}

// Makes a candidate, asks whether it is taken, and registers it if it is free. `result` is filled
// only after a registration answered "1", so each other way out of the loop reports an empty ID.
engine::Task DBDataManager::GenerateUserID(ProcessResult processResult, Action nextProcess) {
    std::string result;
    for (int retry = 0;; ++retry) {
        const std::string candidate = GenerateNewUserID();
        std::string taken;
        engine::Task check = IsExistsUserID(candidate, taken);
        co_await check;
        if (taken == RESULT_TRUE) {
            // Another player has it: a later clock makes another ID; a service that says "taken"
            // to everything ends in the failure path after a few tries.
            if (retry >= MAX_TAKEN_RETRIES) break;
            // The pause also makes the next candidate differ, since the ID begins with the clock's
            // milliseconds. With at most five retries there are up to six checks.
            auto pause = engine::WaitRealSeconds(TakenRetryWait(retry));
            co_await pause;
            continue;
        }
        // Neither taken nor free means an error code or a lost connection, and trying another ID
        // would not help with that.
        if (taken != RESULT_FALSE) break;
        std::string registered;
        engine::Task registration = RegistUserID(candidate, registered);
        co_await registration;
        if (registered == RESULT_TRUE) result = candidate;
        break;
    }
    // Both callbacks run on failure too, and in this order, so the next step can count on the ID
    // having been handed over already.
    if (processResult) processResult(result);
    if (nextProcess) nextProcess();
}

std::function<void(std::function<void(const std::string&)>, std::function<void()>)> DBDataManager::UserIDRequest(
    engine::World& world) {
    // The world is captured by reference, so the returned function must not be called after the
    // world is gone. The manager is looked up at each call, so it need not exist yet when the
    // function is made.
    return [&world](std::function<void(const std::string&)> processResult, std::function<void()> nextProcess) {
        DBDataManager* manager = In(world);
        if (!manager) {
            // Without a manager the callbacks run before this call returns; otherwise they run
            // later from the task. Callers have to cope with both.
            if (processResult) processResult("");
            if (nextProcess) nextProcess();
            return;
        }
        manager->StartTask(manager->GenerateUserID(std::move(processResult), std::move(nextProcess)));
    };
}

void DBDataManager::BackupGameDataToCloud(std::string backupData, BackupGameDataResult callback) {
    StartTask(BackupGameDataToCloudProcess(std::move(backupData), std::move(callback)));
}

// Finds a free restore ID, makes a password, then stores the data under both. The ID and password
// reach the callback only after the service has answered "1" to the store; each failure passes two
// empty strings and a message.
engine::Task DBDataManager::BackupGameDataToCloudProcess(std::string backupData, BackupGameDataResult callback) {
    std::string restoreID;
    std::string taken;
    for (int retry = 0;; ++retry) {
        restoreID = GenerateRestoreID();
        if (restoreID.empty()) {
            // A failed random source is recorded as an error code, so the check after the loop
            // reports it like a failed lookup.
            taken = std::string(RESULT_ERROR);
            break;
        }
        engine::Task check = IsExistsRestoreID(restoreID, taken);
        co_await check;
        // After the last retry `taken` is still "1", which the check below treats as a failure, so
        // an ID in use is not written to.
        if (taken != RESULT_TRUE || retry >= MAX_TAKEN_RETRIES) break;
        auto pause = engine::WaitRealSeconds(TakenRetryWait(retry));
        co_await pause;
    }
    if (taken != RESULT_FALSE) {
        if (callback)
            callback("", "", taken == RESULT_SLOW_DOWN ? TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DB_TRY_LATER)
                                                       : NetworkError(":002"));
        co_return;
    }
    const std::string password = GenerateRestorePassword();
    if (password.empty()) {
        if (callback) callback("", "", NetworkError(":003"));
        co_return;
    }
    // Read after the waits above, not when the backup was asked for, so the upload goes out under
    // the ID held now. The same copy is given to NoteMovedAway, which compares it with the ID held
    // when the answer arrives.
    const std::string userID = currentUserID ? currentUserID() : std::string();
    std::string stored;
    engine::Task store = RegistRestoreData(restoreID, password, userID, std::move(backupData), stored);
    co_await store;
    NoteMovedAway(stored, userID);
    if (!callback) co_return;
    if (stored == RESULT_TRUE)
        callback(restoreID, password, "");
    else if (stored == RESULT_NOT_YOURS)
        callback("", "", TextManager::Get(TextManager::KEY::MSG_TEMPLATE_SAVE_MOVED_TO_ANOTHER_DEVICE));
    else if (stored == RESULT_SLOW_DOWN)
        callback("", "", TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DB_TRY_LATER));
    else
        callback("", "", NetworkError(":003"));
}

void DBDataManager::GetGameDataFromCloudBackup(std::string userID, std::string restoreID, std::string password,
                                               GetGameDataFromCloudBackupResult callback, std::string newDeviceSecret) {
    StartTask(GetGameDataFromCloudBackupProcess(std::move(userID), std::move(restoreID), std::move(password),
                                                std::move(callback), std::move(newDeviceSecret)));
}

engine::Task DBDataManager::GetGameDataFromCloudBackupProcess(std::string userID, std::string restoreID,
                                                              std::string password,
                                                              GetGameDataFromCloudBackupResult callback,
                                                              std::string newDeviceSecret) {
    std::string answer;
    // An empty newDeviceSecret makes Form fall back to the device's own secret.
    auto form = Form(MODE_GET_RESTORE_DATA, newDeviceSecret);
    form.emplace_back(ARG_RESTORE_ID, restoreID);
    form.emplace_back(ARG_PASSWORD, password);
    form.emplace_back(ARG_USER_ID, userID);
    engine::Task request = Post(std::move(form), answer);
    co_await request;
    NoteMovedAway(answer, userID);
    if (!callback) co_return;
    std::optional<RestoreData> record;
    std::string error;
    // The codes are sorted out before any decoding. Both "-1" and "0" tell the player that no such
    // backup was found.
    if (answer == RESULT_NETWORK_ERROR) {
        error = NetworkError(":001");
    } else if (answer == RESULT_ERROR || answer == RESULT_FALSE) {
        error = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DATA_NOT_FOUND);
    } else if (answer == RESULT_NOT_YOURS) {
        error = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_SAVE_MOVED_TO_ANOTHER_DEVICE);
    } else if (answer == RESULT_SLOW_DOWN) {
        error = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DB_TRY_LATER);
    } else {
        const auto plain = Decrypted(answer);
        if (plain) record = ReadRestoreData(*plain);
        // A restore hands the device this ID: one of any other form is not the game's.
        if (record && !IsUserIDForm(record->UserID)) record.reset();
        if (!record) error = UnreadableAnswer();
    }
    if (!record) {
        // On failure the callback gets back the IDs and password it asked with, the present time
        // for both dates, zero counts and no game data. The non-empty error text is what marks the
        // failure, not the other values.
        const engine::DateTime now = GetWorld().GetClock().Now();
        callback(restoreID, password, userID, now, now, 0, 0, "", error);
        co_return;
    }
    // On success the IDs and password come from the record, so the user ID may differ from the one
    // passed in.
    callback(record->RestoreID, record->Password, record->UserID, ParseAnswerDateTime(record->RegistDateTime),
             ParseAnswerDateTime(record->LastRestoreDateTime), record->RestoreCount, record->ElapsedHour,
             record->GameData, "");
}

// Shared by the operations whose caller only needs success or failure: "1" gives true, and a
// refusal and a lost connection both give false.
engine::Task DBDataManager::AnswerIsTrueProcess(engine::HttpFormFields fields, std::function<void(bool)> callback) {
    // The user ID is copied out of the form first, because the form is moved into Post and
    // NoteMovedAway needs the ID afterwards.
    std::string userID;
    for (const auto& [name, value] : fields)
        if (name == ARG_USER_ID) userID = value;
    std::string answer;
    engine::Task request = Post(std::move(fields), answer);
    co_await request;
    NoteMovedAway(answer, userID);
    if (callback) callback(answer == RESULT_TRUE);
}

void DBDataManager::UpdateRestoreCountOnCloudBackup(std::string userID, std::string restoreID, std::string password,
                                                    UpdateRestoreCountOnCloudBackupResult callback) {
    // The form is built before the task starts, so it carries the device secret as it is at the
    // moment of the call.
    auto form = Form(MODE_UPDATE_RESTORE_INFO);
    form.emplace_back(ARG_RESTORE_ID, std::move(restoreID));
    form.emplace_back(ARG_PASSWORD, std::move(password));
    form.emplace_back(ARG_USER_ID, std::move(userID));
    StartTask(AnswerIsTrueProcess(std::move(form), std::move(callback)));
}

void DBDataManager::RegistPresentItemReceived(std::string userID, std::string presentID,
                                              RegistPresentItemReceivedResult callback) {
    auto form = Form(MODE_REGIST_RECEIVE_ITEM_INFO);
    form.emplace_back(ARG_USER_ID, std::move(userID));
    form.emplace_back(ARG_PRESENT_ID, std::move(presentID));
    StartTask(AnswerIsTrueProcess(std::move(form), std::move(callback)));
}

void DBDataManager::UpdateUserLastLoginDateTime(std::string userID, std::string gameData,
                                                UpdateUserLastLoginDateTimeResult callback) {
    StartTask(UpdateUserLastLoginDateTimeProcess(std::move(userID), std::move(gameData), std::move(callback)));
}

// The login report is also where a device learns that its ID moved away ("-2"), and where a
// save from before device secrets claims its ID with the secret it now has: the service
// refuses ("-1") a secret for an ID it holds none for, the claim registers it (a second
// claim with the same secret is "1" again, with another "0") and the report goes again.
engine::Task DBDataManager::UpdateUserLastLoginDateTimeProcess(std::string userID, std::string gameData,
                                                               UpdateUserLastLoginDateTimeResult callback) {
    std::string answer;
    // Two passes at most: report "-1", claim "1", report again. Whatever the second report answers
    // is final, so a service that keeps refusing cannot cause a loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Built anew on each pass, since Post took the previous form by move. The ID and game data
        // are copied in for the same reason.
        auto form = Form(MODE_UPDATE_LAST_LOGIN_DATE_TIME);
        form.emplace_back(ARG_USER_ID, userID);
        form.emplace_back(ARG_GAME_DATA, gameData);
        engine::Task report = Post(std::move(form), answer);
        co_await report;
        if (answer != RESULT_ERROR || attempt > 0 || DeviceSecret().empty()) break;
        std::string claimed;
        engine::Task claim = RegistUserID(userID, claimed);
        co_await claim;
        // A claim answered "0" means the ID is bound to another secret. Changing the answer to
        // "-2" lets NoteMovedAway below treat it like a report that said so itself.
        if (claimed == RESULT_FALSE) answer = std::string(RESULT_NOT_YOURS);
        // Only an accepted claim is worth a second report. With any other claim answer the
        // callback gets false.
        if (claimed != RESULT_TRUE) break;
    }
    NoteMovedAway(answer, userID);
    if (callback) callback(answer == RESULT_TRUE);
}

void DBDataManager::GetPresentData(std::string userID, GetPresentDataResult callback) {
    StartTask(GetPresentDataProcess(std::move(userID), std::move(callback)));
}

engine::Task DBDataManager::GetPresentDataProcess(std::string userID, GetPresentDataResult callback) {
    std::string answer;
    engine::Task request = GetPresentDataJson(userID, answer);
    co_await request;
    NoteMovedAway(answer, userID);
    if (!callback) co_return;
    std::optional<PresentItemData> record;
    std::string error;
    if (answer == RESULT_NETWORK_ERROR) {
        error = NetworkError(":001");
    } else if (answer == RESULT_ERROR || answer == RESULT_FALSE) {
        error = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DATA_NOT_FOUND);
    } else {
        const auto plain = Decrypted(answer);
        if (plain) record = ReadPresentItemData(*plain);
        if (!record) error = UnreadableAnswer();
    }
    if (!record) {
        // A failure gives back the asked user ID, the present time and empty item fields; the
        // error text tells it apart from a present.
        callback("", userID, "", 0, "", "", GetWorld().GetClock().Now(), error);
        co_return;
    }
    // Both messages have their break marks converted here, so callers get text that is ready in
    // that respect.
    callback(record->PresentID, record->UserID, record->ItemID, record->ItemCount,
             MarroUtil::ConvertBreakMarkToBR(record->MessageEN), MarroUtil::ConvertBreakMarkToBR(record->MessageJA),
             ParseAnswerDateTime(record->RegistDateTime), "");
}

void DBDataManager::GetAppVersionInfo(GetAppVersionInfoResult callback) {
    StartTask(GetAppVersionInfoProcess(std::move(callback)));
}

engine::Task DBDataManager::GetAppVersionInfoProcess(GetAppVersionInfoResult callback) {
    std::string answer;
    engine::Task request = GetAppVersionInfoJson(answer);
    co_await request;
    if (!callback) co_return;
    std::optional<AppVersionInfo> record;
    std::string error;
    if (answer == RESULT_NETWORK_ERROR) {
        error = NetworkError(":001");
    } else if (answer == RESULT_ERROR || answer == RESULT_FALSE) {
        error = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_APP_VERSION_INFO_NOT_FOUND);
    } else {
        const auto plain = Decrypted(answer);
        if (plain) record = ReadAppVersionInfo(*plain);
        if (!record) error = UnreadableAnswer();
    }
    // A failed check reports both versions as 0 together with an error text, so callers must look
    // at the text before comparing versions.
    if (!record)
        callback(0, 0, error);
    else
        callback(record->CurrentVersion, record->MinVersion, "");
}

std::string DBDataManager::GenerateNewUserID() const { return UserIDFromTime(GetWorld().GetClock().Now()); }

// Fields run from milliseconds to day, each padded with zeros so that the length stays 15. 7 March
// 2025, 14:05:09.042 gives 042, 25, 02, 09, 03, 05, 07, that is "042250209030507".
std::string DBDataManager::UserIDFromTime(const engine::DateTime& t) {
    // A 12-hour clock: 0 and 12 both become 12, and 14 becomes 2. Times twelve hours apart on one
    // day can therefore give the same digits, so uniqueness rests on the service's "taken" check.
    const int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
    char text[24];
    std::snprintf(text, sizeof text, "%03d%02d%02d%02d%02d%02d%02d", t.Millisecond(), t.Year() % 100, hour12,
                  t.Second(), t.Month(), t.Minute(), t.Day());
    return text;
}

// Both halves must succeed, so the result has ten digits or is empty: "00042" and "91753" give
// "0004291753".
std::string DBDataManager::GenerateRestoreID() {
    const auto first = FiveDigits();
    const auto second = FiveDigits();
    return first && second ? *first + *second : std::string();
}

// An empty string means the random source failed; the backup stops on it and sends nothing to be
// stored.
std::string DBDataManager::GenerateRestorePassword() { return FiveDigits().value_or(""); }

// Checks length and digits only, not whether the digits make a real date: fifteen nines pass,
// while a sign, a space or a sixteenth digit fails.
bool DBDataManager::IsUserIDForm(std::string_view text) {
    return text.size() == 15 && text.find_first_not_of("0123456789") == std::string_view::npos;
}
