#pragma once
// A value or the reason there is none. Operations that can fail on outside data (a cipher
// text that does not decrypt, a save file that cannot be opened) return one of these instead
// of a half-made value, so a caller cannot mistake garbage for a result.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

template <typename T>
class [[nodiscard]] Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool IsOk() const { return value.has_value(); }
    explicit operator bool() const { return IsOk(); }

    // The value; asking a failed result for it is a programming error and throws.
    const T& Value() const& {
        if (!value) throw std::logic_error("Result has no value: " + error);
        return *value;
    }
    T&& Value() && {
        if (!value) throw std::logic_error("Result has no value: " + error);
        return std::move(*value);
    }
    T ValueOr(T fallback) const { return value ? *value : std::move(fallback); }
    // Empty for a successful result.
    const std::string& Error() const { return error; }

private:
    Result(std::optional<T> v, std::string e) : value(std::move(v)), error(std::move(e)) {}
    std::optional<T> value;
    std::string error;
};

// Success or the reason of a failure, for operations without a value.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status({}); }
    static Status Fail(std::string error) { return Status(error.empty() ? "failed" : std::move(error)); }
    bool IsOk() const { return error.empty(); }
    explicit operator bool() const { return IsOk(); }
    const std::string& Error() const { return error; }

private:
    explicit Status(std::string e) : error(std::move(e)) {}
    std::string error;
};

}  // namespace engine
