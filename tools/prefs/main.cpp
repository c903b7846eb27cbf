// deadshift-prefs: reads and edits a Deadshift save file by plain keys and values, for testers
// inspecting a player's save. Keys and values are decrypted and encrypted with this build's
// configuration, so the tool only reads saves of builds made with the same configuration.
//
//   deadshift-prefs [--file PATH] list
//   deadshift-prefs [--file PATH] get KEY
//   deadshift-prefs [--file PATH] set KEY VALUE     (VALUE in the stored text form: 1000, 12.5, True)
//   deadshift-prefs [--file PATH] delete KEY
//
// Without --file the save in the platform's per-user folder is used. The file must exist and
// be sound: the tool never creates, repairs or renames a save. Exit codes: 0 success, 1 no
// such entry, 2 usage error, 3 missing or damaged save file, 4 write failure.

#include "core/EncryptedPrefs.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_NO_ENTRY = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_BAD_FILE = 3;
constexpr int EXIT_WRITE_FAILED = 4;

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "deadshift-prefs: %s\n", problem);
    std::fprintf(stderr,
                 "usage: deadshift-prefs [--file PATH] list\n"
                 "       deadshift-prefs [--file PATH] get KEY\n"
                 "       deadshift-prefs [--file PATH] set KEY VALUE\n"
                 "       deadshift-prefs [--file PATH] delete KEY\n");
    return EXIT_USAGE;
}

bool HasEntry(const std::string& key) {
    return EncryptedPrefs::Store().Has(EncryptedPrefs::Enc::EncryptString(key));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path file;
    if (!args.empty() && args[0] == "--file") {
        // An empty path is a mistake (an unset variable in a script), never the player's own save.
        if (args.size() < 2 || args[1].empty()) return Usage("--file needs the path of a save file");
        file = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") return Usage(args.empty() ? "no command" : nullptr);
    const std::string& command = args[0];
    const std::size_t expected = command == "list" ? 1 : command == "get" || command == "delete" ? 2 : command == "set" ? 3 : 0;
    if (expected == 0) return Usage(("unknown command '" + command + "'").c_str());
    if (args.size() != expected) return Usage(("wrong number of arguments for '" + command + "'").c_str());

    if (file.empty()) file = engine::PrefsStore::DefaultPath();
    auto opened = engine::PrefsStore::OpenExisting(file);
    if (!opened) {
        std::fprintf(stderr, "deadshift-prefs: %s\n", opened.Error().c_str());
        return EXIT_BAD_FILE;
    }
    const EncryptedPrefs::StoreChoice choice(std::shared_ptr<engine::PrefsStore>(std::move(opened).Value()));

    if (command == "list") {
        int unreadable = 0;
        std::vector<std::pair<std::string, std::string>> plain;
        for (const auto& [storedKey, storedValue] : EncryptedPrefs::Store().Entries()) {
            auto key = EncryptedPrefs::Enc::DecryptString(storedKey);
            auto value = EncryptedPrefs::Enc::DecryptString(storedValue);
            if (!key || !value) {
                ++unreadable;
                continue;
            }
            plain.emplace_back(std::move(key).Value(), std::move(value).Value());
        }
        // Stored order follows the cipher text; testers want the plain keys in order.
        std::sort(plain.begin(), plain.end());
        for (const auto& [key, value] : plain) std::printf("%s\t%s\n", key.c_str(), value.c_str());
        if (unreadable > 0)
            std::fprintf(stderr, "deadshift-prefs: %d entries do not decrypt with this build's configuration\n",
                         unreadable);
        return 0;
    }
    const std::string& key = args[1];
    if (command == "get") {
        if (!HasEntry(key)) {
            std::fprintf(stderr, "deadshift-prefs: no entry '%s'\n", key.c_str());
            return EXIT_NO_ENTRY;
        }
        std::printf("%s\n", EncryptedPrefs::LoadString(key, "").c_str());
        return 0;
    }
    if (command == "set") {
        if (!EncryptedPrefs::SaveString(key, args[2])) {
            std::fprintf(stderr, "deadshift-prefs: could not write '%s'\n", key.c_str());
            return EXIT_WRITE_FAILED;
        }
        return 0;
    }
    // delete
    if (!HasEntry(key)) {
        std::fprintf(stderr, "deadshift-prefs: no entry '%s'\n", key.c_str());
        return EXIT_NO_ENTRY;
    }
    if (!EncryptedPrefs::DeleteKey(key)) {
        std::fprintf(stderr, "deadshift-prefs: could not delete '%s'\n", key.c_str());
        return EXIT_WRITE_FAILED;
    }
    return 0;
}
