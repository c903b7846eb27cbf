// The web service as the game's requests reach it: the input is a posted form body, read by
// the service's own form parser and answered by its one endpoint on a store of the fuzz
// process's own. Promises: every body gets an answer, never a crash; the answer is a short
// code ("1", "0", "-1") or, for the three look-ups, a record the game can decrypt and read.

#include "fuzz/FuzzTarget.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/MarroUtil.h"
#include "online/WebAnswerRecords.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

namespace {

constexpr const char* SIGNATURE = "sg4x";
constexpr const char* PLAYER = "123456789012345";

struct Service {
    Service()
        : dir(std::filesystem::temp_directory_path() / ("deadshift-fuzz-web-" + std::to_string(::getpid()))),
          store((std::filesystem::create_directories(dir), dir / "web.sqlite")),
          api(store, SIGNATURE, [this] { return now; }) {
        // Something for the look-ups to find: a version record and presents for one player.
        store.SetVersion({100, 100});
        for (int i = 0; i < 3; ++i) store.AddPresent({"", PLAYER, "00200", 300, "Happy#BR#holidays", "よい#BR#休日を", 0});
    }
    ~Service() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    webservice::SqliteWebStore store;
    std::int64_t now = 1798761600;  // 2027-01-01T00:00:00Z
    webservice::WebApi api;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Service& service = *new Service;  // kept to the process's end, as the service is
    const webservice::FormFields form = webservice::ParseForm(fuzz::AsText(data, size));
    service.now += 61;  // a minute between requests, so hourly limits come and go
    const std::string answer = service.api.Answer(form);
    if (answer == "1" || answer == "0" || answer == "-1") return 0;
    const auto plain = MarroUtil::AES128_Decode(answer);
    fuzz::Expect(static_cast<bool>(plain), "a record answer decrypts with the game's key");
    const std::string& json = plain.Value();
    fuzz::Expect(ReadRestoreData(json).has_value() || ReadPresentItemData(json).has_value() ||
                     ReadAppVersionInfo(json).has_value(),
                 "a record answer is a record the game reads");
    return 0;
}
