// quorrin_template_texts: the texts of the screen templates, as a gettext
// catalogue template (.pot) for translators. xgettext reads the code; this
// reads what xgettext cannot: the "text" of every label and button in the
// JSON templates, their variants' included. A text without a letter (a "0"
// the game fills in, a dash) is left out: there is nothing to translate.
//
// Usage: quorrin_template_texts <output.pot> <source root> <template.json>...
// The references name the templates relative to the source root.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Entry {
    std::vector<std::string> where;  // "file" references
    std::vector<std::string> nodes;  // node paths, for the translators
};

// A word, not only figures and marks: a letter of any script.
bool worthTranslating(std::string s) {
    for (const char* mark : {"\u2013", "\u2014", "\u00b7", "\u2212", "\u2026"})
        for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark))
            s.erase(at, std::string(mark).size());
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || std::isalpha(b);
    });
}

// A msgid on one line (msgcat wraps it as xgettext would).
std::string poString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

void walk(const json& node, const std::string& parent, const std::string& file,
          std::vector<std::string>& order, std::map<std::string, Entry>& entries) {
    if (!node.is_object()) return;
    std::string name =
        node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "?";
    const std::string path = parent.empty() ? name : parent + "/" + name;
    auto add = [&](const json& text, const std::string& at) {
        if (!text.is_string()) return;
        const std::string s = text.get<std::string>();
        if (!worthTranslating(s)) return;
        auto [it, fresh] = entries.try_emplace(s);
        if (fresh) order.push_back(s);
        if (std::find(it->second.where.begin(), it->second.where.end(), file) ==
            it->second.where.end())
            it->second.where.push_back(file);
        it->second.nodes.push_back(at);
    };
    if (node.contains("text")) add(node["text"], path);
    if (node.contains("variants") && node["variants"].is_object())
        for (const auto& [variant, changes] : node["variants"].items())
            if (changes.is_object())
                for (const auto& [at, props] : changes.items())
                    if (props.is_object() && props.contains("text"))
                        add(props["text"], path + "/" + at + " (" + variant + ")");
    if (node.contains("children") && node["children"].is_array())
        for (const json& c : node["children"]) walk(c, path, file, order, entries);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: quorrin_template_texts <output.pot> <source root> <template.json>...\n");
        return 2;
    }
    const std::filesystem::path root = argv[2];
    std::vector<std::string> order;
    std::map<std::string, Entry> entries;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i]);
        json j = json::parse(in, nullptr, false, true);
        if (j.is_discarded()) {
            std::fprintf(stderr, "quorrin_template_texts: %s is not valid JSON\n", argv[i]);
            return 1;
        }
        walk(j, "", std::filesystem::relative(argv[i], root).generic_string(), order, entries);
    }
    std::ostringstream out;
    // No creation date: the catalogue template changes only when a text does.
    out << "# The texts of Quorrin, for translators.\n"
           "# This file is made by the build target quorrin_pot; do not edit it.\n"
           "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: quorrin\\n\"\n"
           "\"Report-Msgid-Bugs-To: quorrin@quorrin.org\\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const std::string& s : order) {
        const Entry& e = entries.at(s);
        out << "\n#. Screen template, node";
        for (std::size_t k = 0; k < e.nodes.size() && k < 4; ++k)
            out << (k ? ", " : " ") << e.nodes[k];
        if (e.nodes.size() > 4) out << ", ...";
        out << "\n#:";
        for (const std::string& w : e.where) out << " " << w;
        out << "\nmsgid " << poString(s) << "\nmsgstr \"\"\n";
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "quorrin_template_texts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
