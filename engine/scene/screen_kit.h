#pragma once
// The screen kit: every screen is built from its template the same way. The
// template alone says how the screen pauses and whether it is modal; the
// screen's class reaches its parts through a typed look-up that names the
// template's file and node when a part is missing; and every template of a
// folder is built once at start-up, through its screen's class, so that a
// mistake in either stops start-up: the screens needed first before anything
// is put in the tree, the others one by one while the program starts.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/animation.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace qe {

// The parts a template built under a screen, looked up by path.
class Parts {
public:
    Parts(const Node& screen, const Template& from) : screen_(screen), from_(from) {}

    // The part at `path`; a TemplateError naming the file and node when it is
    // missing or of another type.
    template <class T>
    T& get(std::string_view path) const {
        if (T* n = screen_.find<T>(path)) return *n;
        fail(path, "is missing or of the wrong type");
    }
    // An animation player that must hold `animation`, which the screen plays.
    AnimationPlayer& player(std::string_view path, const std::string& animation) const;

    const Template& from() const { return from_; }

private:
    [[noreturn]] void fail(std::string_view path, const std::string& what) const;

    const Node& screen_;
    const Template& from_;
};

// Builds the template's content into `screen` (a node made by the screen's
// class): the root's properties, process mode and modality among them, are
// applied to it and the children added. It is a screen (Node::isScreen): as
// it enters the tree, it prefetches the pictures it fades in.
Parts buildScreen(Node& screen, const Template& from);

// The screen templates of one folder, as start-up reads them.
class ScreenTemplates {
public:
    explicit ScreenTemplates(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Reads `file` of the folder; TemplateError when it cannot be read or is
    // not a template. `build`, when given, builds its screen the way the game
    // opens it; check() calls it once.
    TemplatePtr read(const std::string& file, std::function<void(const Template&)> build = nullptr);
    // Builds a template read here once more, another way (a screen it makes
    // in several forms), as a check of its own: each check stays small.
    void alsoBuild(const TemplatePtr& t, std::function<void(const Template&)> build);

    // Builds every template read and not checked yet, once and off the tree:
    // through its screen's class where one was given, plainly otherwise.
    // Throws the first TemplateError, naming the file and node.
    void check();
    // The same for one template read here (a screen needed before the others),
    // every way it is built.
    void check(const TemplatePtr& t);
    // Checks the next template not checked yet; false when none was left.
    bool checkNext();

private:
    struct Entry {
        TemplatePtr tmpl;
        std::function<void(const Template&)> build;
        bool checked = false;
    };
    static void build(Entry& e);
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
};

}  // namespace qe
