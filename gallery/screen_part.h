#pragma once
// A gallery screen reaches its parts by name; a template lacking one is
// reported like a malformed template, naming the file and the node.

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/template.h"

namespace quorrin::gallery {

template <class T>
T& part(const qe::Node& screen, const qe::Template& from, std::string_view path) {
    T* n = screen.find<T>(path);
    if (!n)
        throw qe::TemplateError(from.source() + ": node '" + from.name() + "/" + std::string(path) +
                                "' is missing or of the wrong type");
    return *n;
}

}  // namespace quorrin::gallery
