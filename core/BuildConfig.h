#pragma once
// The build configuration: the values the game is built with (web service, store page, mail,
// advertisement units, cipher keys). They come from one file under config/ that CMake reads
// and checks; a release build names its own file. Reach them only through GetBuildConfig():
// no key, password or address is written anywhere else in the code, and none is ever logged.

#include <string_view>

struct AdUnitIds {
    std::string_view banner;
    std::string_view interstitial;
    std::string_view reward;
};

struct BuildConfig {
    std::string_view versionText;            // application version, "1.0.0"
    std::string_view webApiHost;             // scheme://host[:port] of the web service
    std::string_view appId;                  // store application identifier
    std::string_view storePageUrlTemplate;   // "#APP_ID#" is replaced by appId
    std::string_view supportMail;            // recipient of the inquiry mail
    std::string_view privacyPolicyUrl;
    AdUnitIds androidAdUnits;
    AdUnitIds iosAdUnits;
    AdUnitIds androidTestAdUnits;
    AdUnitIds iosTestAdUnits;
    std::string_view saveStorePassword;      // secret: 20 ASCII letters and digits
    std::string_view saveStoreSalt;          // secret: 20 ASCII letters and digits
    std::string_view aes128Key;              // secret: 16 ASCII letters and digits
    std::string_view aes128Iv;               // secret: 16 ASCII letters and digits
    std::string_view requestSignature;       // secret: 4 ASCII characters
    bool developmentBuild;                   // test advertisement units, development scenes
};

// The one configuration of this build, valid for the whole process.
const BuildConfig& GetBuildConfig();
