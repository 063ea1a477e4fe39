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
        std::string what;        // how messages name the file: "the save", in English
        std::string freshStart;  // what the game starts from: "the default settings", in English
        std::function<nlohmann::ordered_json()> defaults;
        // Every usable stored value and the default for the rest; `stored` is an object.
        std::function<record::Checked(const nlohmann::ordered_json& stored)> check;
    };

    // `folder` empty: there is nowhere to keep the record, which then lives in
    // memory for this run only.
    CheckedFile(std::filesystem::path folder, std::string fileName, Shape shape);
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // Keeps `later` in step with this file: whenever either is written, every
    // write of the two that is owed (asked for but failed, or this one) is
    // made, this file's first, and `later` waits while this file's fails.
    // What `later` holds that counts on this file is thus never on the disk
    // without it.
    void writeBefore(CheckedFile& later);

    // The record the file holds, mended where it had to be; on the first run
    // the defaults, written to the file and read back. Never throws.
    nlohmann::ordered_json load();
    // Writes the whole record, replacing the file in one step. A failure is
    // told once (and again when saving works once more); play goes on, and
    // the record is written with the next write of this file or of one kept
    // in step with it.
    void save(const nlohmann::ordered_json& record);

    // Where the record is kept; empty when it lives in memory only.
    std::filesystem::path filePath() const;

private:
    nlohmann::ordered_json loadFromFile();
    // `bytes`: what the file held, when it could be read at all.
    nlohmann::ordered_json startFresh(const std::string& why,
                                      const std::optional<std::string>& bytes);
    // A file the player may not read: left as it is, and nothing saved over it.
    nlohmann::ordered_json keepOut(const std::string& why);
    // Empty on success, else what went wrong.
    std::optional<std::string> write(const nlohmann::ordered_json& record);
    // Makes the owed write of every file kept in step with this one, in order.
    void writeOwed();
    // This file's owed write, if it has one; says when it fails or works
    // again. False when it failed.
    bool writeOwnOwed();

    std::filesystem::path folder_;
    std::string fileName_;
    Shape shape_;
    bool saveFailing_ = false;  // tells a failure once, not at every later save
    // The record last handed to save() that is not yet on the disk.
    std::optional<nlohmann::ordered_json> owed_;
    CheckedFile* before_ = nullptr;  // files kept in step, in the order written
    CheckedFile* after_ = nullptr;
    // A mended file's original that could not yet be kept aside: the file is
    // not written over until it is.
    std::optional<std::string> owedBackup_;
};

}  // namespace quorrin
