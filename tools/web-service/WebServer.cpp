/*
 * Takes form posts over TLS, decodes each into names and values and sends back as plain text
 * whatever the API object answers. The constructor registers the route, so it is in place before
 * Start() or Run() listens. Start() serves on a worker thread that Stop() joins, while Run()
 * blocks its caller. The API object is held by reference and must outlive the server.
 */
#include "tools/web-service/WebServer.h"

#include <httplib.h>

#include <chrono>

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

WebServer::WebServer(WebApi& api, const std::filesystem::path& certificate, const std::filesystem::path& privateKey)
    : api(api), server(std::make_unique<httplib::SSLServer>(certificate.c_str(), privateKey.c_str())) {
    server->set_payload_max_length(MAX_BODY_BYTES);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->set_tcp_nodelay(true);
    // The body is read here rather than by the library's own form parser, which refuses forms
    // over 8 KB: a backup text or a login report is often longer.
    server->Post(API_PATH, [this](const httplib::Request&, httplib::Response& response,
                                  const httplib::ContentReader& readContent) {
        std::string body;
        const bool whole = readContent([&body](const char* data, std::size_t length) {
            // Checked before appending, so the buffer never grows past the limit; returning false
            // ends the reading and leads to the 413 below.
            if (body.size() + length > MAX_BODY_BYTES) return false;
            body.append(data, length);
            return true;
        });
        if (!whole) {
            response.status = 413;
            response.set_content("-1", "text/plain; charset=utf-8");
            return;
        }
        response.set_content(this->api.Answer(ParseForm(body)), "text/plain; charset=utf-8");
    });
}

WebServer::~WebServer() { Stop(); }

bool WebServer::Valid() const { return server->is_valid(); }

int WebServer::Start(const std::string& host, int port) {
    if (!Valid()) return -1;
    const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    worker = std::thread([this] { server->listen_after_bind(); });
    // A Stop() that came before the loop started would be missed and the loop would run on.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

bool WebServer::Run(const std::string& host, int port) {
    if (!Valid()) return false;
    return server->listen(host, port);
}

void WebServer::Stop() {
    server->stop();
    // The check lets Stop() run again, as the destructor does after an explicit Stop(), or with no
    // worker started.
    if (worker.joinable()) worker.join();
}

}  // namespace webservice
