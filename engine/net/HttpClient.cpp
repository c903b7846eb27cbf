/*
 * Runs form posts through one libcurl multi handle, so several transfers share a thread without
 * blocking it. PostForm builds an easy handle with its bounds and adds it to the multi handle and
 * to the in-flight list. Pump lets libcurl do whatever work is ready, then matches each finished
 * handle to its list entry, fills in the response and calls back. The list owns the requests, and
 * libcurl holds raw pointers into them until they are removed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <list>
#include <mutex>

namespace engine {

namespace {

// libcurl's process-wide set-up, done once before the first handle.
void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Percent-encodes each byte outside the unreserved set. A space becomes %20, not a plus sign, and
// UTF-8 text is escaped byte by byte, so C3 A9 becomes %C3%A9.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    static const char* HEX = "0123456789ABCDEF";
    // Unsigned matters here: a negative char would make c >> 4 a negative index into HEX.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace

// Must stay at one address while in flight, because libcurl keeps pointers to the object and to
// errorText. Holding it by unique_ptr lets ownership move without moving the object.
struct HttpClient::Request {
    CURL* easy = nullptr;
    Callback done;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* request = static_cast<Request*>(self);
        const std::size_t bytes = size * count;
        // Checked before appending, so the body never grows past the limit. A body of exactly
        // maxBodyBytes is still accepted.
        if (request->response.body.size() + bytes > request->maxBodyBytes) {
            request->bodyTooLong = true;
            return 0;  // makes libcurl end the transfer with a write error
        }
        request->response.body.append(data, bytes);
        return bytes;
    }
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::list<std::unique_ptr<Request>> inFlight;
};

HttpClient::HttpClient(HttpClientSettings s) : settings(std::move(s)), impl(std::make_unique<Impl>()) {
    EnsureCurlReady();
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last. Requests still in flight are dropped without their callbacks being run.
    for (auto& request : impl->inFlight) curl_multi_remove_handle(impl->multi, request->easy);
    impl->inFlight.clear();
    curl_multi_cleanup(impl->multi);
}

std::string HttpClient::EncodeForm(const HttpFormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

void HttpClient::PostForm(const std::string& url, const HttpFormFields& fields, Callback done,
                          std::chrono::milliseconds totalTimeout) {
    // A caller can only shorten the client's bound. With the default settings, 5 s gives a total
    // of 5 s and lowers the connect bound from 10 s to 5 s, while 60 s leaves the total at 30 s.
    const std::chrono::milliseconds total =
        totalTimeout > std::chrono::milliseconds::zero() ? std::min(totalTimeout, settings.totalTimeout) : settings.totalTimeout;
    const std::chrono::milliseconds connect = std::min(settings.connectTimeout, total);
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    request->maxBodyBytes = settings.maxBodyBytes;
    request->easy = curl_easy_init();
    CURL* easy = request->easy;
    const std::string body = EncodeForm(fields);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The size has to be set before COPYPOSTFIELDS, which uses it to know how many bytes to copy.
    // The copy is needed because body is gone when this method returns, long before the transfer
    // ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.extraCaFile.empty()) {
        // CAINFO alone would replace the system's authorities; the system folder keeps them trusted.
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.extraCaFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    if (curl_multi_add_handle(impl->multi, easy) != CURLM_OK) {
        request->response.transportFailed = true;
        request->response.error = "the request could not be started";
        // On this path the callback runs before PostForm returns, and the request never enters the
        // in-flight list.
        if (request->done) request->done(request->response);
        return;
    }
    impl->inFlight.push_back(std::move(request));
}

void HttpClient::Pump() {
    if (impl->inFlight.empty()) return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied out now because the message is no longer valid once its handle is removed from
        // the multi handle.
        const CURLcode result = message->data.result;
        auto it = impl->inFlight.begin();
        while (it != impl->inFlight.end() && (*it)->easy != easy) ++it;
        if (it == impl->inFlight.end()) continue;
        // Taken off the list before the callback runs, so InFlight() no longer counts it and the
        // callback may start another request. The local pointer keeps the response alive until the
        // callback returns.
        std::unique_ptr<Request> request = std::move(*it);
        impl->inFlight.erase(it);
        curl_multi_remove_handle(impl->multi, easy);
        HttpResponse& response = request->response;
        if (result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            response.transportFailed = true;
            // A partly received body is discarded, so a failed request never looks like a short
            // answer.
            response.body.clear();
            response.error = request->bodyTooLong ? "the answer was longer than allowed"
                                                  : (request->errorText[0] ? request->errorText
                                                                            : curl_easy_strerror(result));
        }
        if (request->done) request->done(response);
    }
}

std::size_t HttpClient::InFlight() const { return impl->inFlight.size(); }

}  // namespace engine
