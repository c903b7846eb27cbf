#pragma once
// The web service over HTTPS: one POST endpoint, "/api/krato/api.php", answered by WebApi.
// Anything else is 404; bodies over MAX_BODY_BYTES are refused before they are read whole.
// Start() binds and serves on a background thread; Stop() (or the destructor) ends it.

#include "tools/web-service/WebApi.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace webservice {

// The fields of an URL-encoded form body ("a=1&b=x%20y"); a name given twice keeps its first value.
FormFields ParseForm(std::string_view body);

class WebServer {
public:
    static constexpr const char* API_PATH = "/api/krato/api.php";
    static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;

    WebServer(WebApi& api, const std::filesystem::path& certificate, const std::filesystem::path& privateKey);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // False when the certificate or key cannot be loaded.
    bool Valid() const;
    // Binds host:port (port 0 picks a free one) and starts serving; the bound port, or -1.
    int Start(const std::string& host, int port);
    // Serves on the calling thread until Stop() is called from elsewhere; false when binding failed.
    bool Run(const std::string& host, int port);
    void Stop();

private:
    WebApi& api;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread worker;
};

}  // namespace webservice
