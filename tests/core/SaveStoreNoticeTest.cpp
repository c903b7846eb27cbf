// What the player is told at start about the save store: nothing when all is well, that
// progress cannot be saved, or where a damaged save was kept.

#include <gtest/gtest.h>

#include <optional>
#include <fstream>

#include "core/EncryptedPrefs.h"
#include "core/SaveStoreNotice.h"
#include "support/TempDir.h"

namespace {

class SaveStoreNoticeTest : public ::testing::Test {
protected:
    void Use(const std::filesystem::path& file) {
        testing::internal::CaptureStderr();
        save.reset();
        save.emplace(file);
        testing::internal::GetCapturedStderr();
    }
    testing_support::TempDir dir{"notice"};
    std::optional<EncryptedPrefs::StoreChoice> save;
};

TEST_F(SaveStoreNoticeTest, SoundSaveNeedsNoWord) {
    Use(dir / "prefs.sqlite");
    EXPECT_FALSE(SaveStoreNotice::ForCurrentStore());
}

TEST_F(SaveStoreNoticeTest, DamagedSaveNamesTheKeptCopy) {
    std::ofstream(dir / "prefs.sqlite", std::ios::binary) << std::string(4096, 'Z');
    Use(dir / "prefs.sqlite");
    const auto notice = SaveStoreNotice::ForCurrentStore();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->NoticeKind(), SaveStoreNotice::Kind::SET_ASIDE);
    EXPECT_EQ(notice->TextKey(), "MSG_NOTICE_SAVE_STORE_SET_ASIDE");
    EXPECT_TRUE(std::filesystem::exists(notice->Path()));
    EXPECT_NE(notice->Path(), dir / "prefs.sqlite");
    EXPECT_EQ(notice->Fill("kept as #STRING#."), "kept as " + notice->Path().string() + ".");
}

TEST_F(SaveStoreNoticeTest, SaveThatCannotBeWrittenSaysProgressIsNotKept) {
    std::ofstream(dir / "a-file") << "x";
    Use(dir / "a-file/prefs.sqlite");  // cannot be made: the game keeps this run in memory
    const auto notice = SaveStoreNotice::ForCurrentStore();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->NoticeKind(), SaveStoreNotice::Kind::CANNOT_SAVE);
    EXPECT_EQ(notice->TextKey(), "MSG_ERROR_SAVE_STORE_CANNOT_SAVE");
    EXPECT_EQ(notice->Path(), dir / "a-file/prefs.sqlite");
}

}  // namespace
