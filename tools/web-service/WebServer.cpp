#include "tools/web-service/WebServer.h"

#include <httplib.h>

namespace webservice {

WebServer::WebServer(WebApi& api, const std::filesystem::path& certificate, const std::filesystem::path& privateKey)
    : api(api), server(std::make_unique<httplib::SSLServer>(certificate.c_str(), privateKey.c_str())) {
    server->set_payload_max_length(MAX_BODY_BYTES);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->Post(API_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        FormFields form;
        // A field given twice counts once (the first); the game never sends one twice.
        for (const auto& [name, value] : request.params) form.emplace(name, value);
        response.set_content(this->api.Answer(form), "text/plain; charset=utf-8");
    });
}

WebServer::~WebServer() { Stop(); }

bool WebServer::Valid() const { return server->is_valid(); }

int WebServer::Start(const std::string& host, int port) {
    if (!Valid()) return -1;
    const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    worker = std::thread([this] { server->listen_after_bind(); });
    return bound;
}

bool WebServer::Run(const std::string& host, int port) {
    if (!Valid()) return false;
    return server->listen(host, port);
}

void WebServer::Stop() {
    server->stop();
    if (worker.joinable()) worker.join();
}

}  // namespace webservice
