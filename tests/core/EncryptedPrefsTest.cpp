/*
 * Saves typed values through EncryptedPrefs and checks both what comes back and what lies in the
 * store underneath. A value goes from its type to a text, and key and text are each encrypted
 * before they reach the raw store; loading takes the same way back and gives the caller's default
 * where a step fails. The static calls and the fixture's save work on the same store, so a test
 * can write with one side and read with the other. Reopening the save between writing and loading
 * stands for a restart of the game.
 */
#include "core/EncryptedPrefs.h"
#include "support/SaveWithAnotherPassword.h"
#include "support/ScopedSaveStore.h"
#include "support/TempDir.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Enc = EncryptedPrefs::Enc;

class EncryptedPrefsTest : public ::testing::Test {
protected:
    // Writes a value text directly, as if an older or damaged build had stored it.
    void PutRawText(std::string_view key, std::string_view valueText) {
        // Key and text must both go through Enc: the loaders look an entry up by its encrypted key
        // and decrypt its value. Only the step from typed value to text is skipped, so the
        // loaders' parsing can be given any text. A failed assertion leaves just this helper, and
        // the calling test runs on.
        ASSERT_TRUE(save.Raw().Set(Enc::EncryptString(key), Enc::EncryptString(valueText)));
    }
    testing_support::ScopedSaveStore save;
};

TEST_F(EncryptedPrefsTest, EveryTypeRoundTripsAcrossARestart) {
    // The zone has to be set before the date is made and stay until it is loaded, as a local time
    // is stored as its UTC instant. In July this zone is on summer time, two hours ahead, so
    // 18:30:05 is stored as 16:30:05 UTC.
    testing_support::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime when = DateTime::FromCalendar(2024, 7, 14, 18, 30, 5, 0, DateTimeKind::Local).value();
    ASSERT_TRUE(EncryptedPrefs::SaveString("PREFS_KEY_LAST_USE_VEHICLE_ID", "Vehicle_FamilyCar"));
    ASSERT_TRUE(EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 100));
    // The lowest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied. It also replaces the 100 saved just above.
    ASSERT_TRUE(EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", -2147483647 - 1));
    ASSERT_TRUE(EncryptedPrefs::SaveFloat("BEST", 12.345f));
    ASSERT_TRUE(EncryptedPrefs::SaveFloat("TINY", 1e-05f));
    ASSERT_TRUE(EncryptedPrefs::SaveBool("FLAG", true));
    ASSERT_TRUE(EncryptedPrefs::SaveDateTime("WHEN", when));
    ASSERT_TRUE(EncryptedPrefs::SaveString("PKEY_USER_ID", ""));
    save.Reopen();

    EXPECT_EQ(EncryptedPrefs::LoadString("PREFS_KEY_LAST_USE_VEHICLE_ID", "x"), "Vehicle_FamilyCar");
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_GOLD", 0), -2147483647 - 1);
    // Compared exactly, not nearly: the stored text must carry enough digits to give back the very
    // same float.
    EXPECT_EQ(EncryptedPrefs::LoadFloat("BEST", 0), 12.345f);
    EXPECT_EQ(EncryptedPrefs::LoadFloat("TINY", 0), 1e-05f);
    EXPECT_TRUE(EncryptedPrefs::LoadBool("FLAG", false));
    const DateTime back = EncryptedPrefs::LoadDateTime("WHEN", DateTime{});
    EXPECT_EQ(back.Ticks(), when.Ticks());
    // Checked apart from the ticks, which alone would not show that the time came back as a local
    // one.
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(EncryptedPrefs::LoadString("PKEY_USER_ID", "default"), "");  // an empty text is a value
    // Eight saves but seven entries, since the two gold saves share one key.
    EXPECT_EQ(save.Raw().Entries().size(), 7u);
}

TEST_F(EncryptedPrefsTest, StoredKeysAndValuesAreEncryptedAndStable) {
    ASSERT_TRUE(EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 100));
    ASSERT_TRUE(EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 250));
    ASSERT_TRUE(EncryptedPrefs::SaveString("EMPTY", ""));
    const auto entries = save.Raw().Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Looks at the raw pairs, so a key or a number stored in the clear would show here. Even the
    // empty text must leave a stored value that is not empty.
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(key.find("PREFS_KEY"), std::string::npos);
        EXPECT_EQ(key.find("EMPTY"), std::string::npos);
        EXPECT_NE(value, "250");
        EXPECT_FALSE(value.empty());
    }
    // Encrypting the same key twice must give the same text, or a load could not find what a save
    // wrote, and saving gold twice would leave two entries instead of one.
    const std::string storedKey = Enc::EncryptString("PREFS_KEY_PLAYER_GOLD");
    EXPECT_EQ(storedKey, Enc::EncryptString("PREFS_KEY_PLAYER_GOLD"));
    EXPECT_EQ(Enc::DecryptString(save.Raw().Get(storedKey)).Value(), "250");
    // Base64 writes every started group of three bytes as four characters, so a block of 16 bytes
    // takes six groups, 24 characters.
    EXPECT_EQ(save.Raw().Get(Enc::EncryptString("EMPTY")).size(), 24u);  // one padding block
}

TEST_F(EncryptedPrefsTest, ValueTextsFollowTheFixedCulture) {
    testing_support::ScopedTimeZone zone("JST-9");
    EXPECT_EQ(EncryptedPrefs::ToValueText(1234567), "1234567");
    // Seven significant digits, a capital E, and an exponent with its sign and two digits.
    EXPECT_EQ(EncryptedPrefs::ToValueText(1.234568e7f), "1.234568E+07");
    EXPECT_EQ(EncryptedPrefs::ToValueText(false), "False");
    const DateTime local = DateTime::FromCalendar(2024, 1, 1, 9, 0, 0, 0, DateTimeKind::Local).value();
    const std::string packed = EncryptedPrefs::ToValueText(local);
    EXPECT_EQ(packed.front(), '-');  // a local time is stored as a negative number
    // Nine o'clock in a zone nine hours ahead is midnight UTC, so the expected number is the ticks
    // of that midnight with bit 63 set. The bits are joined as unsigned and then cast, which turns
    // the top bit into the minus sign seen above.
    EXPECT_EQ(std::stoll(packed), static_cast<std::int64_t>(
                                      static_cast<std::uint64_t>(DateTime::FromCalendar(2024, 1, 1, 0, 0, 0)->Ticks()) |
                                      (1ULL << 63)));
}

TEST_F(EncryptedPrefsTest, MissingOrUnparsableEntriesGiveTheCallersDefault) {
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_GOLD", 100), 100);
    EXPECT_EQ(EncryptedPrefs::LoadString("NONE", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(EncryptedPrefs::LoadFloat("NONE", 999.0f), 999.0f);
    EXPECT_TRUE(EncryptedPrefs::LoadBool("NONE", true));
    // An odd default such as 42 ticks can only have come from the caller, not from a zero or a
    // current time.
    EXPECT_EQ(EncryptedPrefs::LoadDateTime("NONE", DateTime(42, DateTimeKind::Utc)).Ticks(), 42);

    // One text read both as an integer and as a bool. The loop passes -1 and false as defaults, so
    // these two values in a row mean that the text was refused.
    struct Case {
        const char* text;
        std::int32_t asInt;
        bool asBool;
    };
    // Group separators and outer spaces are accepted for integers, so "1,000" gives 1000 and " 7 "
    // gives 7, while "12.5" is refused rather than cut to 12. A bool ignores case and outer
    // spaces, but neither "yes" nor a number counts as true.
    const Case cases[] = {
        {"1,000", 1000, false}, {" 7 ", 7, false}, {"abc", -1, false}, {"true", -1, true},
        {"TRUE ", -1, true},    {"yes", -1, false}, {"12.5", -1, false},
    };
    for (const auto& c : cases) {
        PutRawText("K", c.text);
        EXPECT_EQ(EncryptedPrefs::LoadInt("K", -1), c.asInt) << c.text;
        EXPECT_EQ(EncryptedPrefs::LoadBool("K", false), c.asBool) << c.text;
    }
    PutRawText("F", "1,234.5");
    EXPECT_FLOAT_EQ(EncryptedPrefs::LoadFloat("F", 0), 1234.5f);
    PutRawText("F", "fast");
    EXPECT_FLOAT_EQ(EncryptedPrefs::LoadFloat("F", 3.0f), 3.0f);
    PutRawText("D", "not a date");
    EXPECT_EQ(EncryptedPrefs::LoadDateTime("D", DateTime(7, DateTimeKind::Utc)).Ticks(), 7);
    // This is 2^62 - 1, above 3155378975999999999, the last tick of the year 9999. It reads well
    // as a whole number, so it is its range that must send the load to the default.
    PutRawText("D", "4611686018427387903");  // UTC bits with ticks beyond year 9999
    EXPECT_EQ(EncryptedPrefs::LoadDateTime("D", DateTime(7, DateTimeKind::Utc)).Ticks(), 7);
}

TEST_F(EncryptedPrefsTest, EntryThatNoLongerDecryptsReadsAsMissing) {
    // The keys are encrypted as usual so that the loaders find the entries; only the values are
    // bad. This one already fails as Base64, while the next is valid Base64 for 16 bytes and has
    // to be refused after that step.
    ASSERT_TRUE(save.Raw().Set(Enc::EncryptString("GOLD"), "!!not-base64!!"));
    ASSERT_TRUE(save.Raw().Set(Enc::EncryptString("WHEN"), "AAAAAAAAAAAAAAAAAAAAAA=="));
    EXPECT_EQ(EncryptedPrefs::LoadInt("GOLD", 100), 100);
    EXPECT_EQ(EncryptedPrefs::LoadString("GOLD", "d"), "d");
    EXPECT_EQ(EncryptedPrefs::LoadDateTime("WHEN", DateTime(5, DateTimeKind::Local)).Ticks(), 5);
    // Valid Base64 again, but just three bytes, which is no whole cipher block.
    EXPECT_FALSE(Enc::DecryptString("AAAA"));
}

// A save written with another password opens as a sound file whose every entry reads as
// missing: it is set aside as a damaged one is, and a fresh save starts beside it. A save
// with some entries of its own is this game's, however few.
TEST_F(EncryptedPrefsTest, ASaveWrittenWithAnotherPasswordIsSetAsideNotPlayedOver) {
    testing_support::TempDir dir{"foreign"};
    const std::filesystem::path file = dir / "prefs.sqlite";
    testing_support::WriteSaveWithAnotherPassword(file, {{"PREFS_KEY_PLAYER_GOLD", "1300"}, {"BOOT_COUNT", "9"},
                                                         {"PREFS_KEY_LAST_USE_VEHICLE_ID", "Vehicle_Supercar"}});
    // Reads the whole file in binary mode, so that the comparison below is byte for byte on every
    // platform.
    const auto bytes = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(file);
    EXPECT_TRUE(EncryptedPrefs::HoldsOnlyUnreadableEntries(*engine::PrefsStore::OpenExisting(file).Value()));
    EXPECT_FALSE(EncryptedPrefs::HoldsOnlyUnreadableEntries(save.Raw())) << "an empty save is a fresh one";
    // Leaves the fixture's save with one entry that decrypts and, after the next line, one that
    // does not: the mixed case, which must not count as foreign.
    PutRawText("BOOT_COUNT", "3");
    ASSERT_TRUE(save.Raw().Set("not ours", "at all"));
    EXPECT_FALSE(EncryptedPrefs::HoldsOnlyUnreadableEntries(save.Raw())) << "one entry of ours is enough";

    testing::internal::CaptureStderr();
    // Held in an optional so that the choice can be ended and made again further down. While it
    // lives, EncryptedPrefs works on this file instead of the fixture's save.
    std::optional<EncryptedPrefs::StoreChoice> opened(std::in_place, file);
    const std::string log = testing::internal::GetCapturedStderr();
    const engine::PrefsStore& store = EncryptedPrefs::Store();
    ASSERT_TRUE(store.SetAsideFile()) << log;
    EXPECT_EQ(bytes(*store.SetAsideFile()), before) << "kept as it was";
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(store.CanSave());
    EXPECT_TRUE(EncryptedPrefs::SaveInt("BOOT_COUNT", 1));
    opened.reset();
    // The second opening of the same path, as after a restart. The file now holds a BOOT_COUNT
    // that decrypts, so it is kept. The store is asked for anew below because the earlier
    // reference belongs to the choice that has ended.
    opened.emplace(file);
    EXPECT_FALSE(EncryptedPrefs::Store().SetAsideFile()) << "the fresh save is ours";
    EXPECT_EQ(EncryptedPrefs::LoadInt("BOOT_COUNT", -1), 1);
}

TEST_F(EncryptedPrefsTest, BatchSavesCommitTogetherOrNotAtAll) {
    ASSERT_TRUE(EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 100));
    const auto restore = [](bool crash) {
        // The batch must be a named local that lives until Commit. When the exception leaves the
        // lambda first, the batch is destroyed uncommitted, and the deletion is undone along with
        // the two saves: gold is 100 again, not missing and not 5000.
        auto batch = EncryptedPrefs::BeginBatch();
        EncryptedPrefs::DeleteAll();
        EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 5000);
        EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_STAMINA", 20);
        if (crash) throw std::runtime_error("restore interrupted");
        ASSERT_TRUE(batch.Commit());
    };
    EXPECT_THROW(restore(true), std::runtime_error);
    // Reopening makes the loads below read what was really committed, not what the running store
    // still remembers.
    save.Reopen();
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_GOLD", 0), 100);
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_STAMINA", -1), -1);
    restore(false);
    save.Reopen();
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_GOLD", 0), 5000);
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_STAMINA", -1), 20);
}

TEST_F(EncryptedPrefsTest, DeleteKeyRemovesOnlyThatEntry) {
    EncryptedPrefs::SaveInt("A", 1);
    EncryptedPrefs::SaveInt("B", 2);
    ASSERT_TRUE(EncryptedPrefs::DeleteKey("A"));
    // B is read after a reopen too, so both the deletion and the entry it spared must have reached
    // the file.
    save.Reopen();
    EXPECT_EQ(EncryptedPrefs::LoadInt("A", -1), -1);
    EXPECT_EQ(EncryptedPrefs::LoadInt("B", -1), 2);
}

}  // namespace
