#pragma once
// Our web service on a free loopback port over real HTTPS, for the online tests: a throw-away
// certificate authority and server certificate made with the openssl command, a store in a
// temp folder, and a clock the test can move (hours pass in one line). Link
// deadshift_webservice into the test binary that includes this.

#include "support/TempDir.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace testing_support {

// A certificate authority and a server certificate for 127.0.0.1, made once per process.
class TestCertificates {
public:
    static const TestCertificates& Get() {
        static TestCertificates certificates;
        return certificates;
    }
    std::filesystem::path caFile, serverCert, serverKey;
    std::filesystem::path strangerCert, strangerKey;  // self-signed: no client trusts it

private:
    TestCertificates() : dir("certs") {
        const std::string d = dir.Path().string();
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        Run("openssl req -x509 " + ec + " -keyout " + d + "/ca.key -out " + d + "/ca.pem -days 30 -subj /CN=TestCA");
        Run("openssl req " + ec + " -keyout " + d + "/server.key -out " + d + "/server.csr -subj /CN=127.0.0.1");
        Run("printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\nbasicConstraints=CA:FALSE\\n' > " + d + "/ext.cnf");
        Run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
            "/ca.key -CAcreateserial -out " + d + "/server.pem -days 30 -extfile " + d + "/ext.cnf");
        Run("openssl req -x509 " + ec + " -keyout " + d + "/stranger.key -out " + d +
            "/stranger.pem -days 30 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1");
        caFile = dir / "ca.pem";
        serverCert = dir / "server.pem";
        serverKey = dir / "server.key";
        strangerCert = dir / "stranger.pem";
        strangerKey = dir / "stranger.key";
    }
    static void Run(const std::string& command) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
    TempDir dir;
};

class LocalWebService {
public:
    explicit LocalWebService(std::string signature)
        : dir("web"),
          store(dir / "web.db"),
          api(store, std::move(signature), [this] { return static_cast<std::int64_t>(std::time(nullptr)) + offset.load(); }),
          server(api, TestCertificates::Get().serverCert, TestCertificates::Get().serverKey) {
        port = server.Start("127.0.0.1", 0);
        if (port < 0) throw std::runtime_error("the local web service could not start");
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port); }
    // Moves the service's clock: the next answers see this much more time passed.
    void PassHours(int hours) { offset += static_cast<std::int64_t>(hours) * 3600; }

    TempDir dir;
    webservice::SqliteWebStore store;
    std::atomic<std::int64_t> offset{0};
    webservice::WebApi api;
    webservice::WebServer server;
    int port = -1;
};

}  // namespace testing_support
