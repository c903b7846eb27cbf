#pragma once
// Sets the process's local time zone (the TZ variable, POSIX form such as "JST-9" or
// "CET-1CEST,M3.5.0,M10.5.0/3") for the life of the object and restores the previous one, so
// that tests of local date-times do not depend on the machine they run on.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous) ::setenv("TZ", previous->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace testing_support
