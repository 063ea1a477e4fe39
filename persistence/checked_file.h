#pragma once
// A record kept whole in one file of the data folder, as the save and the
// records are: written atomically, checked key by key when it is read, a
// damaged file kept aside under a name of its own, and play going on with a
// sound record whatever the file held. What the record looks like is the
// owner's: it hands in its defaults and its check.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "persistence/record.h"

namespace quorrin {

class CheckedFile {
public:
    struct Shape {
        std::string what;        // how messages name the file: "the save"
        std::string freshStart;  // what the game starts from: "the default settings"
        std::function<nlohmann::ordered_json()> defaults;
        // Every usable stored value and the default for the rest; `stored` is an object.
        std::function<record::Checked(const nlohmann::ordered_json& stored)> check;
    };

    // `folder` empty: there is nowhere to keep the record, which then lives in
    // memory for this run only.
    CheckedFile(std::filesystem::path folder, std::string fileName, Shape shape);

    // The record the file holds, mended where it had to be; on the first run
    // the defaults, written to the file and read back. Never throws.
    nlohmann::ordered_json load();
    // Writes the whole record, replacing the file in one step. A failure is
    // told once (and again when saving works once more); play goes on.
    void save(const nlohmann::ordered_json& record);

    // Where the record is kept; empty when it lives in memory only.
    std::filesystem::path filePath() const;

private:
    nlohmann::ordered_json loadFromFile();
    // `bytes`: what the file held, when it could be read at all.
    nlohmann::ordered_json startFresh(const std::string& why,
                                      const std::optional<std::string>& bytes);
    // Empty on success, else what went wrong.
    std::optional<std::string> write(const nlohmann::ordered_json& record);

    std::filesystem::path folder_;
    std::string fileName_;
    Shape shape_;
    bool saveFailing_ = false;  // tells a failure once, not at every later save
    // A mended file's original that could not yet be kept aside: the file is
    // not written over until it is.
    std::optional<std::string> owedBackup_;
};

}  // namespace quorrin
