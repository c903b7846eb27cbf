/*
 * Creates a randomly named folder in the constructor and deletes it with its contents in the
 * destructor.
 */
#pragma once
// A fresh, empty folder for one test, removed again when the test ends.

#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempDir {
public:
    explicit TempDir(const std::string& tag = "test") {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("deadshift-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
