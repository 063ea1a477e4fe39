/*
 * Plays keyframe animations on the nodes around a player and builds the players from templates. On
 * a tick the player turns its tick count into a time, samples the tracks at that time, writes the
 * values to their nodes, and then calls the parent's methods that fell due. Values go first so
 * that a called method finds the nodes as they stand at that moment. Templates are parsed into
 * typed keys, and a check put off until later compares the tracks with the nodes they name.
 */
#include "engine/scene/animation.h"

#include <algorithm>

#include "engine/platform/clock.h"
#include "engine/scene/button.h"
#include "engine/scene/controls.h"
#include "engine/scene/template.h"

namespace qe {

AnimationPlayer::AnimationPlayer(std::string name) : Node(std::move(name)) {}

const Animation* AnimationPlayer::get(const std::string& name) const {
    auto it = anims_.find(name);
    return it == anims_.end() ? nullptr : &it->second;
}

// Paths start at the player's parent, or at the player itself while it has none. An empty path and
// "." both mean that starting node.
Node* AnimationPlayer::target(const std::string& path) const {
    Node* base = parent() ? parent() : const_cast<AnimationPlayer*>(this);
    return path.empty() || path == "." ? base : base->find(path);
}

// An unknown name changes nothing, so a running animation goes on. A known one restarts from zero
// even if it is already playing. The first keys are applied at once instead of on the next tick,
// and calls at time 0 fire here because the windows of later ticks leave out their start.
void AnimationPlayer::play(const std::string& name) {
    if (!has(name)) return;
    current_ = name;
    pos_ = base_ = 0;
    ticks_ = 0;
    playing_ = true;
    setTickEnabled(true);
    apply(0);
    fireCalls(0, 0, true);
}

void AnimationPlayer::stop() {
    playing_ = false;
    setTickEnabled(false);
}

// Moves the base to the new time and drops the ticks counted so far, so that playing goes on from
// there. It neither starts the player nor fires calls: one placed exactly at t is passed over,
// since the next tick looks only after t.
void AnimationPlayer::seek(double t) {
    if (const Animation* a = get(current_)) {
        pos_ = base_ = std::clamp(t, 0.0, a->length);
        ticks_ = 0;
        apply(pos_);
    }
}

namespace {

float lerp(float a, float b, float k) {
    return a + (b - a) * k;
}

// Numbers, vectors and colours are blended by component. Flags, and two keys of different types,
// hold the earlier value until k reaches 1.
AnimValue mix(const AnimValue& a, const AnimValue& b, float k) {
    if (a.index() != b.index()) return k < 1 ? a : b;
    if (auto* f = std::get_if<float>(&a)) return lerp(*f, std::get<float>(b), k);
    if (auto* v = std::get_if<Vec2>(&a)) {
        Vec2 w = std::get<Vec2>(b);
        return Vec2{lerp(v->x, w.x, k), lerp(v->y, w.y, k)};
    }
    if (auto* c = std::get_if<Color>(&a)) {
        Color d = std::get<Color>(b);
        return Color{lerp(c->r, d.r, k), lerp(c->g, d.g, k), lerp(c->b, d.b, k),
                     lerp(c->a, d.a, k)};
    }
    return k < 1 ? a : b;
}

// Needs at least one key and keys sorted by time; apply() skips empty tracks and the template
// reader sorts. Before the first key and after the last, the end values hold. With keys 0 at 0.0 s
// and 10 at 0.5 s, time 0.25 gives f = 0.5 and the value 5, while a discrete track still gives 0.
// Two later keys at the same time make a jump, and at that time the second one counts.
AnimValue sample(const AnimTrack& t, double at) {
    const auto& k = t.keys;
    if (at <= k.front().first) return k.front().second;
    if (at >= k.back().first) return k.back().second;  // exactly the last key
    for (size_t i = 1; i < k.size(); ++i) {
        if (at < k[i].first) {
            if (t.discrete) return k[i - 1].second;
            double span = k[i].first - k[i - 1].first;
            float f = span > 0 ? static_cast<float>((at - k[i - 1].first) / span) : 1.f;
            return mix(k[i - 1].second, k[i].second, f);
        }
    }
    return k.back().second;
}

// False when the property is unknown, the value has the wrong type or the node is of the wrong
// class; nothing is changed then. The property names here must agree with those in check() and
// parseValue(), so a new property has to be added in all three.
bool setProperty(Node& n, const std::string& prop, const AnimValue& v) {
    if (prop == "modulate" && std::holds_alternative<Color>(v))
        return n.setModulate(std::get<Color>(v)), true;
    if (prop == "self_modulate" && std::holds_alternative<Color>(v))
        return n.setSelfModulate(std::get<Color>(v)), true;
    if (prop == "position" && std::holds_alternative<Vec2>(v))
        return n.setPosition(std::get<Vec2>(v)), true;
    if (prop == "scale" && std::holds_alternative<Vec2>(v))
        return n.setScale(std::get<Vec2>(v)), true;
    if (prop == "pivot" && std::holds_alternative<Vec2>(v))
        return n.setPivot(std::get<Vec2>(v)), true;
    if (prop == "visible" && std::holds_alternative<bool>(v))
        return n.setVisible(std::get<bool>(v)), true;
    if (prop == "disabled" && std::holds_alternative<bool>(v)) {
        auto* b = dynamic_cast<Button*>(&n);
        if (!b) return false;
        b->setDisabled(std::get<bool>(v));
        return true;
    }
    if (prop == "color" && std::holds_alternative<Color>(v)) {
        auto* r = dynamic_cast<ColorRect*>(&n);
        if (!r) return false;
        r->setColor(std::get<Color>(v));
        return true;
    }
    // The 7 is the length of "number:", so "number:fade" sets the number named "fade".
    if (prop.rfind("number:", 0) == 0 && std::holds_alternative<float>(v)) {
        n.setNumber(prop.substr(7), std::get<float>(v));
        return true;
    }
    return false;
}

}  // namespace

// Nodes are looked up by path on each call, so no pointer to one is kept between ticks. A track
// whose node is gone is skipped and the others still apply.
void AnimationPlayer::apply(double t) {
    const Animation* a = get(current_);
    if (!a) return;
    for (const auto& tr : a->tracks) {
        if (tr.keys.empty()) continue;
        if (Node* n = target(tr.path)) setProperty(*n, tr.property, sample(tr, t));
    }
}

// Fires the calls in the window after from and up to to, with from itself included on request.
// Neighbouring windows share a border without firing twice: a call at 0.5 s fires in the tick that
// ends at 0.5 and not in the one that starts there. Calls due in the same window run in the order
// they were listed, not by time.
void AnimationPlayer::fireCalls(double from, double to, bool includeFrom) {
    const Animation* a = get(current_);
    if (!a) return;
    std::vector<std::string> due;
    for (const auto& c : a->calls)
        if ((c.time > from || (includeFrom && c.time >= from)) && c.time <= to)
            due.push_back(c.method);
    // The names were copied out first because a called method may start another animation or
    // replace this one, which would upset a loop over its calls.
    for (const auto& m : due)
        if (parent()) parent()->callMethod(m);
}

void AnimationPlayer::onTick() {
    if (!playing_) return setTickEnabled(false);
    const Animation* a = get(current_);
    if (!a) return stop();
    double prev = pos_;
    pos_ = base_ + static_cast<double>(++ticks_) / kTicksPerSecond;
    // The small tolerance lets a length that falls on a whole tick end on that tick, even when the
    // division comes out a hair short of it.
    if (pos_ >= a->length - 1e-9) {
        if (a->loop) {
            // The calls left before the end fire first, then the position wraps and the calls from
            // the start up to the new position follow, which keeps them in playing order.
            fireCalls(prev, a->length, false);
            // The time past the end is carried into the next round, so loops do not drift. With a
            // length of 0.51 s, tick 31 stands at about 0.5167 and the new round begins at about
            // 0.0067.
            pos_ = base_ = pos_ - a->length;
            ticks_ = 0;
            apply(pos_);
            fireCalls(0, pos_, true);
            return;
        }
        // Pulled back to the exact end, so that the last values and calls are taken at the length
        // and not beyond it.
        pos_ = a->length;
        apply(pos_);
        fireCalls(prev, pos_, false);
        playing_ = false;
        setTickEnabled(false);
        // The player is already stopped when the notice goes out, so a handler may call play()
        // again. It gets a copy of the name because play() overwrites current_.
        std::string name = current_;
        finished.emit(name);
        return;
    }
    apply(pos_);
    fireCalls(prev, pos_, false);
}

// Reports the first problem found. It needs the finished tree, since paths are followed from the
// parent.
std::string AnimationPlayer::check() const {
    for (const auto& [name, a] : anims_)
        for (const auto& tr : a.tracks) {
            Node* n = target(tr.path);
            if (!n) return "animation '" + name + "' names a missing node '" + tr.path + "'";
            // A track without keys drives nothing, so its path must exist but its property is not
            // looked at.
            if (tr.keys.empty()) continue;
            // Try the property on a throwaway copy of the value: only types matter here.
            const AnimValue& v = tr.keys.front().second;
            // Stays false for a property that no branch knows, so unknown names are reported the
            // same way as wrong types.
            bool ok = false;
            if (tr.property == "modulate" || tr.property == "self_modulate")
                ok = std::holds_alternative<Color>(v);
            else if (tr.property == "position" || tr.property == "scale" || tr.property == "pivot")
                ok = std::holds_alternative<Vec2>(v);
            else if (tr.property == "visible")
                ok = std::holds_alternative<bool>(v);
            else if (tr.property == "disabled")
                ok = std::holds_alternative<bool>(v) && dynamic_cast<Button*>(n);
            else if (tr.property == "color")
                ok = std::holds_alternative<Color>(v) && dynamic_cast<ColorRect*>(n);
            else if (tr.property.rfind("number:", 0) == 0)
                ok = std::holds_alternative<float>(v);
            if (!ok)
                return "animation '" + name + "': property '" + tr.property + "' of '" + tr.path +
                       "' cannot take these keys";
        }
    return {};
}

// ---- templates ---------------------------------------------------------------------

namespace {

// The property name alone decides the type of the value, so the keys of one track share a type and
// check() need only look at the first. The code relies on p.fail() not returning: the last branch
// has no value to give back.
AnimValue parseValue(Props& p, const std::string& prop, const nlohmann::json& v) {
    if (prop == "visible" || prop == "disabled") {
        if (!v.is_boolean()) p.fail("keys of '" + prop + "' must be true or false");
        return v.get<bool>();
    }
    if (prop == "modulate" || prop == "self_modulate" || prop == "color") {
        Color c;
        if (!parseColor(v, c)) p.fail("keys of '" + prop + "' must be colours");
        return c;
    }
    if (prop == "position" || prop == "scale" || prop == "pivot") {
        Vec2 xy;
        if (!v.is_array() || v.size() != 2 || !toFloat(v[0], xy.x) || !toFloat(v[1], xy.y))
            p.fail("keys of '" + prop + "' must be [x, y]");
        return xy;
    }
    if (prop.rfind("number:", 0) == 0) {
        float f;
        if (!toFloat(v, f)) p.fail("keys of '" + prop + "' must be numbers");
        return f;
    }
    p.fail("animations cannot drive property '" + prop + "'");
}

}  // namespace

void registerAnimationTypes() {
    registerNodeType("AnimationPlayer", [](Props& p) {
        auto n = std::make_unique<AnimationPlayer>();
        if (p.has("animations")) {
            const auto& anims = p.raw("animations");
            if (!anims.is_object()) p.fail("'animations' must map names to animations");
            for (auto it = anims.begin(); it != anims.end(); ++it) {
                const auto& aj = it.value();
                if (!aj.is_object()) p.fail("animation '" + it.key() + "' must be an object");
                Animation a;
                // Unknown fields are refused, so that a misspelt one is reported instead of
                // quietly leaving the default in force.
                for (auto f = aj.begin(); f != aj.end(); ++f)
                    if (f.key() != "length" && f.key() != "loop" && f.key() != "tracks" &&
                        f.key() != "calls")
                        p.fail("animation '" + it.key() + "': unknown field '" + f.key() + "'");
                a.length = aj.value("length", 1.0);
                a.loop = aj.value("loop", false);
                for (const auto& tj : aj.value("tracks", nlohmann::json::array())) {
                    AnimTrack t;
                    // The fields must be known to exist before they are read with [], which a
                    // constant JSON object does not allow for a missing key.
                    if (!tj.is_object() || !tj.contains("property") || !tj.contains("keys") ||
                        !tj["property"].is_string() || !tj["keys"].is_array())
                        p.fail("animation '" + it.key() + "': a track needs 'property' and 'keys'");
                    for (auto f = tj.begin(); f != tj.end(); ++f)
                        if (f.key() != "path" && f.key() != "property" && f.key() != "keys" &&
                            f.key() != "discrete")
                            p.fail("animation '" + it.key() + "': unknown track field '" + f.key() +
                                   "'");
                    t.path = tj.value("path", ".");
                    t.property = tj["property"].get<std::string>();
                    // Flags have no values in between, so their tracks step unless the template
                    // says otherwise.
                    t.discrete =
                        tj.value("discrete", t.property == "visible" || t.property == "disabled");
                    for (const auto& k : tj["keys"]) {
                        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                            p.fail("animation '" + it.key() + "': a key is [time, value]");
                        t.keys.push_back({k[0].get<double>(), parseValue(p, t.property, k[1])});
                    }
                    // Sampling relies on this order. A stable sort keeps keys with equal times as
                    // written, which settles the value a jump goes to.
                    std::stable_sort(
                        t.keys.begin(), t.keys.end(),
                        [](const auto& x, const auto& y) { return x.first < y.first; });
                    a.tracks.push_back(std::move(t));
                }
                for (const auto& cj : aj.value("calls", nlohmann::json::array())) {
                    if (!cj.is_array() || cj.size() != 2 || !cj[0].is_number() ||
                        !cj[1].is_string())
                        p.fail("animation '" + it.key() + "': a call is [time, \"method\"]");
                    a.calls.push_back({cj[0].get<double>(), cj[1].get<std::string>()});
                }
                n->add(it.key(), std::move(a));
            }
        }
        AnimationPlayer* raw = n.get();
        std::string file = p.file(), path = p.nodePath();
        // Put off because the parent and the nodes named by the tracks may not exist while this
        // node is being built. The check holds a plain pointer, so the node must still be alive
        // when it runs.
        if (p.postChecks)
            p.postChecks->push_back([raw, file, path] {
                std::string err = raw->check();
                if (!err.empty()) throw TemplateError(file + ": node '" + path + "': " + err);
            });
        return n;
    });
}

}  // namespace qe
