// The service's plain-HTTP listener, as a worker behind the TLS proxy runs it, and its access
// log: one line a request that names the operation and never what was sent.
#include "support/TempDir.h"
#include "tools/web-service/AccessLog.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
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
        settings.keepAliveRequests = 100;
        webservice::WebServer server(api, settings);
        EXPECT_EQ(server.Start("0.0.0.0", 0), -1) << "plain HTTP is for loopback only";
        EXPECT_EQ(server.Start("192.168.1.10", 0), -1);
        const int port = server.Start("127.0.0.1", 0);
        ASSERT_GT(port, 0);

        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        const auto post = [&](const std::string& body) {
            auto result = client.Post(webservice::WebServer::API_PATH, body, "application/x-www-form-urlencoded");
            return result ? std::to_string(result->status) + " " + result->body : std::string("no answer");
        };
        EXPECT_EQ(post("mode=2&sig=sg4x&uid=042230905030709"), "200 1");
        EXPECT_EQ(post("mode=4&sig=sg4x&uid=042230905030709&rid=5550001234&p=98765&data=SECRETSAVE"), "200 1");
        EXPECT_EQ(post("mode=5&sig=sg4x&uid=&rid=5550001234&p=98765").substr(0, 4), "200 ");
        EXPECT_EQ(post("mode=1&sig=wrong&uid=1"), "200 -1");
        EXPECT_EQ(post("mode=4&sig=sg4x&data=" + std::string(webservice::WebServer::MAX_BODY_BYTES + 10, 'x')),
                  "413 -1");
        auto missing = client.Get("/admin?rid=5550001234");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
        client.stop();
        server.Stop();
    }
    const std::string log = ReadAll(dir / "access.log");
    EXPECT_NE(log.find("POST /api/krato/api.php mode=2 uid=\u2026709 status=200 answer=1"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=4 uid=\u2026709 status=200 answer=1"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=5 uid=- status=200 answer=record"), std::string::npos) << log;
    EXPECT_NE(log.find("mode=1 uid=\u20261 status=200 answer=-1"), std::string::npos) << log;
    EXPECT_NE(log.find("status=413"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /admin mode=- uid=- status=404"), std::string::npos) << log;
    for (const char* secret : {"042230905030709", "5550001234", "98765", "SECRETSAVE", "sg4x", "wrong"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log:\n" << log;
    int lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 6);
}

}  // namespace
