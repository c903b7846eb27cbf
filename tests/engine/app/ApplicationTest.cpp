// Application information: the identity the game hands over, the platform, the device
// texts, and URL opening that hands web and mail addresses to the system, refuses
// everything else, never claims a success it cannot know, and never logs a mail body.
#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using engine::Application;
using engine::UrlOpenResult;

namespace {

// Stands in for the system's URL handler, so no browser or mail program starts. The opener records
// each address it is given and answers with accept, which a test may turn to false to play a
// system that declines.
class UrlOpening : public ::testing::Test {
protected:
    std::vector<std::string> opened;
    bool accept = true;
    void SetUp() override {
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return accept;
        });
    }
    // The opener holds a pointer to this fixture and has to be removed before the fixture is
    // destroyed, or a later OpenUrl would call into a dead object.
    void TearDown() override { Application::SetUrlOpener({}); }
};

}  // namespace

TEST_F(UrlOpening, WebAndMailAddressesGoToTheSystemAndNothingElseDoes) {
    struct Case {
        const char* url;
        bool handed;
    };
    // The scheme decides, and its case does not matter: HTTP in capitals passes, while an address
    // with no scheme, an empty one or another one is refused.
    const Case cases[] = {
        {"https://deadshift.example/privacy", true},
        {"HTTP://deadshift.example", true},
        {"mailto:support@deadshift.example?subject=Deadshift", true},
        {"", false},
        {"deadshift.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"://nothing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(Application::OpenUrl(c.url), c.handed ? UrlOpenResult::HandedToSystem : UrlOpenResult::Refused);
        // A refused address must not even reach the opener; the list is cleared each round, so the
        // size counts this case alone.
        EXPECT_EQ(opened.size(), c.handed ? 1u : 0u);
    }
}

TEST_F(UrlOpening, LogSaysTheUrlWasHandedOverNotOpenedAndKeepsMailBodiesOut) {
    engine::LogCapture captured;
    // The marker sits at the end of the percent-encoded body, and the web address below carries
    // its own in the query. Neither may show in the log.
    Application::OpenUrl("mailto:support@deadshift.example?subject=Deadshift&body=UserID%20%3A%20SECRETID");
    Application::OpenUrl("https://deadshift.example/store?token=abc");
    const std::string log = captured.Text();
    EXPECT_NE(log.find("handed"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot be known"), std::string::npos) << log;
    EXPECT_EQ(log.find("opened successfully"), std::string::npos) << log;
    EXPECT_EQ(log.find("SECRETID"), std::string::npos) << log;
    EXPECT_EQ(log.find("token=abc"), std::string::npos) << log;
}

// The address is acceptable by its scheme, so this refusal can come only from the opener, and it
// gives the same result as a bad scheme.
TEST_F(UrlOpening, ARefusalIsReportedAsARefusal) {
    accept = false;
    engine::LogCapture captured;
    EXPECT_EQ(Application::OpenUrl("https://deadshift.example"), UrlOpenResult::Refused);
    EXPECT_TRUE(captured.Contains("refused")) << captured.Text();
}

TEST(ApplicationInfo, IdentityPlatformAndDeviceTexts) {
    Application::SetIdentity("1.2.3", true);
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_TRUE(Application::IsDevelopmentBuild());
    Application::SetIdentity("1.2.4", false);
    EXPECT_FALSE(Application::IsDevelopmentBuild());

    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Linux);  // the desktop build runs here
    EXPECT_EQ(Application::PlatformName(), "Linux");
    EXPECT_FALSE(Application::DeviceModel().empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with Linux and a space.
    EXPECT_EQ(Application::OperatingSystem().rfind("Linux ", 0), 0u) << Application::OperatingSystem();
}

TEST(ApplicationInfo, SystemLanguageIsThePreferredLanguageOrEnglish) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved;
    // The values are copied before the variables are cleared, since the pointers from getenv need
    // not stay valid. One that was not set is not recorded; LANG, the only one set below, is
    // cleared again before the rest are put back.
    for (const char* n : names)
        if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
    for (const char* n : names) unsetenv(n);
    EXPECT_EQ(Application::SystemLanguage(), "en");
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Application::SystemLanguage(), "ja");
    unsetenv("LANG");
    for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
}
