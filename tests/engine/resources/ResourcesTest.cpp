/*
 * Checks how resource names resolve to files below a root that can be swapped. Each test gets its
 * own temporary directory as the root, writes real files there and looks them up through static
 * calls, so the root is shared state that must be set before a lookup and reset afterwards.
 */
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The stream does not create missing directories, so they must exist first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(dir.Path()); }
    void TearDown() override { engine::Resources::SetRoot({}); }
    testing_support::TempDir dir{"resources"};
};

TEST_F(ResourcesTest, FindsFilesWithOrWithoutExtension) {
    WriteFile(dir / "Texts/Languages/en.txt", "CAPTION_YES\tYes\n");
    WriteFile(dir / "Texts/Vehicles/vehicle_p", "cipher");
    EXPECT_EQ(engine::Resources::LoadText("Texts/Languages/en"), "CAPTION_YES\tYes\n");
    EXPECT_EQ(engine::Resources::LoadText("Texts/Vehicles/vehicle_p"), "cipher");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsResolveToNothing) {
    // A real file one level above the root makes the "../outside" lookup meaningful: it must fail
    // although its target exists.
    WriteFile(dir.Path().parent_path() / "outside.txt", "secret");
    EXPECT_FALSE(engine::Resources::Find("Texts/none"));
    EXPECT_FALSE(engine::Resources::Find("../outside"));
    EXPECT_FALSE(engine::Resources::Find("/etc/passwd"));
    EXPECT_FALSE(engine::Resources::Find(""));
    std::filesystem::remove(dir.Path().parent_path() / "outside.txt");
}

}  // namespace
