/*
 * Builds screens from templates and reports a wrong node or animation as a TemplateError that
 * names the template's source and the node's path. ScreenTemplates reads files first and builds
 * them only in check, so check must run after the reads it is to cover.
 */
#include "engine/screen_kit.h"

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

Parts buildScreen(Node& screen, const Template& from) {
    from.instantiateInto(screen);
    return Parts(screen, from);
}

TemplatePtr ScreenTemplates::read(const std::string& file,
                                  std::function<void(const Template&)> build) {
    TemplatePtr t = Template::read(folder_ / file);
    entries_.push_back({t, std::move(build)});
    return t;
}

// An entry with its own build function is checked through that; any other is instantiated and the
// subtree dropped at once.
void ScreenTemplates::check() const {
    for (const Entry& e : entries_) {
        if (e.build)
            e.build(*e.tmpl);
        else
            e.tmpl->instantiate();
    }
}

}  // namespace qe
