// Templates are data: whatever a file holds, loading it either works or fails
// with a TemplateError. Here a full template is broken in thousands of seeded
// ways, one value at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "tests/harness/headless.h"

namespace {

using nlohmann::json;

// The unbroken template. It has to load as it stands, and each value in it is a place the test may
// break, so a property is only tried here if it is written in this text.
const char* kFull = R"({
  "name": "Screen", "full_rect": true, "modal": true, "process_mode": "always",
  "modulate": [1, 1, 1, 1], "mouse": "stop",
  "children": [
    {"type": "Rect", "name": "Back", "full_rect": true, "color": "#10201880", "radius": 4},
    {"type": "Label", "name": "Text", "rect": [0, 0, 100, 20], "text": "Hi", "font": "sans",
     "font_size": 20, "font_color": [1, 1, 1], "align": "center", "valign": "bottom",
     "wrap": true, "shadow": true, "shadow_color": "#000000"},
    {"type": "Grid", "name": "Grid", "anchors": [0, 0, 1, 1], "margins": [1, 2, -3, -4],
     "columns": 2, "separation": [3, 3], "children": [
        {"type": "Button", "name": "B", "text": "x", "disabled": false, "focusable": true,
         "stretch": "nine", "patch": [1, 2, 3, 4], "min_size": [10, 10], "scale": [1, 1],
         "pivot": [5, 5], "self_modulate": [1, 0.5, 0.5, 1], "visible": true}]},
    {"type": "Image", "name": "Pic", "stretch": "keep"},
    {"type": "Timer", "name": "T", "wait": 0.5, "one_shot": true, "autostart": false},
    {"type": "Audio", "name": "A", "volume_db": -6, "loop": false},
    {"type": "Particles", "name": "P", "rate": 10, "lifetime": 1, "velocity": [0, -1],
     "spread": 0.5, "speed_jitter": 0.1, "gravity": [0, 1], "box": [1, 1], "size_min": 1,
     "size_max": 2, "colors": ["#ffffff", [1, 0, 0, 1]], "additive": true, "spin": false,
     "emitting": false},
    {"type": "AnimationPlayer", "name": "Anim", "animations": {
       "show": {"length": 0.5, "loop": false,
                "tracks": [{"path": "Grid/B", "property": "modulate", "discrete": false,
                            "keys": [[0, [1, 1, 1, 0]], [0.5, [1, 1, 1, 1]]]},
                           {"path": "Back", "property": "color", "keys": [[0, "#ff0000"]]},
                           {"path": ".", "property": "number:n", "keys": [[0, 1]]}],
                "calls": [[0.5, "done"]]}}}
  ]})";

// Every value in the document, by JSON pointer.
void collect(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // A container is listed before what it holds, and the root goes in as the empty pointer. Whole
    // objects and arrays can therefore be replaced, not just the numbers and strings at the ends.
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) collect(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) collect(j[i], at / i, out);
}

// A small xorshift generator with a fixed seed, so a failing round comes back the same on the next
// run. The state must not be 0, since shifting and xoring 0 gives 0 for ever.
struct Rng {
    uint64_t s;
    uint64_t next() {
        // The commas run these from left to right, each step working on the result of the one
        // before.
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        return s;
    }
    // n must be above 0, because the remainder by zero is undefined.
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }
};

// Picks one of ten values, some of the wrong kind for nearly any property and some of the right
// kind but out of range or empty.
json oddValue(Rng& rng) {
    switch (rng.below(10)) {
        case 0:
            return nullptr;
        case 1:
            return true;
        case 2:
            return -1;
        case 3:
            // Fits a double but not a float, whose largest value is about 3.4e38.
            return 1e300;
        case 4:
            return "";
        case 5:
            return "#zz";
        case 6:
            return json::array();
        case 7:
            return json::array({1, "a", nullptr});
        case 8:
            return json::object();
        default:
            return json::object({{"x", 1}});
    }
}

TEST(TemplateFuzz, BrokenValuesGiveTemplateErrorsOnly) {
    qt::Headless h;
    const json base = json::parse(kFull);
    // If the base were refused, each later refusal would prove nothing, so the test stops here.
    ASSERT_NO_THROW(qe::Template::fromJson(base, "full.json"));
    std::vector<json::json_pointer> places;
    collect(base, json::json_pointer(), places);
    Rng rng{0x5EED5EEDu};
    int loaded = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        // Each round starts from a new copy, so one round never carries the damage of another.
        json j = base;
        const json::json_pointer& at = places[rng.below(places.size())];
        std::string change;
        // The root comes first because it has no parent to erase it from and no last key for
        // back() to return.
        if (at.empty()) {
            j = oddValue(rng);
            change = "the whole document = " + j.dump();
        } else if (rng.below(4) == 0 && j.at(at.parent_pointer()).is_object()) {
            // Only members of objects are left out, one time in four; an array element is replaced
            // instead.
            j.at(at.parent_pointer()).erase(at.back());  // a key left out
            change = at.to_string() + " left out";
        } else {
            j.at(at) = oddValue(rng);
            change = at.to_string() + " = " + j.at(at).dump();
        }
        try {
            auto t = qe::Template::fromJson(j, "full.json");
            // Building the nodes belongs to the trial too: a value that loads but fails here is
            // held to the same rule.
            t->instantiate();
            ++loaded;
        } catch (const qe::TemplateError& e) {
            ++refused;
            // A refusal only counts as a good one if its message names the file given to fromJson.
            EXPECT_NE(std::string(e.what()).find("full.json"), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            // Any other standard exception is a failure, reported with the change that led to it,
            // and the rounds go on.
            ADD_FAILURE() << change << ": " << e.what();
        }
    }
    // Of 3000 rounds, a fair number must end each way. Otherwise a loader that refused everything,
    // or one that checked nothing, could pass.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(loaded, 100);
}

}  // namespace
