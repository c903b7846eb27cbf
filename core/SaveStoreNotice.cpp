/*
 * Turns the state of the shared save store into at most one notice, which carries the file
 * concerned and later gives the text's key and puts the path into the text.
 */
#include "core/SaveStoreNotice.h"

#include "core/EncryptedPrefs.h"

std::optional<SaveStoreNotice> SaveStoreNotice::ForCurrentStore() {
    const engine::PrefsStore& store = EncryptedPrefs::Store();
    if (!store.CanSave()) return SaveStoreNotice(Kind::CANNOT_SAVE, store.RequestedFile());
    if (store.SetAsideFile()) return SaveStoreNotice(Kind::SET_ASIDE, *store.SetAsideFile());
    return std::nullopt;
}

std::optional<SaveStoreNotice> SaveStoreNotice::ForWriteFailure() {
    const engine::PrefsStore& store = EncryptedPrefs::Store();
    if (!store.WriteHasFailed()) return std::nullopt;
    return SaveStoreNotice(Kind::CANNOT_SAVE, store.RequestedFile());
}

std::string_view SaveStoreNotice::TextKey() const {
    switch (kind) {
        case Kind::CANNOT_SAVE: return "MSG_ERROR_SAVE_STORE_CANNOT_SAVE";
        case Kind::SET_ASIDE: return "MSG_NOTICE_SAVE_STORE_SET_ASIDE";
    }
    return {};
}

std::string SaveStoreNotice::Fill(std::string_view text) const {
    constexpr std::string_view MARK = "#STRING#";
    std::string filled(text);
    const std::string where = path.string();
    // The search goes on behind the inserted path, so a path that itself contains the mark is not
    // filled again and the loop ends.
    for (std::size_t at = filled.find(MARK); at != std::string::npos; at = filled.find(MARK, at + where.size())) {
        filled.replace(at, MARK.size(), where);
    }
    return filled;
}
