#pragma once
// Screen templates: scene content kept as JSON files under assets/screens.
// A template is read and checked once at start-up, and every opening builds
// a fresh subtree from it. A malformed template stops start-up with a message
// that names the file and the node.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace qe {

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The properties of one node in a template. Each key that is read is marked;
// a key nobody read is an error, so typos never pass silently.
class Props {
public:
    Props(const nlohmann::json& j, std::string file, std::string nodePath);

    bool has(const char* key) const;
    // Any number a screen gives is at most kLargest either way; the bounded
    // forms also hold it to what that property can be.
    static constexpr double kLargest = 1e6;
    double num(const char* key, double def);
    double num(const char* key, double def, double least, double most);
    int integer(const char* key, int def);
    int integer(const char* key, int def, int least, int most);
    bool boolean(const char* key, bool def);
    std::string str(const char* key, const std::string& def = {});
    Color color(const char* key, Color def);
    Vec2 vec2(const char* key, Vec2 def);
    Vec2 vec2(const char* key, Vec2 def, float least, float most);
    std::vector<float> floats(const char* key, size_t count);  // exactly `count`
    std::vector<float> floats(const char* key, size_t count, float least, float most);
    const nlohmann::json& raw(const char* key);  // marks it read

    [[noreturn]] void fail(const std::string& what) const;
    const std::string& file() const { return file_; }
    const std::string& nodePath() const { return path_; }
    void checkAllRead() const;

    // Checks to run once the whole subtree exists (paths named by animations).
    std::vector<std::function<void()>>* postChecks = nullptr;

private:
    const nlohmann::json& j_;
    std::string file_, path_;
    std::vector<std::string> read_;
};

using NodeFactory = std::function<std::unique_ptr<Node>(Props&)>;

// How far from the canvas's corner a screen may place anything, and how large
// it may make it: a few canvases. Sums the drawing makes of such numbers stay
// well inside an int.
inline constexpr float kFarthest = 16384;

// Node types a template can name. The engine's own are there from the start.
void registerNodeType(const std::string& type, NodeFactory f);
// Puts the texts of labels and buttons into the player's language as a
// template is instanced, so that templates stay plain data; the texts stay
// as written until the program installs one (empty removes it).
using TextTranslator = std::function<std::string(const std::string&)>;
void setTextTranslator(TextTranslator translate);
bool parseColor(const nlohmann::json& v, Color& out);
// A number that a float holds; false for anything else.
bool toFloat(const nlohmann::json& v, float& out);

// One copy of a template's content put under a node that holds copies of
// it side by side (the slots of a page, say): see Template::instantiateChildren.
struct Instance {
    Vec2 offset;          // added to the "rect" of each of the root's children
    std::string number;   // put for '#' in their names, so that every copy's are its own
    std::string variant;  // one of the template's "variants", or none
    // Which of the root's children to build, by their names in the template;
    // all of them when empty.
    std::function<bool(const std::string& name)> only;
};

class Template {
public:
    // Reads and checks a template file (builds it once); throws TemplateError.
    static std::shared_ptr<Template> load(const std::filesystem::path& file);
    static std::shared_ptr<Template> fromJson(nlohmann::json j, std::string sourceName);
    // Reads a template file without building it: for a caller that builds it
    // once itself to check it (see ScreenTemplates). Throws TemplateError when
    // the file cannot be read, is not JSON or has no named root.
    static std::shared_ptr<Template> read(const std::filesystem::path& file);

    // A new subtree; the root's type comes from the template.
    std::unique_ptr<Node> instantiate() const;
    // Builds the template's content into a node made by the caller (a screen
    // class): the root's properties are applied to it and the children added.
    void instantiateInto(Node& root) const;
    // Builds the root's children (not the root) as the last children of
    // `parent`, as `how` says. A template's "variants" (by name, each a map
    // from a node's path in the template to the properties it replaces) are
    // checked when the template is read.
    void instantiateChildren(Node& parent, const Instance& how) const;
    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    // The pictures its Image nodes show, variants left out.
    std::vector<std::string> pictures() const;

private:
    static std::shared_ptr<Template> parse(nlohmann::json j, std::string sourceName);

    nlohmann::json j_;
    nlohmann::json variants_ = nlohmann::json::object();
    std::string name_, source_;
};

using TemplatePtr = std::shared_ptr<const Template>;

// The pictures a template file's Image nodes show, read without building it
// (to decode them ahead); none when the file cannot be read.
std::vector<std::string> picturesNamedIn(const std::filesystem::path& file);

}  // namespace qe
