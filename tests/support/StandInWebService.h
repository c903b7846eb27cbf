#pragma once
// A stand-in for the game's web service over real HTTPS on loopback, answering whatever the
// test scripts, per mode: for the answers our own service never gives (a refusal on the wire,
// a silent mode, a stranger's certificate). Serves on its own thread from construction to
// destruction.

#include "support/LocalWebService.h"

#include <functional>
#include <httplib.h>
#include <string>
#include <thread>

namespace testing_support {

class StandInService {
public:
    using Script = std::function<void(const std::string& mode, const httplib::Request&, httplib::Response&)>;
    StandInService(Script script, bool trusted = true)
        : server(trusted ? TestCertificates::Get().serverCert.c_str() : TestCertificates::Get().strangerCert.c_str(),
                 trusted ? TestCertificates::Get().serverKey.c_str() : TestCertificates::Get().strangerKey.c_str()) {
        server.Post("/api/krato/api.php", [script](const httplib::Request& request, httplib::Response& response) {
            script(request.get_param_value("mode"), request, response);
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~StandInService() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port); }

private:
    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
};

}  // namespace testing_support
