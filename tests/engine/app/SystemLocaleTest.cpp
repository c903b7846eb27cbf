/*
 * Checks how the list of preferred locales follows from the environment: each test starts with the
 * locale variables cleared, sets what it needs and asks for the list.
 */
#include "engine/app/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the locale variables the platform reads for the length of one test, then puts the
// process's own values back.
class LocaleEnvironment : public ::testing::Test {
protected:
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            const char* value = std::getenv(NAMES[i]);
            // Keeps an unset variable apart from one set to an empty text, so TearDown can bring
            // back either state. The text is copied because getenv's pointer need not survive
            // unsetenv.
            saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(NAMES[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            if (saved[i])
                setenv(NAMES[i], saved[i]->c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    std::optional<std::string> saved[4];
};

TEST_F(LocaleEnvironment, ReportsLanguageAndCountryOfTheUsersLocale) {
    setenv("LANG", "pt_BR.UTF-8", 1);
    const auto locales = engine::SystemLocale::PreferredLocales();
    // Has to stop the test here, as front on an empty list is undefined.
    ASSERT_FALSE(locales.empty());
    EXPECT_EQ(locales.front().Language, "pt");
    // From pt_BR.UTF-8 the part after the underscore is the country; the encoding is dropped.
    EXPECT_EQ(locales.front().Country, "BR");
}

TEST_F(LocaleEnvironment, NothingSetGivesAnEmptyList) {
    EXPECT_TRUE(engine::SystemLocale::PreferredLocales().empty());
}

}  // namespace
