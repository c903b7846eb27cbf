#include "tools/web-service/WebServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace webservice {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns '+' into a space and %XX into one byte, so "x%20y" gives 2 * 16 + 0 = 32, a space. A '%'
// without two hex digits after it is kept as it stands: "50%" stays "50%".
std::string UrlDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The HTTP library listens with a queue of 5 connections: a burst of new connections (a proxy
// opening its pool, many players at once) would wait a second each for a retry. Listening again
// on the same socket widens the queue; the socket is found among this process's open files by
// the port it was bound to.
void WidenListenQueue(int port) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return;
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == dirfd(fds)) continue;
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        const int bound = address.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                          : address.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                              : -1;
        if (bound == port) ::listen(fd, 1024);
    }
    closedir(fds);
}

// The HTTP library makes TCP listeners only, but its accept loop serves whatever listening
// socket it holds: a Unix socket made here is handed to it (and closed by its stop()).
class AdoptingServer final : public httplib::Server {
public:
    bool Adopt(int listening) {
        socket_t none = INVALID_SOCKET;
        return svr_sock_.compare_exchange_strong(none, listening);
    }
};

// A listening Unix socket at `path`, mode 0660 (and the group's) before it accepts; -1 on failure.
int ListenOnUnixSocket(const std::filesystem::path& path, const std::string& groupName) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.empty() || name.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    // What a worker that was killed left behind is a socket nobody listens on: it goes. One that
    // another process still listens on, and anything else under that name, stays.
    struct stat existing{};
    if (::lstat(name.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) return -1;
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool inUse = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (probe >= 0) ::close(probe);
        if (inUse || ::unlink(name.c_str()) != 0) return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    bool ready = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (ready && !groupName.empty()) {
        struct group entry{};
        struct group* found = nullptr;
        char buffer[4096];
        ready = ::getgrnam_r(groupName.c_str(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
                ::chown(name.c_str(), static_cast<uid_t>(-1), found->gr_gid) == 0;
    }
    ready = ready && ::chmod(name.c_str(), 0660) == 0 && ::listen(fd, 1024) == 0;
    if (!ready) {
        ::close(fd);
        ::unlink(name.c_str());
        return -1;
    }
    return fd;
}

}  // namespace

FormFields ParseForm(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        const std::size_t equals = pair.find('=');
        // Decoding comes after the split, so an encoded "%26" in a value becomes '&' without
        // cutting the field in two.
        const std::string name = UrlDecoded(pair.substr(0, equals));
        // A field given twice counts once (the first); the game never sends one twice.
        if (!name.empty())
            form.emplace(name, equals == std::string_view::npos ? std::string() : UrlDecoded(pair.substr(equals + 1)));
        // Without this break, npos + 1 would wrap to 0, nothing would be removed and the last pair
        // would be read forever.
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return form;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

WebServer::WebServer(WebApi& api, const std::filesystem::path& certificate, const std::filesystem::path& privateKey,
                     ServerSettings settings)
    : api(api),
      settings(settings),
      server(std::make_unique<httplib::SSLServer>(certificate.c_str(), privateKey.c_str())) {
    SetUp();
}

WebServer::WebServer(WebApi& api, ServerSettings settings)
    : api(api), settings(settings), plain(true), server(std::make_unique<AdoptingServer>()) {
    SetUp();
}

// The address the throttles count by. A plain server binds to loopback only, so whatever talks
// to it is the proxy on this machine, which names the client in X-Real-IP.
std::string WebServer::Peer(const httplib::Request& request) const {
    if (plain && request.has_header("X-Real-IP")) return request.get_header_value("X-Real-IP");
    // A Unix socket's peer has no address: it is this machine.
    return request.remote_addr.empty() && !unixSocket.empty() ? "local" : request.remote_addr;
}

void WebServer::SetUp() {
    server->set_payload_max_length(MAX_BODY_BYTES);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(settings.keepAliveRequests);
    server->set_keep_alive_timeout(settings.keepAliveSeconds);
    if (settings.threads > 0) {
        const std::size_t threads = settings.threads;
        server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    }
    // The body is read here rather than by the library's own form parser, which refuses forms
    // over 8 KB: a backup text or a login report is often longer.
    server->Post(API_PATH, [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& readContent) {
        const auto started = std::chrono::steady_clock::now();
        std::string body;
        const bool whole = readContent([&body](const char* data, std::size_t length) {
            if (body.size() + length > MAX_BODY_BYTES) return false;
            body.append(data, length);
            return true;
        });
        FormFields form;
        if (!whole) {
            response.status = 413;
            response.set_content("-1", "text/plain; charset=utf-8");
        } else {
            form = ParseForm(body);
            response.status = 200;
            response.set_content(this->api.Answer(form, Peer(request)), "text/plain; charset=utf-8");
        }
        if (this->settings.accessLog) {
            AccessEntry entry;
            entry.method = request.method;
            entry.path = request.path;
            entry.mode = form.count("mode") ? form.at("mode") : std::string();
            entry.userId = form.count("uid") ? form.at("uid") : std::string();
            entry.status = response.status;
            entry.answer = response.body;
            entry.bodyBytes = body.size();
            entry.took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
            this->settings.accessLog->Write(entry);
        }
    });
    // Everything but the endpoint (a 404, a wrong method) is logged too, by path and status.
    server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (!this->settings.accessLog || (request.path == API_PATH && request.method == "POST")) return;
        AccessEntry entry;
        entry.method = request.method;
        entry.path = request.path;
        entry.status = response.status;
        this->settings.accessLog->Write(entry);
    });
}

WebServer::~WebServer() { Stop(); }

bool WebServer::Valid() const { return server->is_valid(); }

int WebServer::Start(const std::string& host, int port) {
    if (!Valid() || !MayBind(host)) return -1;
    const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    WidenListenQueue(bound);
    worker = std::thread([this] { server->listen_after_bind(); });
    // A Stop() that came before the loop started would be missed and the loop would run on.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

bool WebServer::StartUnix(const std::filesystem::path& path, const std::string& group) {
    if (!plain || !unixSocket.empty() || worker.joinable()) return false;
    const int listening = ListenOnUnixSocket(path, group);
    if (listening < 0) return false;
    if (!static_cast<AdoptingServer&>(*server).Adopt(listening)) {
        ::close(listening);
        ::unlink(path.c_str());
        return false;
    }
    unixSocket = path;
    worker = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool WebServer::Run(const std::string& host, int port) {
    if (!Valid() || !MayBind(host)) return false;
    return server->listen(host, port);
}

void WebServer::Stop() {
    server->stop();
    if (worker.joinable()) worker.join();
    if (!unixSocket.empty()) {
        ::unlink(unixSocket.c_str());
        unixSocket.clear();
    }
}

}  // namespace webservice
