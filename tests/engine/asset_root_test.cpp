// Where the program finds its assets: beside itself in a build tree, in
// ../share/quorrin when installed or unpacked anywhere, else in the data folder
// it was installed to; the first place holding the screen templates wins.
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
    EXPECT_EQ(qe::findAssetRoot(root / c.program, root / "installed"), root / c.expected);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Services, AssetRoot,
    ::testing::Values(
        AssetRootCase{
            "BuildTree", "build", {"build/assets", "share/quorrin", "installed"}, "build/assets"},
        AssetRootCase{
            "Installed", "usr/bin", {"usr/share/quorrin", "installed"}, "usr/share/quorrin"},
        AssetRootCase{"CompiledIn", "opt/bin", {"installed"}, "installed"},
        AssetRootCase{"Nowhere", "opt/bin", {}, "opt/bin/assets"},
        AssetRootCase{"FolderWithoutTemplates", "usr/bin", {"installed"}, "installed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
