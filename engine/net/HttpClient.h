#pragma once
// HTTPS form posts that never block a frame. PostForm() starts a request and returns at once;
// Pump(), called once per frame on the main thread, moves every request in flight a step
// further without waiting and hands each finished one to its callback. Several requests may be
// in flight together; callbacks run in the order the answers complete.
//
// Every request has a connect bound and a total bound and a ceiling on the answer's size; a
// request that passes any of them ends as a transport failure, like no connection at all, so
// nothing waits for ever. TLS peers are verified by the normal rules (certificate chain and host
// name); an extra certificate authority can be trusted besides the system's, for a local service.
//
// Owned by whoever talks to a web service (the game's web API client). Main thread only.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    bool transportFailed = false;  // no connection, TLS refused, a bound passed: no answer at all
    long status = 0;               // the HTTP status of an answer
    std::string body;              // the answer's body, whatever the status
    std::string error;             // why the transport failed; never holds the request's fields
};

struct HttpClientSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    std::size_t maxBodyBytes = 1024 * 1024;  // a longer answer is cut off and fails the request
    std::filesystem::path extraCaFile;       // PEM file of one more authority to trust; empty for none
};

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a POST of the fields as an URL-encoded UTF-8 form; `done` runs from a later Pump().
    // A request the player waits on may give up sooner than the client's bounds: totalTimeout,
    // when above zero and below them, bounds this one request (its connection too).
    void PostForm(const std::string& url, const HttpFormFields& fields, Callback done,
                  std::chrono::milliseconds totalTimeout = std::chrono::milliseconds::zero());
    // Advances the requests in flight without waiting; finished ones call back.
    void Pump();
    std::size_t InFlight() const;

    const HttpClientSettings& Settings() const { return settings; }

    // The body of an URL-encoded form (exposed for tests).
    static std::string EncodeForm(const HttpFormFields& fields);

private:
    struct Request;
    struct Impl;
    HttpClientSettings settings;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
