// Where the program finds its assets: beside itself in a build tree, in its
// data folder as installed relative to it (../share/games/quorrin from games/)
// when installed or unpacked anywhere, else in the data folder it was installed
// to; the first place holding the screen templates wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/services.h"

namespace {

namespace fs = std::filesystem;

struct AssetRootCase {
    const char* name;
    const char* program;               // the program's folder, under the test's root
    std::vector<const char*> present;  // folders holding "screens", under the root
    const char* expected;              // under the root
};
void PrintTo(const AssetRootCase& c, std::ostream* os) {
    *os << c.name;
}

class AssetRoot : public ::testing::TestWithParam<AssetRootCase> {};

TEST_P(AssetRoot, IsTheFirstPlaceThatHoldsTheTemplates) {
    const AssetRootCase& c = GetParam();
    const fs::path root = fs::temp_directory_path() / ("quorrin-asset-root-" + std::string(c.name));
    fs::remove_all(root);
    fs::create_directories(root / c.program);
    for (const char* dir : c.present) fs::create_directories(root / dir / "screens");
    fs::create_directories(root / c.program / "assets");  // a leftover without templates
    EXPECT_EQ(qe::findAssetRoot(root / c.program, "../share/games/quorrin", root / "installed"),
              root / c.expected);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Services, AssetRoot,
    ::testing::Values(AssetRootCase{"BuildTree",
                                    "build",
                                    {"build/assets", "share/games/quorrin", "installed"},
                                    "build/assets"},
                      AssetRootCase{"Installed",
                                    "usr/games",
                                    {"usr/share/games/quorrin", "installed"},
                                    "usr/share/games/quorrin"},
                      AssetRootCase{"CompiledIn", "opt/games", {"installed"}, "installed"},
                      AssetRootCase{"Nowhere", "opt/games", {}, "opt/games/assets"},
                      AssetRootCase{
                          "FolderWithoutTemplates", "usr/games", {"installed"}, "installed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
