#pragma once
// Screens reach their parts by name. A template that lacks a part a screen
// needs is as wrong as a malformed one: it is reported the same way.

#include <string>
#include <string_view>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/template.h"

namespace quorrin {

template <class T>
T& screenPart(const qe::Node& screen, const qe::Template& from, std::string_view path) {
    T* n = screen.find<T>(path);
    if (!n)
        throw qe::TemplateError(from.source() + ": node '" + from.name() + "/" + std::string(path) +
                                "' is missing or of the wrong type");
    return *n;
}

// An animation player of the screen that must hold the named animation, which
// the screen's logic plays and waits for.
inline qe::AnimationPlayer& screenAnimation(const qe::Node& screen, const qe::Template& from,
                                            std::string_view path, const std::string& animation) {
    auto& player = screenPart<qe::AnimationPlayer>(screen, from, path);
    if (!player.has(animation))
        throw qe::TemplateError(from.source() + ": node '" + from.name() + "/" + std::string(path) +
                                "' has no animation '" + animation + "'");
    return player;
}

}  // namespace quorrin
