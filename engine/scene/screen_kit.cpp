/*
 * Builds screens from templates and tries out the templates read at start-up. Entries wait in
 * entries_ in the order read() and alsoBuild() add them; check() works them off through
 * checkNext(), while check(t) takes one template's entries out of turn. The `checked` mark keeps
 * the two from building an entry twice.
 */
#include "engine/scene/screen_kit.h"

namespace qe {

void Parts::fail(std::string_view path, const std::string& what) const {
    throw TemplateError(from_.source() + ": node '" + from_.name() + "/" + std::string(path) +
                        "' " + what);
}

AnimationPlayer& Parts::player(std::string_view path, const std::string& animation) const {
    auto& p = get<AnimationPlayer>(path);
    if (!p.has(animation)) fail(path, "has no animation '" + animation + "'");
    return p;
}

// The returned Parts holds references to both arguments, so `screen` and `from` must outlive it.
Parts buildScreen(Node& screen, const Template& from) {
    from.instantiateInto(screen);
    screen.setScreen(true);
    return Parts(screen, from);
}

TemplatePtr ScreenTemplates::read(const std::string& file,
                                  std::function<void(const Template&)> build) {
    TemplatePtr t = Template::read(folder_ / file);
    entries_.push_back({t, std::move(build)});
    return t;
}

void ScreenTemplates::alsoBuild(const TemplatePtr& t, std::function<void(const Template&)> build) {
    entries_.push_back({t, std::move(build)});
}

void ScreenTemplates::build(Entry& e) {
    // Marked first: a template that fails is told once, not again and again.
    e.checked = true;
    if (e.build)
        e.build(*e.tmpl);
    else
        e.tmpl->instantiate();
}

void ScreenTemplates::check() {
    while (checkNext()) {
    }
}

void ScreenTemplates::check(const TemplatePtr& t) {
    // One template can have several entries, so the loop goes on past the first match.
    for (Entry& e : entries_)
        if (e.tmpl == t && !e.checked) build(e);
}

bool ScreenTemplates::checkNext() {
    for (Entry& e : entries_)
        if (!e.checked) {
            build(e);
            return true;
        }
    return false;
}

}  // namespace qe
