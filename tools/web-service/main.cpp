// deadshift-web: the game's web service, and the operator's commands on its data.
//   deadshift-web serve [STORE] (--cert FILE --key FILE | --plain) [--host H] [--port N] [--port-file FILE]
//                       [--unix-socket PATH [--socket-group G]] [--threads N] [--db-connections N]
//                       [--access-log FILE|-]
//   deadshift-web present add [STORE] --user ID (--gold N | --gasoline N) --message-en TEXT --message-ja TEXT
//   deadshift-web version [STORE] --current N --min N
//   deadshift-web backup age [STORE] --restore-id ID --hours H
//   deadshift-web board list|show|refusals|remove [STORE] ...   (the leaderboards)
// STORE is --data FILE (one SQLite file, by default deadshift-web/web.db under the user's data
// folder) or --store postgresql://... (a shared PostgreSQL database, migrated on opening).
#include "core/BuildConfig.h"
#include "tools/web-service/PostgresWebStore.h"
#include "tools/web-service/RunVerifier.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using webservice::WebStore;

// Turns a command line into one command run against the store. main matches the first one or two
// words, Options maps the rest to names and values, and the chosen command checks what it needs
// before OpenStore gives it a store. The one-shot commands make a few store calls, print the
// result and return; Serve builds the API and the server on the store and then waits for a stop
// signal. Commands return 0 for success, 2 for a command line they cannot use and 1 for work that
// failed, and errors go to stderr.
constexpr const char* USAGE =
    "usage:\n"
    "  deadshift-web serve [STORE] (--cert FILE --key FILE | --plain) [--host 127.0.0.1] [--port 8443]\n"
    "                      [--port-file FILE] [--unix-socket PATH [--socket-group G]] [--threads N]\n"
    "                      [--db-connections N] [--access-log FILE|-]\n"
    "  deadshift-web present add [STORE] --user ID (--gold N | --gasoline N) --message-en TEXT --message-ja TEXT\n"
    "  deadshift-web version [STORE] --current N --min N\n"
    "  deadshift-web backup age [STORE] --restore-id ID --hours H\n"
    "  deadshift-web board list [STORE]                      every board: entries and best time\n"
    "  deadshift-web board show [STORE] --stage ID --difficulty EASY|NORMAL|HARD|EXPERT [--limit N]\n"
    "  deadshift-web board refusals [STORE] [--limit N]      the newest refused runs and why\n"
    "  deadshift-web board remove [STORE] --run ID           take a ranked run off its board\n"
    "serve's leaderboard verifier: --verifier \"PROGRAM ARG... {run} ...\" (no shell; {run} is the run file)\n"
    "  [--verifier-workers N] [--verifier-queue N] [--verifier-timeout SECONDS] [--verifier-spool DIR]\n"
    "STORE: --data FILE (SQLite, the default) or --store postgresql://user@host/database\n"
    "--plain serves plain HTTP on a loopback address, for a TLS proxy on the same machine; with\n"
    "--unix-socket on that socket instead (mode 0660, given to the group G when named).\n";

// Handed to WebApi and RunVerifier as their clock, and used by the commands here, because a store
// takes its times from the caller.
std::int64_t NowUnix() { return static_cast<std::int64_t>(std::time(nullptr)); }

// XDG_DATA_HOME counts only when it is set and not empty; otherwise the base is .local/share under
// HOME, or under the current folder when HOME is unset. With HOME=/home/op and no XDG_DATA_HOME
// the result is /home/op/.local/share/deadshift-web/web.db. OpenStore and MakeVerifier both call
// this, so the default spool folder lands beside the default database.
std::filesystem::path DefaultDataFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = xdg && *xdg ? xdg : std::filesystem::path(home ? home : ".") / ".local/share";
    return base / "deadshift-web" / "web.db";
}

// "--name value" pairs after the command words; nothing when a value is missing or repeated.
std::optional<std::map<std::string, std::string>> Options(int argc, char** argv, int first) {
    std::map<std::string, std::string> options;
    // `first` is the index after the command words: 2 for "serve", 3 for "board show". A value is
    // taken as it stands, even when it begins with dashes.
    for (int i = first; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--plain" && !options.count(name)) {  // the one option without a value
            options[name] = "yes";
            // The loop steps by two, so stepping back one here moves on by a single argument. In
            // "--plain --port 0", --plain at index 2 sets i to 1 and the loop goes on at 3. A
            // second --plain fails the test above and is refused below as a repeat.
            --i;
            continue;
        }
        if (name.rfind("--", 0) != 0 || i + 1 >= argc || options.count(name)) {
            std::fprintf(stderr, "deadshift-web: bad or incomplete option \"%s\"\n", name.c_str());
            return std::nullopt;
        }
        options[name] = argv[i + 1];
    }
    return options;
}

// Gives nothing both for an absent option, silently, and for a bad value, after a message. Callers
// with a default therefore test options.count() first, so that a mistyped value stops the command
// instead of turning into the default.
std::optional<long long> Number(const std::map<std::string, std::string>& options, const char* name, long long min,
                                long long max) {
    const auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(it->second.c_str(), &end, 10);
    // An empty text leaves `end` at its start and "12x" leaves it at the "x", so both are refused.
    // A number too large for long long comes back from strtoll as the largest one, which the range
    // check refuses as long as `max` is below that.
    if (end == it->second.c_str() || *end != '\0' || value < min || value > max) {
        std::fprintf(stderr, "deadshift-web: %s wants a whole number from %lld to %lld\n", name, min, max);
        return std::nullopt;
    }
    return value;
}

// rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
// address is left to the store.
bool IsPostgresUrl(const std::string& text) {
    return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0;
}

// Null means the reason has already been printed, so callers just return 1. `connections` matters
// only to PostgreSQL; the one-shot commands keep the default of 4, while Serve passes
// --db-connections.
std::unique_ptr<WebStore> OpenStore(const std::map<std::string, std::string>& options, std::size_t connections = 4) {
    if (options.count("--store")) {
        if (options.count("--data") || !IsPostgresUrl(options.at("--store"))) {
            std::fprintf(stderr, "deadshift-web: --store wants a postgresql:// address, and not with --data\n");
            return nullptr;
        }
        try {
            return std::make_unique<webservice::PostgresWebStore>(options.at("--store"), connections);
        } catch (const webservice::StoreError& error) {
            std::fprintf(stderr, "deadshift-web: %s\n", error.what());
            return nullptr;
        }
    }
    const auto it = options.find("--data");
    // A bare name such as "web.db" has no parent path, so the folder step below is skipped and the
    // file is opened in the current folder.
    const std::filesystem::path file = it != options.end() ? std::filesystem::path(it->second) : DefaultDataFile();
    std::error_code ec;
    // The folder is the service's own: nobody else lists or opens what is in it.
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ec)) {
        std::filesystem::create_directories(file.parent_path(), ec);
        // Only the innermost folder is narrowed to its owner, and only when it was missing before;
        // a folder that already existed keeps its mode. The error code stops these calls from
        // throwing, and the store is opened whatever it says.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, ec);
    }
    try {
        return std::make_unique<webservice::SqliteWebStore>(file);
    } catch (const webservice::StoreError& error) {
        std::fprintf(stderr, "deadshift-web: %s\n", error.what());
        return nullptr;
    }
}

// Whole seconds, then milliseconds padded to three digits: 83456 gives "83.456" and 5007 gives
// "5.007". Without the padding the second would read as 5.7.
std::string Seconds(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return text;
}

std::string Time(std::int64_t unixSeconds) { return webservice::WebApi::FormatTime(unixSeconds); }

// The replay command is the operator's: words split at spaces, run without a shell.
std::unique_ptr<webservice::RunVerifier> MakeVerifier(const std::map<std::string, std::string>& options,
                                                     WebStore& store) {
    webservice::VerifierSettings settings;
    std::istringstream words(options.at("--verifier"));
    // Words are split at white space and nothing else: quotes have no special meaning, so one
    // argument cannot contain a space.
    for (std::string word; words >> word;) settings.command.push_back(word);
    // {run} is looked for in the whole text, so it may also be part of a word, as in
    // "--file={run}".
    if (settings.command.empty() || options.at("--verifier").find("{run}") == std::string::npos) {
        std::fprintf(stderr, "deadshift-web: --verifier wants the replay command with {run} for the run file\n");
        return nullptr;
    }
    // Each of the three settings is either its default (2 workers, a queue of 64, 60 seconds) or
    // the number given. All three are read before the check below, so several bad values are
    // reported in one go.
    const auto workers = options.count("--verifier-workers") ? Number(options, "--verifier-workers", 1, 256)
                                                             : std::optional<long long>(2);
    const auto queue = options.count("--verifier-queue") ? Number(options, "--verifier-queue", 1, 100'000)
                                                         : std::optional<long long>(64);
    const auto timeout = options.count("--verifier-timeout") ? Number(options, "--verifier-timeout", 1, 3600)
                                                             : std::optional<long long>(60);
    if (!workers || !queue || !timeout) return nullptr;
    settings.workers = static_cast<std::size_t>(*workers);
    settings.queueCapacity = static_cast<std::size_t>(*queue);
    settings.timeout = std::chrono::seconds(*timeout);
    // The spool folder is the one named, else it depends on the store. A SQLite file /srv/web.db
    // gives /srv/replays.
    if (options.count("--verifier-spool")) {
        settings.spoolDir = options.at("--verifier-spool");
    } else if (options.count("--store")) {
        // A shared database may have several workers on one machine; the process ID in the name
        // gives each running worker a folder of its own.
        settings.spoolDir = std::filesystem::temp_directory_path() / ("deadshift-web-runs-" + std::to_string(::getpid()));
    } else {
        const auto it = options.find("--data");
        const std::filesystem::path file = it != options.end() ? std::filesystem::path(it->second) : DefaultDataFile();
        settings.spoolDir = file.parent_path() / "replays";
    }
    try {
        // The verifier works on the caller's store, which must outlive it; Serve sees to that by
        // declaring the store first.
        return std::make_unique<webservice::RunVerifier>(store, std::move(settings), NowUnix);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "deadshift-web: %s\n", error.what());
        return nullptr;
    }
}

// The order of the locals matters here. Access log, store, API, verifier and server are declared
// in that order and destroyed in reverse, so on every return the server has stopped before the
// objects its request threads use go away. A new object that requests depend on belongs above the
// server.
int Serve(const std::map<std::string, std::string>& options) {
    const bool plain = options.count("--plain") > 0;
    if (!plain && (!options.count("--cert") || !options.count("--key"))) {
        std::fprintf(stderr, "deadshift-web: serve needs --cert and --key, or --plain\n");
        return 2;
    }
    // Port 0 is allowed: the system then picks a free port, which Start() returns.
    const auto port = options.count("--port") ? Number(options, "--port", 0, 65535) : std::optional<long long>(8443);
    const auto threads = options.count("--threads") ? Number(options, "--threads", 1, 1024) : std::optional<long long>(16);
    // At most this many database connections (PostgreSQL), shared by the request threads.
    const auto connections =
        options.count("--db-connections") ? Number(options, "--db-connections", 1, 1024) : std::optional<long long>(16);
    if (!port || !threads || !connections) return 2;
    const std::string host = options.count("--host") ? options.at("--host") : "127.0.0.1";
    const std::string unixSocket = options.count("--unix-socket") ? options.at("--unix-socket") : "";
    // A Unix socket takes the place of host and port, so naming either as well is refused rather
    // than ignored.
    if (!unixSocket.empty() && (!plain || options.count("--port") || options.count("--host"))) {
        std::fprintf(stderr, "deadshift-web: --unix-socket goes with --plain, and without --host or --port\n");
        return 2;
    }
    if (options.count("--socket-group") && unixSocket.empty()) {
        std::fprintf(stderr, "deadshift-web: --socket-group goes with --unix-socket\n");
        return 2;
    }
    if (plain && !webservice::IsLoopbackHost(host)) {
        std::fprintf(stderr, "deadshift-web: plain HTTP is served on a loopback address only, not %s\n", host.c_str());
        return 2;
    }
    // Stays null without --access-log, which WebServer takes as "log nothing".
    std::unique_ptr<webservice::AccessLog> accessLog;
    if (options.count("--access-log")) {
        try {
            accessLog = std::make_unique<webservice::AccessLog>(options.at("--access-log"));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "deadshift-web: %s\n", error.what());
            return 1;
        }
    }
    auto store = OpenStore(options, static_cast<std::size_t>(*connections));
    if (!store) return 1;
    webservice::WebApi api(*store, std::string(GetBuildConfig().requestSignature), NowUnix);
    std::unique_ptr<webservice::RunVerifier> verifier;
    if (options.count("--verifier")) {
        verifier = MakeVerifier(options, *store);
        if (!verifier) return 2;
        // The API gets a plain pointer and Serve keeps ownership. It is set before the server
        // starts, so no request can arrive while it changes.
        api.UseVerifier(verifier.get());
    }
    webservice::ServerSettings settings;
    settings.threads = static_cast<std::size_t>(*threads);
    settings.accessLog = accessLog.get();
    // A proxy keeps its connections and sends many requests over each, so the limit is far above
    // the default of 5. An open connection occupies one of the library's request threads, and the
    // idle limit of 5 seconds below gives that thread back.
    settings.keepAliveRequests = 1000;
    settings.keepAliveSeconds = 5;
    auto server = plain ? std::make_unique<webservice::WebServer>(api, settings)
                        : std::make_unique<webservice::WebServer>(api, options.at("--cert"), options.at("--key"), settings);
    if (!server->Valid()) {
        std::fprintf(stderr, "deadshift-web: cannot load the certificate or its key\n");
        return 1;
    }
    // The signals that end the service are taken by sigwait below, on this thread only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it must be set before Start() or StartUnix() creates the
    // server's threads. Otherwise SIGTERM could reach one of them, and its default action would
    // end the process without Stop(), leaving the Unix socket's file behind. A signal that comes
    // during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const char* storeName = options.count("--store") ? "PostgreSQL" : "SQLite";
    if (!unixSocket.empty()) {
        // An empty group leaves the socket file with the group it was created with.
        const std::string group = options.count("--socket-group") ? options.at("--socket-group") : "";
        if (!server->StartUnix(unixSocket, group)) {
            std::fprintf(stderr, "deadshift-web: cannot listen on the Unix socket %s%s%s\n", unixSocket.c_str(),
                         group.empty() ? "" : " for the group ", group.c_str());
            return 1;
        }
        std::printf("deadshift-web: serving http on the Unix socket %s, %s, with %s\n", unixSocket.c_str(),
                    webservice::WebServer::API_PATH, storeName);
    } else {
        // Returns only once the accept loop is running. `bound` is the real port, which differs
        // from *port when that was 0, so the lines below use `bound`.
        const int bound = server->Start(host, static_cast<int>(*port));
        if (bound < 0) {
            std::fprintf(stderr, "deadshift-web: cannot listen on %s:%lld\n", host.c_str(), *port);
            return 1;
        }
        if (options.count("--port-file")) {
            // Written after the server is running, so whoever reads a port here can connect to it.
            // The stream is a temporary, closed at the end of the statement, so the number is not
            // left in a buffer while the service runs.
            std::ofstream(options.at("--port-file")) << bound << "\n";
        }
        std::printf("deadshift-web: serving %s://%s:%d%s with %s\n", plain ? "http" : "https", host.c_str(), bound,
                    webservice::WebServer::API_PATH, storeName);
    }
    // Into a pipe or file stdout is buffered, and this thread now sleeps until the service ends;
    // without the flush the line above would not show before then.
    std::fflush(stdout);
    int signal = 0;
    // Requests are served on the server's own threads while this one sleeps. Either signal ends
    // the wait, and which one it was makes no difference.
    sigwait(&stopSignals, &signal);
    // Stops the accept loop, joins its thread and removes the Unix socket's file, so "stopped" is
    // printed only once that is true. The destructor calls Stop() again, which then finds no
    // thread to join and no path to remove.
    server->Stop();
    std::printf("deadshift-web: stopped\n");
    return 0;
}

int AddPresent(const std::map<std::string, std::string>& options) {
    const bool gold = options.count("--gold") > 0;
    const bool gasoline = options.count("--gasoline") > 0;
    // The two flags are equal when both or neither were given, and a present holds exactly one
    // kind of item.
    if (gold == gasoline || !options.count("--user") || !options.count("--message-en") ||
        !options.count("--message-ja")) {
        std::fprintf(stderr, "deadshift-web: present add needs --user, one of --gold/--gasoline and both messages\n");
        return 2;
    }
    // The limits are the store's own constants, so a count outside them is reported here with its
    // range, before the store is opened. They also keep the cast to int below from losing
    // anything.
    const auto count = Number(options, gold ? "--gold" : "--gasoline", webservice::WebStore::MIN_PRESENT_COUNT,
                              webservice::WebStore::MAX_PRESENT_COUNT);
    if (!count) return 2;
    auto store = OpenStore(options);
    if (!store) return 1;
    webservice::PresentRecord present;
    present.userId = options.at("--user");
    present.itemId = gold ? "00200" : "00100";
    present.itemCount = static_cast<int>(*count);
    present.messageEn = options.at("--message-en");
    present.messageJa = options.at("--message-ja");
    present.registeredAt = NowUnix();
    const std::string id = store->AddPresent(present);
    // The store reports a refused present with an empty ID, not with an exception.
    if (id.empty()) {
        std::fprintf(stderr, "deadshift-web: the present was refused\n");
        return 1;
    }
    std::printf("present %s added\n", id.c_str());
    return 0;
}

int SetVersion(const std::map<std::string, std::string>& options) {
    // Versions are given without their dots: 1.0.0 is typed as 100. The upper limit fits an int,
    // which the record uses.
    const auto current = Number(options, "--current", 0, 99'999'999);
    const auto min = Number(options, "--min", 0, 99'999'999);
    if (!current || !min) {
        std::fprintf(stderr, "deadshift-web: version needs --current N and --min N\n");
        return 2;
    }
    auto store = OpenStore(options);
    if (!store) return 1;
    // The values are filled in by position, current before minimum, so this line depends on the
    // field order of VersionRecord.
    store->SetVersion({static_cast<int>(*current), static_cast<int>(*min)});
    std::printf("version: current %lld, minimum %lld\n", *current, *min);
    return 0;
}

int AgeBackup(const std::map<std::string, std::string>& options) {
    // The upper limit is fifty years of 365 days, 438,000 hours.
    const auto hours = Number(options, "--hours", 0, 24 * 365 * 50);
    if (!options.count("--restore-id") || !hours) {
        std::fprintf(stderr, "deadshift-web: backup age needs --restore-id ID and --hours H\n");
        return 2;
    }
    auto store = OpenStore(options);
    if (!store) return 1;
    const std::string restoreId = options.at("--restore-id");
    const auto backup = store->BackupByRestoreId(restoreId);
    // The new time is counted back from now, not from the old registration: 48 hours gives now
    // minus 172,800 seconds, and running the command twice does not add up. The second test also
    // covers a backup deleted between the lookup and the update, since these are two separate
    // steps in the store.
    if (!backup || !store->SetBackupRegistration(restoreId, NowUnix() - *hours * 3600)) {
        std::fprintf(stderr, "deadshift-web: no backup with that restore ID\n");
        return 1;
    }
    std::printf("backup registered %lld hours ago\n", *hours);
    return 0;
}

int Board(const std::string& command, const std::map<std::string, std::string>& options) {
    // Read ahead of the command word, so a bad --limit stops all the board commands, although only
    // show and refusals use the number.
    const auto limit = options.count("--limit") ? Number(options, "--limit", 1, 100'000) : std::optional<long long>(50);
    if (!limit) return 2;
    auto store = OpenStore(options);
    if (!store) return 1;
    if (command == "list") {
        const auto boards = store->Boards();
        if (boards.empty()) std::printf("no board has a ranked run yet\n");
        // Difficulty is clamped to 0..3 before it picks a name: a stored 7 would print as the last
        // name instead of reading past the table.
        for (const auto& board : boards)
            std::printf("%-12s %-7s %6d ranked, best %s s\n", board.stageId.c_str(),
                        std::string(webservice::DIFFICULTY_NAMES[std::clamp(board.difficulty, 0, 3)]).c_str(),
                        board.entries, Seconds(board.bestMs).c_str());
        return 0;
    }
    if (command == "show") {
        // A missing option becomes -1, so the check below refuses missing and unknown names with
        // the same message.
        const int difficulty =
            options.count("--difficulty") ? webservice::DifficultyNumber(options.at("--difficulty")) : -1;
        if (!options.count("--stage") || difficulty < 0) {
            std::fprintf(stderr, "deadshift-web: board show needs --stage ID and --difficulty EASY|NORMAL|HARD|EXPERT\n");
            return 2;
        }
        const std::string& stage = options.at("--stage");
        // This counts the whole board, while the rows below stop at the limit: with 120 players
        // and the default limit the heading says 120 and 50 rows follow.
        std::printf("%s %s: %d ranked\n", stage.c_str(), options.at("--difficulty").c_str(),
                    store->BoardSize(stage, difficulty));
        // The column widths are those of the row format below; change both together or the table
        // goes out of line.
        std::printf("%5s %10s %-18s %-24s %10s  %s\n", "rank", "run", "player", "car", "time", "verified");
        for (const auto& entry : store->Board(stage, difficulty, static_cast<int>(*limit)))
            std::printf("%5d %10lld %-18s %-24s %10s  %s\n", entry.rank, static_cast<long long>(entry.runId),
                        entry.userId.c_str(), entry.vehicleId.c_str(), Seconds(entry.timeMs).c_str(),
                        Time(entry.verifiedAt).c_str());
        return 0;
    }
    if (command == "refusals") {
        const auto refusals = store->Refusals(static_cast<int>(*limit));
        if (refusals.empty()) std::printf("no run has been refused\n");
        // A refused run keeps only what could be read from it, so its difficulty is clamped like
        // that of a board, and an empty address prints as "-".
        for (const auto& run : refusals)
            std::printf("run %lld  %s  player %s from %s  %s %s %s claimed %s s: %s\n", static_cast<long long>(run.id),
                        Time(run.finishedAt).c_str(), run.userId.c_str(), run.address.empty() ? "-" : run.address.c_str(),
                        run.stageId.c_str(),
                        std::string(webservice::DIFFICULTY_NAMES[std::clamp(run.difficulty, 0, 3)]).c_str(),
                        run.vehicleId.c_str(), Seconds(run.claimedMs).c_str(), run.reason.c_str());
        return 0;
    }
    if (command == "remove") {
        // Wants the run's ID, not its rank. The limit of eighteen nines stays within a 64-bit
        // integer.
        const auto run = Number(options, "--run", 1, 999'999'999'999'999'999LL);
        if (!run) {
            std::fprintf(stderr, "deadshift-web: board remove needs --run ID (the run column of board show)\n");
            return 2;
        }
        // False also when the run exists but is not ranked, for instance because it was removed
        // before or the player has since set a faster time.
        if (!store->RemoveBoardEntry(*run)) {
            std::fprintf(stderr, "deadshift-web: run %lld is not on a board\n", *run);
            return 1;
        }
        std::printf("run %lld taken off its board\n", *run);
        return 0;
    }
    // Reached by a second word that is none of the four above, as in "board clear".
    std::fputs(USAGE, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // At most two words after the program's name are kept: "board show --stage 3" gives "board"
    // and "show", and no arguments give an empty list. For a one-word command the second entry may
    // already be an option, as in "serve --plain".
    const std::vector<std::string> words(argv + 1, argv + std::min(argc, 3));
    // Parses the options from `first` on and runs the command only when they were all readable;
    // Options has printed the reason otherwise.
    auto run = [&](int first, int (*command)(const std::map<std::string, std::string>&)) {
        const auto options = Options(argc, argv, first);
        return options ? command(*options) : 2;
    };
    if (!words.empty() && (words[0] == "--help" || words[0] == "-h")) {
        // Help that was asked for goes to stdout with status 0; the same text after a wrong
        // command goes to stderr with 2.
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (!words.empty() && words[0] == "serve") return run(2, Serve);
    // The size is tested before words[1] is read, since "present" alone gives a list of one.
    if (words.size() == 2 && words[0] == "present" && words[1] == "add") return run(3, AddPresent);
    if (!words.empty() && words[0] == "version") return run(2, SetVersion);
    if (words.size() == 2 && words[0] == "backup" && words[1] == "age") return run(3, AgeBackup);
    if (words.size() == 2 && words[0] == "board") {
        // Board also needs its second word, which the signature `run` accepts has no room for, so
        // the same steps are written out here.
        const auto options = Options(argc, argv, 3);
        return options ? Board(words[1], *options) : 2;
    }
    std::fputs(USAGE, stderr);
    return 2;
}
