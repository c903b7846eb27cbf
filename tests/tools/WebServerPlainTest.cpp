// The service's plain-HTTP listener, as a worker behind the TLS proxy runs it, and its access
// log: one line a request that names the operation and never what was sent.
#include "support/TempDir.h"
#include "tools/web-service/AccessLog.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Puts real requests through the web service's plain listener, over loopback TCP and over Unix
// sockets, and checks the answers together with what is left behind: log lines, registered users,
// socket files and their permissions. Each server test stacks a temporary directory, an SQLite
// store, the API with a fixed clock and a server, and a request travels down that stack. The order
// of declaration matters, since C++ destroys the server first and the directory last. A third test
// needs no server and checks only how a log entry is worded.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    // If the file is empty or could not be opened, nothing is inserted and the result is an empty
    // string.
    text << in.rdbuf();
    return text.str();
}

TEST(WebServerPlain, AnswersOnLoopbackAndLogsEachRequestWithoutWhatWasSent) {
    testing_support::TempDir dir("plain");
    webservice::SqliteWebStore store(dir / "web.db");
    webservice::WebApi api(store, "sg4x", [] { return std::int64_t{1'700'000'000}; });
    {
        webservice::AccessLog log((dir / "access.log").string());
        webservice::ServerSettings settings;
        settings.accessLog = &log;
        // Above the six requests sent below, so the limit on a kept-alive connection does not come
        // into play.
        settings.keepAliveRequests = 100;
        webservice::WebServer server(api, settings);
        EXPECT_EQ(server.Start("0.0.0.0", 0), -1) << "plain HTTP is for loopback only";
        EXPECT_EQ(server.Start("192.168.1.10", 0), -1);
        const int port = server.Start("127.0.0.1", 0);
        ASSERT_GT(port, 0);

        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // Joins status and body into one string, so a single comparison checks both; a failed
        // connection shows up as "no answer".
        const auto post = [&](const std::string& body) {
            auto result = client.Post(webservice::WebServer::API_PATH, body, "application/x-www-form-urlencoded");
            return result ? std::to_string(result->status) + " " + result->body : std::string("no answer");
        };
        EXPECT_EQ(post("mode=2&sig=sg4x&uid=042230905030709"), "200 1");
        EXPECT_EQ(post("mode=4&sig=sg4x&uid=042230905030709&rid=5550001234&p=98765&data=SECRETSAVE"), "200 1");
        // The body is a record rather than a fixed code, so only the status is compared.
        EXPECT_EQ(post("mode=5&sig=sg4x&uid=&rid=5550001234&p=98765").substr(0, 4), "200 ");
        // A wrong signature is still HTTP 200: the refusal is the -1 in the body.
        EXPECT_EQ(post("mode=1&sig=wrong&uid=1"), "200 -1");
        // The data alone is 10 bytes over the limit, whatever the fields before it add.
        EXPECT_EQ(post("mode=4&sig=sg4x&data=" + std::string(webservice::WebServer::MAX_BODY_BYTES + 10, 'x')),
                  "413 -1");
        auto missing = client.Get("/admin?rid=5550001234");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
        client.stop();
        server.Stop();
    }
    // Server and log have both been destroyed at the end of the block, so no request is still
    // being served while the file is read.
    const std::string log = ReadAll(dir / "access.log");
    EXPECT_NE(log.find("POST /api/krato/api.php mode=2 uid=\u2026709 status=200 answer=1"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=4 uid=\u2026709 status=200 answer=1"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=5 uid=- status=200 answer=record"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=1 uid=\u20261 status=200 answer=-1"), std::string::npos) << log;
    EXPECT_NE(log.find("status=413"), std::string::npos) << log;
    // The path is logged without its query, which would otherwise carry the rid into the log.
    EXPECT_NE(log.find("GET /admin mode=- uid=- status=404"), std::string::npos) << log;
    for (const char* secret : {"042230905030709", "5550001234", "98765", "SECRETSAVE", "sg4x", "wrong"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log:\n" << log;
    int lines = 0;
    for (char c : log) lines += c == '\n';
    // Five posts and one GET. The refused calls to Start add no line, and the requests answered
    // with 413 and 404 do get theirs.
    EXPECT_EQ(lines, 6);
}

// What follows the header of an answer.
std::string Body(const std::string& answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    // The 4 skips the blank line itself. Without a header end the whole answer is returned, so
    // that the failing test shows it.
    return end == std::string::npos ? "no body in: " + answer : answer.substr(end + 4);
}

// One request on a new connection to a Unix socket; the whole answer as the server wrote it.
std::string AskUnix(const std::filesystem::path& socket, const std::string& body) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed above, so copying at most one byte less than the array holds keeps
    // the path terminated.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "no connection";
    }
    // "Connection: close" makes the server hang up after its answer, and that ends the reading
    // loop below; on a kept-alive connection it would go on waiting.
    const std::string request = "POST /api/krato/api.php HTTP/1.1\r\nHost: worker\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return answer;
}

// The worker's other listener: a Unix socket that only its owner and the proxy's group may open,
// taken over from a worker that died, and gone when the worker stops.
// Every answer code is logged as itself (a slowed try or another device's ID is something an
// operator looks for); only records are summed up as "record".
TEST(WebServerPlain, TheAccessLogNamesEveryAnswerCodeAndOnlyCallsRecordsRecords) {
    // "-" and "123" are here because looking like a code is not enough: anything but the six known
    // codes and the empty answer is a record.
    for (const auto& [answer, logged] : std::vector<std::pair<std::string, std::string>>{
             {"1", "answer=1"}, {"0", "answer=0"}, {"-1", "answer=-1"}, {"-2", "answer=-2"},
             {"-3", "answer=-3"}, {"-4", "answer=-4"}, {"", "answer=-"}, {"q0v2ZXJzaW9u", "answer=record"},
             {"-", "answer=record"}, {"123", "answer=record"}}) {
        webservice::AccessEntry entry;
        entry.method = "POST";
        entry.path = webservice::WebServer::API_PATH;
        entry.answer = answer;
        const std::string line = webservice::AccessLog::Describe(entry);
        // The added space marks the end of the value. Without it "answer=-" would also be found in
        // "answer=-1", and "answer=1" in "answer=123".
        EXPECT_NE(line.find(logged + " "), std::string::npos) << answer << ": " << line;
    }
}

TEST(WebServerPlain, AnswersOnAUnixSocketThatIsPrivateAndReplacedOnlyWhenStale) {
    testing_support::TempDir dir("unix");
    webservice::SqliteWebStore store(dir / "web.db");
    webservice::WebApi api(store, "sg4x", [] { return std::int64_t{1'700'000'000}; });
    const auto socket = dir / "worker.sock";
    {
        // What a killed worker leaves: a socket file nobody listens on.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        // bind creates the socket file and close does not remove it, so the path stays behind with
        // no listener, and StartUnix has to replace it.
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
    }
    webservice::WebServer server(api);
    ASSERT_TRUE(server.StartUnix(socket));
    struct stat info{};
    ASSERT_EQ(::stat(socket.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0660u) << "only the owner and its group may connect";
    const std::string registered = AskUnix(socket, "mode=2&sig=sg4x&uid=042230905030709");
    EXPECT_EQ(registered.substr(0, 15), "HTTP/1.1 200 OK") << registered;
    EXPECT_EQ(Body(registered), "1") << registered;
    // Asks the store directly, which shows that the request reached the database and was not
    // merely answered with 1.
    EXPECT_TRUE(store.UserExists("042230905030709"));
    EXPECT_EQ(Body(AskUnix(socket, "mode=1&sig=sg4x&uid=042230905030709")), "1");
    webservice::WebServer second(api);
    EXPECT_FALSE(second.StartUnix(socket)) << "a socket another worker listens on is not taken from it";
    // The first worker still answers, so the refused start neither removed nor replaced its socket
    // file.
    EXPECT_EQ(Body(AskUnix(socket, "mode=1&sig=sg4x&uid=042230905030709")), "1");
    server.Stop();
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the socket goes with the worker";
    // With the file gone connect fails, so the request is never sent.
    EXPECT_EQ(AskUnix(socket, "mode=10&sig=sg4x"), "no connection");

    // Someone's file under the name is not a stale socket: it stays, and nothing listens.
    std::ofstream(dir / "notes.txt") << "keep me";
    webservice::WebServer another(api);
    EXPECT_FALSE(another.StartUnix(dir / "notes.txt"));
    EXPECT_EQ(ReadAll(dir / "notes.txt"), "keep me");
    // The group's name cannot be resolved, so the start fails as a whole instead of leaving a
    // socket with the wrong group.
    EXPECT_FALSE(another.StartUnix(dir / "group.sock", "no-such-group-here"));
    EXPECT_FALSE(std::filesystem::exists(dir / "group.sock")) << "a socket that could not be set up is not left";
    // The proxy's group may connect: the socket is given to it.
    const group* own = ::getgrgid(::getgid());
    ASSERT_TRUE(own);
    // The same server object starts here after two refused attempts, so a failed StartUnix must
    // leave it able to try again.
    ASSERT_TRUE(another.StartUnix(dir / "group.sock", own->gr_name));
    ASSERT_EQ(::stat((dir / "group.sock").c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, ::getgid());
    another.Stop();
    webservice::WebServer tls(api, dir / "none.pem", dir / "none.key");
    EXPECT_FALSE(tls.StartUnix(dir / "tls.sock")) << "Unix sockets are for the plain listener";
}

}  // namespace
