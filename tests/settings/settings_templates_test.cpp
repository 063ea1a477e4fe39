// A settings template that lacks a part its screen needs stops start-up with a
// message naming the file and the node, before anything is put in the tree.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/template.h"
#include "shell/session.h"
#include "tests/harness/headless.h"
#include "tests/shell/game_harness.h"

namespace {

namespace fs = std::filesystem;

// The node is looked for in the error message in every case. When the animations are dropped it
// names the missing animation, and no node is removed.
struct BrokenCase {
    const char* file;
    const char* node;     // removed from the template, wherever it is
    bool dropAnimations;  // instead: the animation player keeps no animation
};

// Searches depth first and removes the first node of that name with everything below it. It
// returns straight after the erase, which invalidates the iterator, and gives false when the name
// is nowhere in the tree.
bool removeNode(nlohmann::json& n, const std::string& name) {
    if (!n.contains("children")) return false;
    auto& kids = n["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it) {
        if ((*it).value("name", "") == name) {
            kids.erase(it);
            return true;
        }
        if (removeNode(*it, name)) return true;
    }
    return false;
}

class BrokenTemplate : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTemplate, StopsStartUpNamingFileAndNode) {
    const BrokenCase& c = GetParam();
    qt::Headless h;
    const fs::path screens = h.dataDir() / "screens";
    // The templates are copied into the test's own data directory, so the damage is done to the
    // copy and the real assets stay whole.
    fs::copy(fs::path(QUORRIN_ASSET_DIR) / "screens", screens);
    nlohmann::json j;
    {
        // The block closes the input file before the same path is opened for writing.
        std::ifstream in(screens / c.file);
        j = nlohmann::json::parse(in);
    }
    // The player itself stays in place with an empty set, so start-up has to look inside it for
    // the animation and not merely find the node.
    if (c.dropAnimations) {
        for (auto& kid : j["children"])
            if (kid.value("type", "") == "AnimationPlayer")
                kid["animations"] = nlohmann::json::object();
    } else {
        // Guards the test itself: if a template renamed the node, nothing would be broken and
        // start-up would rightly succeed.
        ASSERT_TRUE(removeNode(j, c.node)) << c.node;
    }
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before start-up reads it.
    std::ofstream(screens / c.file) << j.dump(2);

    // Compared with the count after the failure, to show that no half-built screen was left under
    // the root.
    const auto childrenBefore = h.root().children().size();
    const std::string what = qt::startUpError(h, h.dataDir() / "data", screens);
    EXPECT_NE(what.find(c.file), std::string::npos) << what;
    EXPECT_NE(what.find(c.node), std::string::npos) << what;
    EXPECT_EQ(h.root().children().size(), childrenBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenTemplate,
    ::testing::Values(BrokenCase{"settings.json", "ButtonDif2", false},
                      BrokenCase{"settings.json", "animLabel", false},
                      BrokenCase{"settings_layout.json", "ButtonLayMin2", false},
                      BrokenCase{"settings_faces.json", "AnimNote", false},
                      BrokenCase{"settings_backs.json", "ButtonCbFruits1", false},
                      BrokenCase{"settings_reset.json", "DoneCaption", false},
                      BrokenCase{"settings_reset.json", "unlockbutton", true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "settings.json" with
        // "ButtonDif2" becomes "settings_json_ButtonDif2". The cast is there because isalnum is
        // undefined for negative chars.
        std::string n = std::string(info.param.file) + "_" + info.param.node;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Settings, AMissingTemplateFileStopsStartUp) {
    qt::Headless h;
    const fs::path screens = h.dataDir() / "screens";
    fs::copy(fs::path(QUORRIN_ASSET_DIR) / "screens", screens);
    fs::remove(screens / "settings_backs.json");
    try {
        // The constructor itself must throw, so FAIL is reached only when start-up succeeds. An
        // exception of another type is not caught here and fails the test as well.
        quorrin::Session session(h.tree(), h.dataDir() / "data", screens);
        FAIL() << "start-up went on";
    } catch (const qe::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("settings_backs.json"), std::string::npos) << e.what();
    }
}

}  // namespace
