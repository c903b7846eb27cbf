/*
 * Turns a finished request into one line of text and appends it to a file or to the standard
 * output. Write builds the whole line before it takes the lock, which then covers just the write
 * and the flush, so lines from several threads never mix. Describe shortens, masks or replaces
 * fields on the way.
 */
#include "tools/web-service/AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>

namespace webservice {

namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of a second: 1500005 ms since the epoch gives 5, written as .005.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

AccessLog::AccessLog(const std::string& where) {
    if (where == "-") {
        file = stdout;
        return;
    }
    const int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd < 0 || !(file = ::fdopen(fd, "a"))) {
        // No FILE took the descriptor over, and the destructor does not run after a throw here.
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot open the access log " + where);
    }
    // Stays false for stdout, which the destructor must not close.
    ownsFile = true;
}

AccessLog::~AccessLog() {
    if (ownsFile) std::fclose(file);
}

std::string AccessLog::MaskedUserId(const std::string& userId) {
    if (userId.empty()) return "-";
    if (!AllDigits(userId)) return "?";
    // "12345709" gives "…709"; an ID of up to three digits has nothing to cut.
    return "\u2026" + userId.substr(userId.size() > 3 ? userId.size() - 3 : 0);
}

std::string AccessLog::Describe(const AccessEntry& entry) {
    // The answer codes ("1", "0", "-1" and the newer ones: "-2" another device's ID, "-3" slowed,
    // "-4" busy) are short numbers; a record is Base64, never a number.
    const std::string number = !entry.answer.empty() && entry.answer[0] == '-' ? entry.answer.substr(1) : entry.answer;
    // "-3" leaves "3", a code; a lone "-" leaves nothing, which AllDigits refuses, so it is
    // written as "record".
    const bool code = number.size() <= 2 && AllDigits(number);
    const std::string answer = code ? entry.answer : entry.answer.empty() ? "-" : "record";
    const std::string mode = AllDigits(entry.mode) && entry.mode.size() <= 2 ? entry.mode : "-";
    // The path is the client's text: anything unusual in it is written as '?'.
    std::string path = entry.path.substr(0, 64);
    for (char& c : path)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    char took[32];
    // Microseconds to milliseconds: 1840 becomes 1.84ms.
    std::snprintf(took, sizeof took, "%.2fms", static_cast<double>(entry.took.count()) / 1000.0);
    return entry.method.substr(0, 8) + " " + path + " mode=" + mode + " uid=" + MaskedUserId(entry.userId) +
           " status=" + std::to_string(entry.status) + " answer=" + answer + " bytes=" +
           std::to_string(entry.bodyBytes) + " " + took;
}

void AccessLog::Write(const AccessEntry& entry) {
    const std::string line = TimeStamp() + " " + Describe(entry) + "\n";
    std::lock_guard guard(lock);
    std::fwrite(line.data(), 1, line.size(), file);
    // Without this a line could wait in the stdio buffer.
    std::fflush(file);
}

}  // namespace webservice
