// deadshift-web-load: a bounded load on the game's web service, as many players would make it,
// sent to loopback only, for a fixed time; then every write the service acknowledged is looked
// up in its store.
//   deadshift-web-load --url https://127.0.0.1:PORT [--ca-file FILE] (--store postgresql://… | --data FILE)
//                      [--connections 128] [--seconds 10] [--rate 0] [--players-per-connection 1]
//                      [--slow 0] [--sessions-in-step yes] [--report FILE]
// Each connection plays one player after another, each player a session of its own (a new
// TLS connection from a new loopback address, 127.1.0.1 upwards, as players at home are; with
// --players-per-connection K, K players share one connection and address, as in a home), the
// way a game talks to the service, in protocol version 2 (with a device secret): version check
// (10), is this user ID taken (1), register (2), login report (9), is this restore ID taken
// (3), a 2 KB backup (4), fetch own backup (5), and for the connection's returning player
// (registered before the load, presents given by the operator) next present (7) and its
// receipt (8). The connections open their new sessions at staggered times, as players arrive;
// --sessions-in-step yes makes them all open one at the same moment every K players instead (a
// herd of TLS handshakes, as after an outage). --rate R spreads R requests a second over the connections (each one paced, as
// players are) instead of sending as fast as answers come. --slow N holds N more connections
// open from addresses of their own (25 to an address, 127.254.x.y) that send a byte of a TLS
// greeting every 2 s or nothing at all, reopened when the server closes them. The answers'
// latencies, errors and rate are printed as "key=value" lines.
#include "core/BuildConfig.h"
#include "core/MarroUtil.h"
#include "tools/web-service/PostgresWebStore.h"
#include "tools/web-service/SqliteWebStore.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string url;
    std::string caFile;
    std::string store;  // postgresql://… or a SQLite file
    int connections = 128;
    int seconds = 10;
    int slow = 0;
    int presentsPerPlayer = 100;
    int playersPerConnection = 1;  // players one connection (and one address) carries before a new one
    bool sessionsInStep = false;   // every connection opens its next session at the same time (a herd)
    int rate = 0;  // requests per second offered in all, spread evenly over the connections; 0: as fast as answered
    std::string report;
};

enum class Failure { None, Transport, Status, Refused, Unexpected };

struct Acknowledged {
    std::vector<std::string> users;
    std::vector<std::pair<std::string, std::string>> logins;   // user ID, data
    std::vector<std::pair<std::string, std::string>> backups;  // restore ID, data
    std::map<std::string, long long> receipts;                 // user ID -> highest present received
    long long receiptCount = 0;
};

struct ConnectionResult {
    std::vector<std::uint32_t> micros;
    std::vector<std::vector<std::uint32_t>> microsBySecond;  // the same, by the second they were answered in
    std::map<int, long long> byMode;
    long long transport = 0, status = 0, refused = 0, unexpected = 0;
    std::map<int, long long> statusCodes;
    std::vector<long long> okPerSecond, failedPerSecond;
    Acknowledged acknowledged;
    std::string firstProblem;
};

std::string Digits(unsigned long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llu", width, value);
    return text;
}

in_addr_t Loopback(int a, int b, int c) { return htonl((127u << 24) | (a << 16) | (b << 8) | c); }

// The address a numbered client speaks from: 127.<group>.x.y, never .0 or .255.
in_addr_t SourceAddress(int group, int index, int perAddress) {
    const int slot = index / perAddress;
    return Loopback(group, slot / 254, slot % 254 + 1);
}

// The address of the n-th player session of the run: 127.1.0.1 upwards, one of its own each
// (the service limits backups and restore-ID checks per address, as it would a home's).
in_addr_t PlayerAddress(unsigned long long n) {
    const unsigned long long hosts = 254ULL * 254ULL;
    return Loopback(1 + static_cast<int>((n / hosts) % 250), static_cast<int>(n % hosts / 254), static_cast<int>(n % 254 + 1));
}

// A device secret as a current game makes one: 64 hex digits (from a plain generator: the load
// only needs them distinct).
std::string DeviceSecret(std::mt19937_64& random) {
    static const char HEX[] = "0123456789abcdef";
    std::string secret(64, '0');
    for (std::size_t i = 0; i < secret.size(); i += 16) {
        std::uint64_t bits = random();
        for (std::size_t j = 0; j < 16; ++j, bits >>= 4) secret[i + j] = HEX[bits & 15];
    }
    return secret;
}

std::unique_ptr<httplib::Client> Connect(const Options& options, in_addr_t source) {
    auto client = std::make_unique<httplib::Client>(options.url);
    client->set_socket_options([source](int sock) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = source;
        ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
        const int yes = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(10, 0);
    client->set_write_timeout(10, 0);
    if (!options.caFile.empty()) client->set_ca_cert_path(options.caFile.c_str());
    return client;
}

// A form value as the game sends it: Base64's '+', '/' and '=' escaped.
std::string FormEncoded(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '+') out += "%2B";
        else if (c == '/') out += "%2F";
        else if (c == '=') out += "%3D";
        else out += c;
    }
    return out;
}

std::string BaseData(std::size_t size, unsigned seed) {
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string data(size, 'A');
    std::minstd_rand random(seed);
    for (char& c : data) c = ALPHABET[random() % 64];
    return data;
}

struct ReturningPlayer {
    std::string userId;
    std::string secret;
};

class Player {
public:
    Player(const Options& options, int index, std::string runTag, std::atomic<unsigned long long>& nextRestoreId,
           std::atomic<unsigned long long>& nextSession, ReturningPlayer returning, Clock::time_point start,
           Clock::time_point end)
        : options(options), index(index), runTag(std::move(runTag)), nextRestoreId(nextRestoreId),
          nextSession(nextSession), returning(std::move(returning)), start(start), end(end),
          random(static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ULL + 1) {
        result.okPerSecond.assign(static_cast<std::size_t>(options.seconds) + 2, 0);
        result.failedPerSecond.assign(static_cast<std::size_t>(options.seconds) + 2, 0);
        result.microsBySecond.resize(static_cast<std::size_t>(options.seconds) + 2);
        backupData = BaseData(2048, static_cast<unsigned>(index) + 1);
        loginData = BaseData(256, static_cast<unsigned>(index) + 1000);
    }

    // One player after another, each a session of its own: a new connection from a new address,
    // the requests a game makes at its start and on a backup, then the connection's returning
    // player collects a present. Requests speak the protocol's version 2 (device secret).
    ConnectionResult Play() {
        const std::string sig = std::string(GetBuildConfig().requestSignature);
        for (unsigned long long round = 0; Clock::now() < end; ++round) {
            // Connections start at staggered points of their K players (the first one carries 1 to
            // K of them), so that new sessions come evenly, as players arrive, and not all 256
            // threads open a TLS session in the same millisecond every K players.
            const auto perConnection = static_cast<unsigned long long>(options.playersPerConnection);
            const unsigned long long stagger = options.sessionsInStep ? 0 : static_cast<unsigned long long>(index);
            if (!client || (round + stagger) % perConnection == 0) {
                if (client) client->stop();
                client = Connect(options, PlayerAddress(nextSession++));
            }
            const std::string uid = runTag + Digits(static_cast<unsigned long long>(index), 4) + Digits(round, 7);
            const std::string rid = Digits(nextRestoreId++ % 10'000'000'000ULL, 10);
            const std::string password = Digits((round * 7919 + static_cast<unsigned long long>(index)) % 100'000, 5);
            const std::string own = "&v=2&secret=" + DeviceSecret(random);
            // Each backup and login differs a little, so that the check afterwards means something.
            std::string backup = backupData;
            std::memcpy(backup.data(), rid.data(), rid.size());
            std::string login = loginData;
            std::memcpy(login.data(), uid.data(), std::min(uid.size(), login.size()));

            if (!Ask(10, "mode=10&v=2&sig=" + sig, Expect::Record)) continue;
            if (!Ask(1, "mode=1&v=2&sig=" + sig + "&uid=" + uid, Expect::No)) continue;
            if (!Ask(2, "mode=2&sig=" + sig + "&uid=" + uid + own, Expect::Yes)) continue;
            result.acknowledged.users.push_back(uid);
            if (Ask(9, "mode=9&sig=" + sig + "&uid=" + uid + own + "&data=" + FormEncoded(login), Expect::Yes))
                result.acknowledged.logins.emplace_back(uid, login);
            Ask(3, "mode=3&v=2&sig=" + sig + "&rid=" + rid, Expect::No);
            if (Ask(4, "mode=4&sig=" + sig + "&rid=" + rid + "&p=" + password + "&uid=" + uid + own +
                           "&data=" + FormEncoded(backup),
                    Expect::Yes))
                result.acknowledged.backups.emplace_back(rid, backup);
            Ask(5, "mode=5&sig=" + sig + "&uid=" + uid + own + "&rid=&p=", Expect::Record);
            // The returning player of this connection collects a present, while any are left.
            std::string answer;
            if (!presentsLeft) continue;
            const std::string theirs = "&uid=" + returning.userId + "&v=2&secret=" + returning.secret;
            if (!Ask(7, "mode=7&sig=" + sig + theirs, Expect::RecordOrNo, &answer)) continue;
            if (answer == "0") {
                presentsLeft = false;
                continue;
            }
            const auto plain = MarroUtil::AES128_Decode(answer);
            const std::string text = plain ? plain.Value() : std::string();
            const std::size_t at = text.find("\"PresentID\":\"");
            if (at == std::string::npos) {
                Note("a present record without its ID");
                continue;
            }
            const std::string pid = text.substr(at + 13, text.find('"', at + 13) - at - 13);
            if (Ask(8, "mode=8&sig=" + sig + theirs + "&pid=" + pid, Expect::Yes)) {
                long long& highest = result.acknowledged.receipts[returning.userId];
                highest = std::max(highest, std::atoll(pid.c_str()));
                ++result.acknowledged.receiptCount;
            }
        }
        if (client) client->stop();
        return std::move(result);
    }

private:
    enum class Expect { Yes, No, Record, RecordOrNo };

    void Note(const std::string& problem) {
        if (result.firstProblem.empty()) result.firstProblem = problem;
    }

    // With a rate set, each connection sends on its own schedule, one request every
    // connections/rate seconds; one that fell more than a second behind starts its schedule anew.
    void WaitForTurn() {
        if (options.rate <= 0) return;
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(options.connections) / options.rate));
        if (nextTurn == Clock::time_point{}) nextTurn = Clock::now() + interval * (index % 97) / 97;
        const auto now = Clock::now();
        if (nextTurn > now) std::this_thread::sleep_until(nextTurn);
        else if (now - nextTurn > std::chrono::seconds(1)) nextTurn = now;
        nextTurn += interval;
    }

    bool Ask(int mode, const std::string& body, Expect expect, std::string* answer = nullptr) {
        WaitForTurn();
        const auto sent = Clock::now();
        auto response = client->Post("/api/krato/api.php", body, "application/x-www-form-urlencoded");
        const auto answered = Clock::now();
        const auto second = static_cast<std::size_t>(
            std::clamp<long long>(std::chrono::duration_cast<std::chrono::seconds>(answered - start).count(), 0,
                                  static_cast<long long>(result.okPerSecond.size()) - 1));
        result.micros.push_back(static_cast<std::uint32_t>(
            std::min<long long>(std::chrono::duration_cast<std::chrono::microseconds>(answered - sent).count(),
                                UINT32_MAX)));
        result.microsBySecond[second].push_back(result.micros.back());
        ++result.byMode[mode];
        Failure failure = Failure::None;
        if (!response) {
            failure = Failure::Transport;
            Note("mode " + std::to_string(mode) + ": " + httplib::to_string(response.error()));
        } else if (response->status != 200) {
            failure = Failure::Status;
            ++result.statusCodes[response->status];
            Note("mode " + std::to_string(mode) + ": HTTP " + std::to_string(response->status));
        } else {
            const std::string& text = response->body;
            const bool code = text == "1" || text == "0" || text == "-1";
            if (text == "-1") {
                failure = Failure::Refused;
            } else if ((expect == Expect::Yes && text != "1") || (expect == Expect::No && text != "0") ||
                       (expect == Expect::Record && code) || (expect == Expect::RecordOrNo && code && text != "0")) {
                failure = Failure::Unexpected;
            }
            if (failure != Failure::None) Note("mode " + std::to_string(mode) + " answered \"" + text.substr(0, 20) + "\"");
            if (answer) *answer = text;
        }
        switch (failure) {
            case Failure::None: ++result.okPerSecond[second]; return true;
            case Failure::Transport: ++result.transport; break;
            case Failure::Status: ++result.status; break;
            case Failure::Refused: ++result.refused; break;
            case Failure::Unexpected: ++result.unexpected; break;
        }
        ++result.failedPerSecond[second];
        // A game that met an error tries again later, not at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return false;
    }

    const Options& options;
    int index;
    std::string runTag;
    std::atomic<unsigned long long>& nextRestoreId;
    std::atomic<unsigned long long>& nextSession;
    ReturningPlayer returning;
    Clock::time_point start, end;
    std::mt19937_64 random;
    std::unique_ptr<httplib::Client> client;
    ConnectionResult result;
    std::string backupData, loginData;
    bool presentsLeft = true;
    Clock::time_point nextTurn{};
};

// Connections that never finish a request: half send one byte of a TLS greeting every 2 s, half
// send nothing. Whatever the server closes is opened again, until the end.
class SlowClients {
public:
    SlowClients(int port, int count, Clock::time_point end) : port(port), count(count), end(end) {}

    void Run() {
        std::vector<int> sockets(static_cast<std::size_t>(count), -1);
        std::vector<std::size_t> sentBytes(sockets.size(), 0);
        static const unsigned char GREETING[] = {0x16, 0x03, 0x01, 0x02, 0x00, 0x01, 0x00, 0x01, 0xfc, 0x03, 0x03};
        auto lastDrip = Clock::now();
        while (Clock::now() < end) {
            for (std::size_t i = 0; i < sockets.size(); ++i) {
                if (sockets[i] >= 0) continue;
                sockets[i] = Open(static_cast<int>(i));
                sentBytes[i] = 0;
                if (sockets[i] >= 0) ++opened;
            }
            std::vector<pollfd> waiting;
            for (int sock : sockets) waiting.push_back({sock, POLLIN, 0});
            ::poll(waiting.data(), waiting.size(), 200);
            for (std::size_t i = 0; i < sockets.size(); ++i) {
                if (sockets[i] < 0 || !(waiting[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char sink[512];
                if (::recv(sockets[i], sink, sizeof sink, MSG_DONTWAIT) <= 0) {
                    ::close(sockets[i]);
                    sockets[i] = -1;
                    ++closedByServer;
                }
            }
            if (Clock::now() - lastDrip >= std::chrono::seconds(2)) {
                lastDrip = Clock::now();
                for (std::size_t i = 0; i < sockets.size(); i += 2) {
                    if (sockets[i] < 0 || sentBytes[i] >= sizeof GREETING) continue;
                    ::send(sockets[i], GREETING + sentBytes[i], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    ++sentBytes[i];
                }
            }
        }
        for (int sock : sockets)
            if (sock >= 0) ::close(sock);
    }

    std::atomic<long long> opened{0}, closedByServer{0};

private:
    int Open(int index) const {
        const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (sock < 0) return -1;
        sockaddr_in source{};
        source.sin_family = AF_INET;
        source.sin_addr.s_addr = SourceAddress(254, index, 25);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(static_cast<std::uint16_t>(port));
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(sock, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            ::connect(sock, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
            ::close(sock);
            return -1;
        }
        return sock;
    }
    int port, count;
    Clock::time_point end;
};

std::unique_ptr<webservice::WebStore> OpenStore(const std::string& where, std::size_t connections) {
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return std::make_unique<webservice::PostgresWebStore>(where, connections);
    return std::make_unique<webservice::SqliteWebStore>(where);
}

// Runs `work(i)` for i in [0, count) on `threads` threads.
template <typename Work>
void InParallel(std::size_t count, int threads, Work work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) work(i);
        });
    for (auto& thread : pool) thread.join();
}

bool IsLoopbackUrl(const std::string& url) {
    for (const char* prefix : {"http://127.", "https://127.", "http://localhost:", "https://localhost:"})
        if (url.rfind(prefix, 0) == 0) return true;
    return false;
}

int PortOf(const std::string& url) {
    const std::size_t colon = url.rfind(':');
    return colon == std::string::npos ? -1 : std::atoi(url.c_str() + colon + 1);
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--url") options.url = value;
        else if (name == "--ca-file") options.caFile = value;
        else if (name == "--store" || name == "--data") options.store = value;
        else if (name == "--connections") options.connections = std::atoi(value.c_str());
        else if (name == "--seconds") options.seconds = std::atoi(value.c_str());
        else if (name == "--slow") options.slow = std::atoi(value.c_str());
        else if (name == "--presents") options.presentsPerPlayer = std::atoi(value.c_str());
        else if (name == "--report") options.report = value;
        else if (name == "--rate") options.rate = std::atoi(value.c_str());
        else if (name == "--players-per-connection") options.playersPerConnection = std::atoi(value.c_str());
        else if (name == "--sessions-in-step") options.sessionsInStep = value == "yes";
        else return std::nullopt;
    }
    if (argc % 2 == 0 || options.url.empty() || options.store.empty()) return std::nullopt;
    if (options.connections < 1 || options.connections > 2000 || options.seconds < 1 || options.seconds > 600 ||
        options.slow < 0 || options.slow > 5000 || options.presentsPerPlayer < 0 || options.presentsPerPlayer > 10000 || options.rate < 0 ||
        options.playersPerConnection < 1 || options.playersPerConnection > 25)
        return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Parse(argc, argv);
    if (!parsed) {
        std::fputs(
            "usage: deadshift-web-load --url https://127.0.0.1:PORT [--ca-file FILE] (--store postgresql://… | --data FILE)\n"
            "                          [--connections 1-2000] [--seconds 1-600] [--slow 0-5000] [--presents N] [--rate R] [--players-per-connection 1-25]\n"
            "                          [--sessions-in-step yes] [--report FILE]\n",
            stderr);
        return 2;
    }
    const Options& options = *parsed;
    if (!IsLoopbackUrl(options.url)) {
        std::fputs("deadshift-web-load: sends load to loopback addresses only\n", stderr);
        return 2;
    }
    std::unique_ptr<webservice::WebStore> store;
    try {
        store = OpenStore(options.store, 16);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "deadshift-web-load: %s\n", error.what());
        return 1;
    }

    // This run's players: fresh user IDs under a tag of the run, returning players with presents.
    std::random_device entropy;
    const std::string runTag = Digits(entropy() % 1'000'000'000u, 9);
    std::atomic<unsigned long long> nextRestoreId{(static_cast<unsigned long long>(entropy()) << 8) % 9'000'000'000ULL};
    if (!store->Version()) store->SetVersion({100, 100});
    // The returning players register as a current game does (each from an address of its own),
    // then the operator gives each of them presents.
    std::vector<ReturningPlayer> returning;
    std::mt19937_64 secrets(entropy());
    for (int i = 0; i < options.connections; ++i)
        returning.push_back({runTag + "9" + Digits(static_cast<unsigned>(i), 4), DeviceSecret(secrets)});
    const auto seeded = Clock::now();
    std::atomic<int> unregistered{0};
    InParallel(returning.size(), 16, [&](std::size_t i) {
        auto client = Connect(options, SourceAddress(253, static_cast<int>(i), 1));
        const auto answer = client->Post("/api/krato/api.php",
                                         "mode=2&v=2&sig=" + std::string(GetBuildConfig().requestSignature) +
                                             "&uid=" + returning[i].userId + "&secret=" + returning[i].secret,
                                         "application/x-www-form-urlencoded");
        if (!answer || answer->status != 200 || answer->body != "1") ++unregistered;
    });
    if (unregistered > 0) {
        std::fprintf(stderr, "deadshift-web-load: %d returning players could not register\n", unregistered.load());
        return 1;
    }
    InParallel(static_cast<std::size_t>(options.connections) * static_cast<std::size_t>(options.presentsPerPlayer), 16,
               [&](std::size_t i) {
                   webservice::PresentRecord present{"", returning[i % returning.size()].userId, "00200", 10,
                                                     "Load#BR#test", "負荷", 0};
                   store->AddPresent(present);
               });
    std::printf("load: seeded %d presents in %.1f s\n", options.connections * options.presentsPerPlayer,
                std::chrono::duration<double>(Clock::now() - seeded).count());
    std::fflush(stdout);

    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(options.seconds);
    std::unique_ptr<SlowClients> slow;
    std::thread slowThread;
    if (options.slow > 0) {
        slow = std::make_unique<SlowClients>(PortOf(options.url), options.slow, end);
        slowThread = std::thread([&] { slow->Run(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // they are in place before the players
    }
    const auto playStart = Clock::now();
    // Each run its own stretch of addresses: the service's per-address windows remember earlier
    // runs on the same stack for up to an hour.
    std::atomic<unsigned long long> nextSession{static_cast<unsigned long long>(entropy()) % 15'000'000ULL};
    std::vector<ConnectionResult> results(static_cast<std::size_t>(options.connections));
    {
        std::vector<std::thread> players;
        for (int i = 0; i < options.connections; ++i) {
            players.emplace_back([&, i] {
                Player player(options, i, runTag, nextRestoreId, nextSession, returning[static_cast<std::size_t>(i)],
                              playStart, end);
                results[static_cast<std::size_t>(i)] = player.Play();
            });
        }
        for (auto& player : players) player.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - playStart).count();
    if (slowThread.joinable()) slowThread.join();

    // Everything in one place.
    std::vector<std::uint32_t> micros;
    std::vector<std::vector<std::uint32_t>> bySecond(results[0].microsBySecond.size());
    ConnectionResult all;
    all.okPerSecond.assign(results[0].okPerSecond.size(), 0);
    all.failedPerSecond.assign(results[0].failedPerSecond.size(), 0);
    for (auto& r : results) {
        micros.insert(micros.end(), r.micros.begin(), r.micros.end());
        for (std::size_t second = 0; second < bySecond.size(); ++second)
            bySecond[second].insert(bySecond[second].end(), r.microsBySecond[second].begin(), r.microsBySecond[second].end());
        for (auto& [mode, n] : r.byMode) all.byMode[mode] += n;
        for (auto& [code, n] : r.statusCodes) all.statusCodes[code] += n;
        all.transport += r.transport;
        all.status += r.status;
        all.refused += r.refused;
        all.unexpected += r.unexpected;
        for (std::size_t s = 0; s < all.okPerSecond.size(); ++s) {
            all.okPerSecond[s] += r.okPerSecond[s];
            all.failedPerSecond[s] += r.failedPerSecond[s];
        }
        if (all.firstProblem.empty()) all.firstProblem = r.firstProblem;
    }
    std::sort(micros.begin(), micros.end());
    const auto percentile = [&](double p) {
        return micros.empty() ? 0.0 : micros[std::min(micros.size() - 1, static_cast<std::size_t>(p * micros.size()))] / 1000.0;
    };
    const long long requests = static_cast<long long>(micros.size());
    const long long errors = all.transport + all.status + all.refused + all.unexpected;

    // Every acknowledged write, looked up in the store.
    std::atomic<long long> missing{0};
    std::mutex problemLock;
    std::string firstMissing;
    const auto miss = [&](const std::string& what) {
        ++missing;
        std::lock_guard guard(problemLock);
        if (firstMissing.empty()) firstMissing = what;
    };
    long long users = 0, logins = 0, backups = 0, receipts = 0;
    const auto verified = Clock::now();
    for (auto& r : results) {
        const Acknowledged& a = r.acknowledged;
        users += static_cast<long long>(a.users.size());
        logins += static_cast<long long>(a.logins.size());
        backups += static_cast<long long>(a.backups.size());
        receipts += a.receiptCount;
    }
    try {
        InParallel(results.size(), 16, [&](std::size_t i) {
            const Acknowledged& a = results[i].acknowledged;
            for (const auto& uid : a.users)
                if (!store->UserExists(uid)) miss("user " + uid);
            for (const auto& [uid, data] : a.logins)
                if (store->LastLoginData(uid) != data) miss("login of " + uid);
            for (const auto& [rid, data] : a.backups) {
                const auto backup = store->BackupByRestoreId(rid);
                if (!backup || backup->gameData != data) miss("backup " + rid);
            }
            for (const auto& [uid, highest] : a.receipts) {
                const auto next = store->NextPresent(uid);
                if (next && std::atoll(next->presentId.c_str()) <= highest) miss("present receipt of " + uid);
            }
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "deadshift-web-load: the check afterwards failed: %s\n", error.what());
        return 1;
    }

    // Where the tail lies in time: each second's p99.
    std::string p99Series;
    for (std::size_t second = 0; second < static_cast<std::size_t>(options.seconds); ++second) {
        auto& those = bySecond[second];
        std::sort(those.begin(), those.end());
        char value[32];
        std::snprintf(value, sizeof value, "%s%.1f", second ? "," : "",
                      those.empty() ? 0.0 : those[std::min(those.size() - 1, those.size() * 99 / 100)] / 1000.0);
        p99Series += value;
    }
    std::string modes, statusCodes, okSeries, failedSeries;
    for (auto& [mode, n] : all.byMode) modes += " " + std::to_string(mode) + ":" + std::to_string(n);
    for (auto& [code, n] : all.statusCodes) statusCodes += " " + std::to_string(code) + ":" + std::to_string(n);
    for (std::size_t s = 0; s < static_cast<std::size_t>(options.seconds); ++s) {
        okSeries += (s ? "," : "") + std::to_string(all.okPerSecond[s]);
        failedSeries += (s ? "," : "") + std::to_string(all.failedPerSecond[s]);
    }
    char summary[2048];
    std::snprintf(summary, sizeof summary,
                  "requests=%lld seconds=%.2f rate=%.0f errors=%lld transport=%lld status=%lld refused=%lld "
                  "unexpected=%lld p50_ms=%.2f p90_ms=%.2f p99_ms=%.2f max_ms=%.1f connections=%d slow=%d\n"
                  "acknowledged users=%lld logins=%lld backups=%lld receipts=%lld missing=%lld checked_in=%.1fs\n",
                  requests, seconds, requests / seconds, errors, all.transport, all.status, all.refused, all.unexpected,
                  percentile(0.50), percentile(0.90), percentile(0.99), micros.empty() ? 0.0 : micros.back() / 1000.0,
                  options.connections, options.slow, users, logins, backups, receipts, missing.load(),
                  std::chrono::duration<double>(Clock::now() - verified).count());
    std::string text = std::string("load: ") + summary;
    text.insert(text.find("\nacknowledged") + 1, "load: ");
    text += "load: modes" + modes + "\n";
    text += "load: ok_per_second=" + okSeries + "\n";
    text += "load: failed_per_second=" + failedSeries + "\n";
    text += "load: p99_ms_per_second=" + p99Series + "\n";
    if (!statusCodes.empty()) text += "load: http_status" + statusCodes + "\n";
    if (slow) {
        text += "load: slow_opened=" + std::to_string(slow->opened.load()) +
                " slow_closed_by_server=" + std::to_string(slow->closedByServer.load()) + "\n";
    }
    if (!all.firstProblem.empty()) text += "load: first_problem=" + all.firstProblem + "\n";
    if (!firstMissing.empty()) text += "load: first_missing=" + firstMissing + "\n";
    std::fputs(text.c_str(), stdout);
    if (!options.report.empty()) std::ofstream(options.report) << text;
    return missing.load() == 0 ? 0 : 3;
}
