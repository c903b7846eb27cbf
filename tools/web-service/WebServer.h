#pragma once
// The web service over HTTPS: one POST endpoint, "/api/krato/api.php", answered by WebApi.
// Anything else is 404; bodies over MAX_BODY_BYTES are refused before they are read whole.
// Start() binds and serves on a background thread; Stop() (or the destructor) ends it.
//
// The same service also speaks plain HTTP, for a worker behind a proxy that terminates TLS
// on the same machine: a plain server binds to loopback addresses only, or listens on a Unix
// socket (a file only the owner and the proxy's group may connect to).

#include "tools/web-service/AccessLog.h"
#include "tools/web-service/WebApi.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
}

namespace webservice {

// The fields of an URL-encoded form body ("a=1&b=x%20y"); a name given twice keeps its first value.
FormFields ParseForm(std::string_view body);

// True for 127.0.0.0/8, ::1 and "localhost": the only hosts a plain-HTTP server binds to.
bool IsLoopbackHost(const std::string& host);

struct ServerSettings {
    std::size_t threads = 0;               // request threads; 0 keeps the library's default
    AccessLog* accessLog = nullptr;        // one line a request when set
    std::size_t keepAliveRequests = 5;     // requests one connection may carry before it is closed
    int keepAliveSeconds = 5;              // how long an idle connection is kept open
};

class WebServer {
public:
    static constexpr const char* API_PATH = "/api/krato/api.php";
    static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;

    WebServer(WebApi& api, const std::filesystem::path& certificate, const std::filesystem::path& privateKey,
              ServerSettings settings = {});
    // Plain HTTP, on loopback only.
    explicit WebServer(WebApi& api, ServerSettings settings = {});
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // False when the certificate or key cannot be loaded.
    bool Valid() const;
    bool Plain() const { return plain; }
    // Binds host:port (port 0 picks a free one) and starts serving; the bound port, or -1.
    int Start(const std::string& host, int port);
    // Plain servers only: listens on a Unix socket at `path` (a stale socket left there by a
    // process that died is replaced; one still in use, or any other file, is not), made mode 0660 and, when `group` is
    // not empty, given to that group, before it takes connections. False when it cannot.
    bool StartUnix(const std::filesystem::path& path, const std::string& group = "");
    // Serves on the calling thread until Stop() is called from elsewhere; false when binding failed.
    bool Run(const std::string& host, int port);
    void Stop();

private:
    void SetUp();
    std::string Peer(const httplib::Request& request) const;
    bool MayBind(const std::string& host) const { return !plain || IsLoopbackHost(host); }

    WebApi& api;
    ServerSettings settings;
    bool plain = false;
    std::unique_ptr<httplib::Server> server;
    std::thread worker;
    std::filesystem::path unixSocket;  // removed again by Stop()
};

}  // namespace webservice
