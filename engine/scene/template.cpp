/*
 * Turns the JSON of a screen into a tree of nodes, and stops with a TemplateError at a property or
 * value it can't use. Text goes from readScreenFile() through the JSON parser to
 * Template::parse(), which sets variants apart; the instantiate functions then hand it to
 * buildNode(), which makes a node by its factory, applies the common properties and recurses into
 * the children. Props checks each value and notes its key, so leftovers count as mistakes.
 * Factories and the translator are shared by all templates and must be set before the build that
 * uses them.
 */
#include "engine/scene/template.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "engine/scene/controls.h"
#include "engine/scene/services.h"
#include "engine/scene/timer.h"

namespace qe {

using nlohmann::json;

// ---- Props ---------------------------------------------------------------------

Props::Props(const json& j, std::string file, std::string nodePath)
    : j_(j), file_(std::move(file)), path_(std::move(nodePath)) {}

void Props::fail(const std::string& what) const {
    throw TemplateError(file_ + ": node '" + path_ + "': " + what);
}

bool Props::has(const char* key) const {
    return j_.contains(key);
}

// Reading a key here is what makes it known to checkAllRead(); has() alone doesn't. An absent key
// makes at() throw, so callers ask has() first.
const json& Props::raw(const char* key) {
    read_.emplace_back(key);
    return j_.at(key);
}

// `out` is written only on success. Negating a `<=` also turns down a NaN, which a plain `>` would
// let through.
bool toFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Every number in a screen is drawn as a float; one beyond that range is a typo.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

namespace {

std::string figure(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string between(double least, double most) {
    return "from " + figure(least) + " to " + figure(most);
}

}  // namespace

double Props::num(const char* key, double def) {
    return num(key, def, -kLargest, kLargest);
}

double Props::num(const char* key, double def, double least, double most) {
    if (!has(key)) return def;
    const json& v = raw(key);
    if (!v.is_number()) fail(std::string("'") + key + "' must be a number");
    float f;
    if (!toFloat(v, f)) fail(std::string("'") + key + "' is out of range");
    const double d = v.get<double>();
    if (!(d >= least && d <= most))
        fail(std::string("'") + key + "' is out of range: it must be " + between(least, most));
    return d;
}

int Props::integer(const char* key, int def, int least, int most) {
    const int v = integer(key, def);
    if (has(key) && (v < least || v > most))
        fail(std::string("'") + key + "' is out of range: it must be " + between(least, most));
    return v;
}

int Props::integer(const char* key, int def) {
    if (!has(key)) return def;
    const json& v = raw(key);
    if (!v.is_number_integer()) fail(std::string("'") + key + "' must be a whole number");
    // The parser stores a whole number from 0 up as unsigned and a negative one as signed, so each
    // kind is compared in its own type before narrowing. 3000000000 is above 2147483647 and fails
    // here, where get<int>() would have changed its value. A figure written 2.0 is a
    // floating-point number and was already refused as not whole.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                          : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) fail(std::string("'") + key + "' is out of range");
    return v.get<int>();
}

bool Props::boolean(const char* key, bool def) {
    if (!has(key)) return def;
    const json& v = raw(key);
    if (!v.is_boolean()) fail(std::string("'") + key + "' must be true or false");
    return v.get<bool>();
}

std::string Props::str(const char* key, const std::string& def) {
    if (!has(key)) return def;
    const json& v = raw(key);
    if (!v.is_string()) fail(std::string("'") + key + "' must be a text");
    return v.get<std::string>();
}

bool parseColor(const json& v, Color& out) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!toFloat(v[i], c[i])) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Each pair of digits gives one part: "#ff8000" has (7 - 1) / 2 = 3 pairs, 255, 128 and 0,
        // and alpha keeps its 255.
        unsigned int parts[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            std::string byte = s.substr(1 + i * 2, 2);
            // stoul() alone would take a sign or a space, as in "+f", and on a pair such as "zz"
            // would throw an exception of its own, which buildNode() doesn't catch.
            if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            parts[i] = static_cast<unsigned>(std::stoul(byte, nullptr, 16));
        }
        out = Color::rgba8(static_cast<int>(parts[0]), static_cast<int>(parts[1]),
                           static_cast<int>(parts[2]), static_cast<int>(parts[3]));
        return true;
    }
    return false;
}

Color Props::color(const char* key, Color def) {
    if (!has(key)) return def;
    Color c;
    if (!parseColor(raw(key), c))
        fail(std::string("'") + key + "' must be a colour: [r, g, b(, a)] or \"#rrggbb(aa)\"");
    return c;
}

std::vector<float> Props::floats(const char* key, size_t count) {
    return floats(key, count, -float(kLargest), float(kLargest));
}

// Has no default: the key must be there, so callers ask has() first. The limits are compared with
// the value after narrowing to float, the form in which it is returned.
std::vector<float> Props::floats(const char* key, size_t count, float least, float most) {
    const json& v = raw(key);
    if (!v.is_array() || v.size() != count)
        fail(std::string("'") + key + "' must be a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const auto& e : v) {
        float f;
        if (!e.is_number()) fail(std::string("'") + key + "' must hold numbers only");
        if (!toFloat(e, f)) fail(std::string("'") + key + "' holds a number out of range");
        if (!(f >= least && f <= most))
            fail(std::string("'") + key + "' holds a number out of range: each must be " +
                 between(least, most));
        out.push_back(f);
    }
    return out;
}

Vec2 Props::vec2(const char* key, Vec2 def) {
    return vec2(key, def, -float(kLargest), float(kLargest));
}

Vec2 Props::vec2(const char* key, Vec2 def, float least, float most) {
    if (!has(key)) return def;
    auto f = floats(key, 2, least, most);
    return {f[0], f[1]};
}

// Right only once everything that may read a property has run: the factory, applyCommon() and the
// step that takes 'children'. A key nobody read, such as a misspelt "font_sise", is reported as
// unknown.
void Props::checkAllRead() const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            fail("unknown property '" + it.key() + "'");
    }
}

// ---- node types -------------------------------------------------------------------

namespace {

// Larger than any screen's text could be: a letter a canvas high.
constexpr int kLargestFont = 800;

std::map<std::string, NodeFactory>& registry();

TextTranslator& translator() {
    static TextTranslator t;
    return t;
}

// The translation is made while the node is built, so a translator set later has no effect on
// texts already read. An empty text isn't passed to it.
std::string shownText(Props& p) {
    std::string text = p.str("text");
    return translator() && !text.empty() ? translator()(text) : text;
}

// A nine-slice's margins (left, top, right, bottom): whole pixels of its
// pictures, the two of each side within them.
std::array<int, 4> readPatch(Props& p, std::initializer_list<const ImagePtr*> pictures) {
    // Margins that just meet are allowed: in a picture 20 pixels wide, left 12 and right 8 pass,
    // while 12 and 9 make 21 and fail.
    const auto m = p.floats("patch", 4, 0, kFarthest);
    for (float v : m)
        if (v != std::floor(v)) p.fail("'patch' must hold whole numbers of pixels");
    for (const ImagePtr* picture : pictures) {
        if (!*picture) continue;
        const Image& img = **picture;
        if (m[0] + m[2] > float(img.width()) || m[1] + m[3] > float(img.height()))
            p.fail("'patch' reaches past its picture " + img.path() + " (" +
                   std::to_string(img.width()) + " x " + std::to_string(img.height()) + ")");
    }
    return {int(m[0]), int(m[1]), int(m[2]), int(m[3])};
}

Align parseAlign(Props& p, const char* key, Align def) {
    if (!p.has(key)) return def;
    std::string a = p.str(key);
    if (a == "left" || a == "top" || a == "begin") return Align::Begin;
    if (a == "center" || a == "centre") return Align::Center;
    if (a == "right" || a == "bottom" || a == "end") return Align::End;
    p.fail(std::string("'") + key + "' must be left/top, center or right/bottom");
}

// Works on the style it is given, in place: each default is the present value, so a key that isn't
// there leaves that part of the style as the node was made with.
void readTextStyle(Props& p, TextStyle& st) {
    if (p.has("font")) {
        st.face = p.str("font");
        if (!FontCache::knownFace(st.face)) p.fail("unknown font '" + st.face + "'");
    }
    st.size = p.integer("font_size", st.size, 1, kLargestFont);
    st.color = p.color("font_color", st.color);
    st.hAlign = parseAlign(p, "align", st.hAlign);
    st.vAlign = parseAlign(p, "valign", st.vAlign);
    st.wrap = p.boolean("wrap", st.wrap);
    st.shadow = p.boolean("shadow", st.shadow);
    st.shadowColor = p.color("shadow_color", st.shadowColor);
    st.backing = p.color("text_backing", st.backing);
}

Stretch parseStretch(Props& p, Stretch def) {
    if (!p.has("stretch")) return def;
    std::string s = p.str("stretch");
    if (s == "keep") return Stretch::KeepAspectCentered;
    if (s == "scale") return Stretch::Scale;
    if (s == "nine") return Stretch::NinePatch;
    p.fail("'stretch' must be keep, scale or nine");
}

ImagePtr loadImage(Props& p, const char* key) {
    if (!p.has(key)) return nullptr;
    return services().images.load(p.str(key));
}

// A factory reads only the keys of its own type; those common to all nodes are left to
// applyCommon(). The map is passed in because registry() is still building its static when this
// runs, and calling registry() from here would enter that initialization again.
void registerBuiltins(std::map<std::string, NodeFactory>& r) {
    r["Node"] = [](Props&) { return std::make_unique<Node>(); };
    r["Rect"] = [](Props& p) {
        auto n = std::make_unique<ColorRect>();
        n->setColor(p.color("color", Color::white()));
        n->setRadius(static_cast<float>(p.num("radius", 0, 0, kFarthest)));
        return n;
    };
    r["Image"] = [](Props& p) {
        auto n = std::make_unique<ImageRect>();
        const ImagePtr image = loadImage(p, "image");
        n->setImage(image);
        n->setStretch(parseStretch(p, Stretch::KeepAspectCentered));
        if (p.has("blend")) {
            const std::string b = p.str("blend");
            if (b != "add" && b != "normal") p.fail("'blend' must be normal or add");
            n->setAdditive(b == "add");
        }
        if (p.has("patch")) {
            const auto m = readPatch(p, {&image});
            n->setPatch(m[0], m[1], m[2], m[3]);
        }
        return n;
    };
    r["Label"] = [](Props& p) {
        auto n = std::make_unique<Label>();
        n->setText(shownText(p));
        readTextStyle(p, n->style());
        return n;
    };
    r["Button"] = [](Props& p) {
        auto n = std::make_unique<ImageButton>();
        const ImagePtr normal = loadImage(p, "image");
        const ImagePtr hover = loadImage(p, "hover_image");
        const ImagePtr pressed = loadImage(p, "pressed_image");
        n->setNormalImage(normal);
        n->setHoverImage(hover);
        n->setPressedImage(pressed);
        n->setStretch(parseStretch(p, Stretch::KeepAspectCentered));
        if (p.has("patch")) {
            const auto m = readPatch(p, {&normal, &hover, &pressed});
            n->setPatch(m[0], m[1], m[2], m[3]);
        }
        n->setText(shownText(p));
        readTextStyle(p, n->textStyle());
        n->setDisabled(p.boolean("disabled", false));
        n->setFocusable(p.boolean("focusable", true));
        return n;
    };
    r["Grid"] = [](Props& p) {
        auto n = std::make_unique<GridContainer>();
        n->setColumns(p.integer("columns", 1, 1, 1000));
        n->setSeparation(p.vec2("separation", {4, 4}, -kFarthest, kFarthest));
        return n;
    };
    r["Timer"] = [](Props& p) {
        auto n = std::make_unique<Timer>();
        n->setWaitTime(p.num("wait", 1.0, 0.001, 24 * 3600));
        n->setOneShot(p.boolean("one_shot", false));
        if (p.boolean("autostart", false)) n->start();
        return n;
    };
}

std::map<std::string, NodeFactory>& registry() {
    static std::map<std::string, NodeFactory> r = [] {
        std::map<std::string, NodeFactory> m;
        registerBuiltins(m);
        return m;
    }();
    return r;
}

ProcessMode parseProcessMode(Props& p) {
    std::string m = p.str("process_mode");
    if (m == "inherit") return ProcessMode::Inherit;
    if (m == "pausable") return ProcessMode::Pausable;
    if (m == "when_paused") return ProcessMode::WhenPaused;
    if (m == "always") return ProcessMode::Always;
    if (m == "disabled") return ProcessMode::Disabled;
    p.fail("'process_mode' must be inherit, pausable, when_paused, always or disabled");
}

// Where a property is missing, the node keeps what it has: the default comes from the node itself,
// or the setter isn't called. This matters when a screen's class made the root and set values on
// it before the template is applied.
void applyCommon(Props& p, Node& n) {
    if (p.has("visible")) n.setVisible(p.boolean("visible", true));
    n.setModulate(p.color("modulate", n.modulate()));
    n.setSelfModulate(p.color("self_modulate", n.selfModulate()));
    // The placing calls run in a fixed order, full_rect, rect, anchors, margins, whatever their
    // order in the file; where two of them set the same thing, the later call has the last word.
    if (p.boolean("full_rect", false)) n.setFullRect();
    if (p.has("rect")) {
        auto r = p.floats("rect", 4, -kFarthest, kFarthest);
        if (r[2] < 0 || r[3] < 0) p.fail("'rect' must have a size of 0 or more");
        n.setRect({r[0], r[1], r[2], r[3]});
    }
    if (p.has("anchors")) {
        // Fractions of the parent's size: a few parents away at the most.
        auto a = p.floats("anchors", 4, -4, 4);
        n.setAnchors(a[0], a[1], a[2], a[3]);
    }
    if (p.has("margins")) {
        auto m = p.floats("margins", 4, -kFarthest, kFarthest);
        n.setMargins(m[0], m[1], m[2], m[3]);
    }
    n.setMinSize(p.vec2("min_size", n.minSize(), 0, kFarthest));
    n.setScale(p.vec2("scale", n.scale(), -64, 64));
    n.setPivot(p.vec2("pivot", n.pivot(), -kFarthest, kFarthest));
    if (p.has("mouse")) {
        std::string m = p.str("mouse");
        if (m == "stop")
            n.setMouseFilter(MouseFilter::Stop);
        else if (m == "ignore")
            n.setMouseFilter(MouseFilter::Ignore);
        else
            p.fail("'mouse' must be stop or ignore");
    }
    n.setModal(p.boolean("modal", n.modal()));
    if (p.has("process_mode")) n.setProcessMode(parseProcessMode(p));
}

void buildChildren(const json& j, Node& parent, const std::string& file, const std::string& path,
                   std::vector<std::function<void()>>& checks);

// With `into` null it makes the node and returns it; otherwise it fills in the caller's node and
// returns null. A node made here is held by `owned` until returned, so a failure frees it with the
// children it has so far. A caller's node keeps what was done to it before the failure.
std::unique_ptr<Node> buildNode(const json& j, const std::string& file,
                                const std::string& parentPath,
                                std::vector<std::function<void()>>& checks, Node* into) {
    // The name is worked out before any check, so that even a node that isn't an object can be
    // told by its path, as in "Menu/Panel/?".
    std::string name = j.is_object() && j.contains("name") && j["name"].is_string()
                           ? j["name"].get<std::string>()
                           : std::string("?");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (!j.is_object())
        throw TemplateError(file + ": node '" + path + "': a node must be an object");
    Props p(j, file, path);
    // A factory can add checks here that need the finished tree; the instantiate functions run
    // them after the last node is in place.
    p.postChecks = &checks;
    std::string type = p.str("type", "Node");
    if (!j.contains("name")) p.fail("every node needs a 'name'");
    p.str("name");
    if (name.empty() || name.find('/') != std::string::npos)
        p.fail("a name must be non-empty, without '/'");
    std::unique_ptr<Node> owned;
    // Whatever trips over a value of the wrong kind still names the node; the
    // innermost node catches first, so a child's mistake names the child.
    try {
        Node* n = into;
        if (!n) {
            auto it = registry().find(type);
            if (it == registry().end()) p.fail("unknown type '" + type + "'");
            owned = it->second(p);
            n = owned.get();
        }
        n->setName(name);
        applyCommon(p, *n);
        if (p.has("children")) {
            const json& ch = p.raw("children");
            if (!ch.is_array()) p.fail("'children' must be a list");
            buildChildren(ch, *n, file, path, checks);
        }
    } catch (const json::exception& e) {
        p.fail(std::string("a value has the wrong type (") + e.what() + ")");
    }
    p.checkAllRead();
    return owned;
}

void buildChildren(const json& ch, Node& parent, const std::string& file, const std::string& path,
                   std::vector<std::function<void()>>& checks) {
    for (const auto& c : ch) parent.addChild(buildNode(c, file, path, checks, nullptr));
}

// The node at `path` ("A/B", by names, below the root) of a template's JSON.
json* nodeAt(json& root, const std::string& path) {
    // For "A/B" the first round cuts out "A" and sets `from` to 2; the second finds no slash,
    // takes "B" and sets `from` to 4, past the size of 3, which ends the loop. An empty path is
    // not the root: it looks for a child with an empty name. Of several children with one name the
    // last is taken.
    json* at = &root;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        json* next = nullptr;
        if (at->is_object() && at->contains("children") && (*at)["children"].is_array())
            for (json& c : (*at)["children"])
                if (c.is_object() && c.contains("name") && c["name"] == name) next = &c;
        if (!next) return nullptr;
        at = next;
        from = to + 1;
    }
    return at;
}

}  // namespace

void setTextTranslator(TextTranslator translate) {
    translator() = std::move(translate);
}

// Replaces a factory of the same name, a built-in one included. parse() doesn't look at types, so
// a template may be read before its types are registered, but not built.
void registerNodeType(const std::string& type, NodeFactory f) {
    registry()[type] = std::move(f);
}

// Makes no nodes: it checks the root's name and the shape and paths of the variants. Types and
// values are looked at when the template is built.
std::shared_ptr<Template> Template::parse(json j, std::string sourceName) {
    auto t = std::make_shared<Template>();
    t->j_ = std::move(j);
    t->source_ = std::move(sourceName);
    if (!t->j_.is_object() || !t->j_.contains("name") || !t->j_["name"].is_string())
        throw TemplateError(t->source_ + ": node '?': the root must be an object with a 'name'");
    t->name_ = t->j_["name"].get<std::string>();
    if (t->j_.contains("variants")) {
        // Taken out of the tree's JSON, or checkAllRead() would report 'variants' as an unknown
        // property of the root.
        t->variants_ = t->j_["variants"];
        t->j_.erase("variants");
        if (!t->variants_.is_object())
            throw TemplateError(t->source_ + ": node '" + t->name_ +
                                "': 'variants' must map names to changes");
        // Every change must name a node that is there.
        for (const auto& [variant, changes] : t->variants_.items()) {
            if (!changes.is_object())
                throw TemplateError(t->source_ + ": node '" + t->name_ + "': variant '" + variant +
                                    "' must map node paths to properties");
            json copy = t->j_;
            for (const auto& [path, props] : changes.items())
                if (!props.is_object() || !nodeAt(copy, path))
                    throw TemplateError(t->source_ + ": node '" + t->name_ + "/" + path +
                                        "': variant '" + variant +
                                        "' changes a node that is not there, or not by properties");
        }
    }
    return t;
}

std::shared_ptr<Template> Template::fromJson(json j, std::string sourceName) {
    auto t = parse(std::move(j), std::move(sourceName));
    // Build it once now, so that every mistake shows at start-up.
    t->instantiate();
    return t;
}

std::shared_ptr<Template> Template::load(const std::filesystem::path& file) {
    auto t = read(file);
    t->instantiate();
    return t;
}

namespace {

// A screen file's text; empty, with why, for anything but a regular file of a
// size a screen can have. Opened without waiting: a pipe in a screen's place
// would otherwise hold start-up until something wrote to it.
std::optional<std::string> readScreenFile(const std::filesystem::path& file, std::string& why) {
    constexpr off_t kLargestScreen = 8 << 20;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat st {};
    // Asked of the open file and not of its path, so what is checked is what is read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (st.st_size > kLargestScreen) {
        why = "larger than any screen";
    } else {
        text.emplace();
        char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                text.reset();
            }
            // The size is checked again because a file can grow while it is read. The text ends at
            // most one buffer over the limit, at 8388608 + 16384 = 8404992 bytes.
            if (n <= 0 || (text && text->size() > std::size_t(kLargestScreen))) break;
            text->append(buf, std::size_t(n));
        }
    }
    ::close(fd);
    return text;
}

}  // namespace

std::shared_ptr<Template> Template::read(const std::filesystem::path& file) {
    std::string why;
    const auto text = readScreenFile(file, why);
    if (!text) throw TemplateError(file.string() + ": cannot be read (" + why + ")");
    json j;
    try {
        // The last two arguments make the parser throw on a mistake and skip comments, so a screen
        // file may hold C-style comments.
        j = json::parse(*text, nullptr, true, true);
    } catch (const json::exception& e) {
        // Not only syntax: a number beyond a double's range is out_of_range.
        throw TemplateError(file.string() + ": not valid JSON (" + e.what() + ")");
    }
    return parse(std::move(j), file.string());
}

// The checks wait until the whole tree stands, since one may concern nodes built after its own. If
// one throws, `n` frees the tree.
std::unique_ptr<Node> Template::instantiate() const {
    std::vector<std::function<void()>> checks;
    auto n = buildNode(j_, source_, "", checks, nullptr);
    for (auto& c : checks) c();
    return n;
}

void Template::instantiateChildren(Node& parent, const Instance& how) const {
    // A copy, so that the variant, names and offset of one call leave no trace in the next.
    json j = j_;
    // A variant's value replaces the whole value under its key; a list isn't merged. Paths use the
    // names as written, with any '#', since numbers are put in later. The variant is looked for
    // first because [] on constant JSON must not be given a missing key.
    if (!how.variant.empty()) {
        if (!variants_.contains(how.variant))
            throw TemplateError(source_ + ": node '" + name_ + "': no variant '" + how.variant +
                                "'");
        for (const auto& [path, props] : variants_[how.variant].items())
            for (const auto& [key, value] : props.items()) (*nodeAt(j, path))[key] = value;
    }
    if (!j.contains("children")) return;
    std::vector<std::function<void()>> checks;
    for (json child : j["children"]) {
        const std::string name =
            child.is_object() && child.contains("name") && child["name"].is_string()
                ? child["name"].get<std::string>()
                : std::string();
        if (how.only && !how.only(name)) continue;
        // Every '#' in the child's name becomes the number: "Slot#" with "12" gives "Slot12". `at`
        // moves past what was put in, so a '#' within the number isn't replaced again without end.
        // Names further down keep theirs.
        std::string own = name;
        for (std::size_t at = own.find('#'); at != std::string::npos; at = own.find('#', at))
            own.replace(at, 1, how.number), at += how.number.size();
        child["name"] = own;
        // Moves the child by the offset: [10, 20, 30, 40] with (100, 0) becomes [110, 20, 30, 40].
        // A child without a rect isn't moved, and a malformed rect is left for applyCommon() to
        // report.
        if (child.contains("rect") && child["rect"].is_array() && child["rect"].size() == 4 &&
            child["rect"][0].is_number() && child["rect"][1].is_number()) {
            child["rect"][0] = child["rect"][0].get<double>() + how.offset.x;
            child["rect"][1] = child["rect"][1].get<double>() + how.offset.y;
        }
        parent.addChild(buildNode(child, source_, name_, checks, nullptr));
    }
    for (auto& c : checks) c();
}

// Only the properties common to all nodes may stand on the root: no factory runs for it, so one of
// a certain type, such as a Label's 'text', would be left unread and reported as unknown.
// buildNode() returns null here, as the root is the caller's.
void Template::instantiateInto(Node& root) const {
    std::vector<std::function<void()>> checks;
    json copy = j_;
    copy.erase("type");  // the caller made the root
    buildNode(copy, source_, "", checks, &root);
    for (auto& c : checks) c();
}

namespace {

// Gathers the 'image' values only, a node before its children and repeats included; 'hover_image',
// 'pressed_image' and pictures that a variant would put in are not among them.
std::vector<std::string> picturesIn(const json& root) {
    std::vector<std::string> out;
    std::function<void(const json&)> walk = [&](const json& n) {
        if (!n.is_object()) return;
        if (auto it = n.find("image"); it != n.end() && it->is_string())
            out.push_back(it->get<std::string>());
        if (auto kids = n.find("children"); kids != n.end() && kids->is_array())
            for (const json& k : *kids) walk(k);
    };
    walk(root);
    return out;
}

}  // namespace

std::vector<std::string> Template::pictures() const {
    return picturesIn(j_);
}

// Gives an empty list for a file that can't be read or parsed: this parser call returns a
// discarded value instead of throwing. The nodes themselves aren't checked, and none is built.
std::vector<std::string> picturesNamedIn(const std::filesystem::path& file) {
    std::string why;
    const auto text = readScreenFile(file, why);
    if (!text) return {};
    json j = json::parse(*text, nullptr, false, true);
    if (j.is_discarded()) return {};
    return picturesIn(j);
}

}  // namespace qe
