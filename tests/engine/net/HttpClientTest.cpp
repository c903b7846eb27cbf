// The form posts on their own, against a one-shot HTTP server on loopback: what arrives, what
// comes back, and the ways a request ends as a transport failure.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Accepts one connection, reads the request up to its declared body length and answers
// `reply` (or closes without a word when `reply` is empty).
class OneShotServer {
public:
    // Port 0, left by the zeroed address, lets the system pick a free one, and getsockname reads
    // it back for Url. The worker starts last, once the listener is ready; a client connecting
    // before accept runs waits in the backlog.
    explicit OneShotServer(std::string reply) : reply(std::move(reply)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 1);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a worker still waiting in accept when no client ever came; without it the
    // join would hang. The descriptor is closed only after the join, when the worker no longer
    // uses it.
    ~OneShotServer() {
        shutdown(listener, SHUT_RDWR);
        worker.join();
        close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api"; }
    // Waits until the one connection has been served, so the text is read only after the thread
    // writing it has ended. An empty thread then takes the worker's place, because the destructor
    // joins again and joining a finished, already joined thread throws.
    std::string Request() {
        worker.join();
        worker = std::thread([] {});
        return request;
    }

private:
    void Serve() {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        for (;;) {
            const std::size_t headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::size_t at = request.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and stoul stops at the line's end. With
                // the blank line found at 100 and a length of 20, reading goes on until 124 bytes
                // are in.
                const std::size_t body = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
                if (request.size() >= headerEnd + 4 + body) break;
            }
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // MSG_NOSIGNAL turns a send to a client that has hung up into an error return; otherwise
        // SIGPIPE could end the whole test run.
        if (!reply.empty()) send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    std::string reply;
    std::string request;
    int listener = -1;
    int port = 0;
    std::thread worker;
};

std::string Answer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Pumps until the request called back, for at most a few seconds.
std::optional<engine::HttpResponse> Post(engine::HttpClient& client, const std::string& url,
                                         const engine::HttpFormFields& fields) {
    std::optional<engine::HttpResponse> answer;
    int calls = 0;
    client.PostForm(url, fields, [&](const engine::HttpResponse& r) {
        answer = r;
        ++calls;
    });
    EXPECT_FALSE(answer) << "the callback waits for a Pump";
    // Gives up after 5 s, beyond the 3 s total timeout set in the failure test, so a request that
    // times out can still report itself.
    for (auto until = std::chrono::steady_clock::now() + 5s; !answer && std::chrono::steady_clock::now() < until;) {
        client.Pump();
        std::this_thread::sleep_for(1ms);
    }
    // One more Pump after the answer, so that a callback delivered twice would show in the count.
    client.Pump();
    EXPECT_EQ(calls, answer ? 1 : 0);
    EXPECT_EQ(client.InFlight(), 0u);
    return answer;
}

TEST(HttpClientTest, PostsTheFormAndHandsBackStatusAndBody) {
    OneShotServer server(Answer(404, "no such user"));
    engine::HttpClient client;
    // The values hold a non-ASCII letter, spaces, '&' and '=', characters that would break the
    // form if sent as they are.
    const engine::HttpFormFields fields{{"name", "Zoë & co"}, {"id", "7=8"}};
    const auto answer = Post(client, server.Url(), fields);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->transportFailed) << answer->error;
    // An HTTP error status is still a complete answer: it comes back as a status and body, not as
    // a transport failure.
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(answer->body, "no such user");

    const std::string request = server.Request();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(request.rfind("POST /api ", 0), 0u) << request;
    EXPECT_NE(request.find("application/x-www-form-urlencoded"), std::string::npos) << request;
    const std::string form = engine::HttpClient::EncodeForm(fields);
    // The server stops reading once the declared body is in, so the form must be the request's
    // tail.
    EXPECT_EQ(request.substr(request.size() - form.size()), form);
    // The fields' own '&', '=' and spaces are escaped: one '&' between the fields, one '=' each.
    EXPECT_EQ(std::count(form.begin(), form.end(), '&'), 1) << form;
    EXPECT_EQ(std::count(form.begin(), form.end(), '='), 2) << form;
    EXPECT_EQ(form.find(' '), std::string::npos) << form;
}

TEST(HttpClientTest, NoAnswerAnOverlongAnswerAndARefusedConnectionAreTransportFailures) {
    engine::HttpClientSettings small;
    small.maxBodyBytes = 16;
    small.connectTimeout = 2000ms;
    small.totalTimeout = 3000ms;
    struct Case {
        const char* what;
        std::string reply;  // empty: the server closes without a word
    };
    // The 64-byte body is over the 16-byte ceiling set above, so even a well-formed 200 has to
    // fail.
    for (const Case& c : {Case{"closed without an answer", ""}, Case{"answer over the ceiling", Answer(200, std::string(64, 'x'))}}) {
        OneShotServer server(c.reply);
        engine::HttpClient client(small);
        const auto answer = Post(client, server.Url(), {{"k", "v"}});
        ASSERT_TRUE(answer) << c.what;
        EXPECT_TRUE(answer->transportFailed) << c.what;
        EXPECT_FALSE(answer->error.empty()) << c.what;
    }

    std::string refusedUrl;
    {
        // Lives just long enough to give a port that was free; once it is destroyed nobody listens
        // there, and connecting is refused.
        OneShotServer gone("");
        refusedUrl = gone.Url();
    }
    engine::HttpClient client(small);
    const auto answer = Post(client, refusedUrl, {{"secret", "hunter2"}});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->transportFailed);
    EXPECT_EQ(answer->error.find("hunter2"), std::string::npos) << "the error never holds the fields";
}

}  // namespace
