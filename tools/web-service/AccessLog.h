#pragma once
// The service's access log: one line a request, written as the answer goes out.
//   2027-01-02T05:01:02.123Z POST /api/krato/api.php mode=4 uid=…709 status=200 answer=1 bytes=2210 1.84ms
// It names the operation, never what was sent: user IDs show their last three digits only, and
// no restore ID, password, signature, backup text or record is ever written. Safe to call from
// every request thread at once.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace webservice {

struct AccessEntry {
    std::string method;
    std::string path;
    std::string mode;    // as sent, when it is a number
    std::string userId;  // as sent; masked on the way out
    int status = 0;
    std::string answer;  // the answer text; only the codes 1, 0 and -1 are written as they are
    std::size_t bodyBytes = 0;
    std::chrono::microseconds took{0};
};

class AccessLog {
public:
    // "-" writes to the standard output; anything else is a file, appended to (made 0640).
    // Throws std::runtime_error when the file cannot be opened.
    explicit AccessLog(const std::string& where);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(const AccessEntry& entry);

    // The line written for an entry, without its time stamp and line end (for tests).
    static std::string Describe(const AccessEntry& entry);
    // "…709": the last three digits of a user ID, or "-" for none; anything but digits is "?".
    static std::string MaskedUserId(const std::string& userId);

private:
    std::mutex lock;
    std::FILE* file = nullptr;
    bool ownsFile = false;
};

}  // namespace webservice
