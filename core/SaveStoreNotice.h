#pragma once
// What the player must be told about the save store once, at start: that progress cannot be
// saved (the save file may only be read, or could not be opened at all and the game keeps
// this run in memory), or that a damaged save file was set aside and a fresh save started;
// and, once, in play: that a save failed (the disk filled up), with the first notice's text.
// The boot asks ForCurrentStore() after the store is chosen and shows Fill() of the text of
// TextKey() in a message box (until the message boxes exist, the game binary prints it as a
// warning line). Plain value; nothing here is stored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveStoreNotice {
public:
    enum class Kind {
        CANNOT_SAVE,  // nothing of this run will be kept; Path() is the save file
        SET_ASIDE,    // a damaged save was kept aside and a fresh one started; Path() is the kept copy
    };

    // The notice for the store EncryptedPrefs uses (opening it if nothing has yet), or nothing
    // when all is well. A store that cannot save outweighs one that was set aside.
    static std::optional<SaveStoreNotice> ForCurrentStore();
    // The CANNOT_SAVE notice once a save of this run has failed, or nothing.
    static std::optional<SaveStoreNotice> ForWriteFailure();

    Kind NoticeKind() const { return kind; }
    const std::filesystem::path& Path() const { return path; }
    // The language table's key of the text to show; the text holds "#STRING#" for Path().
    std::string_view TextKey() const;
    // The text of TextKey() in the display language, with Path() put in for "#STRING#".
    std::string Fill(std::string_view text) const;

private:
    SaveStoreNotice(Kind kind, std::filesystem::path path) : kind(kind), path(std::move(path)) {}

    Kind kind;
    std::filesystem::path path;
};
