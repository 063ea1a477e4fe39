#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::file_io {

// The file beside `target` that a write goes through before it replaces it.
std::filesystem::path temporaryFor(const std::filesystem::path& target);

// Replaces `target` with `contents` so that a crash at any moment leaves either
// the old file or the new one whole: the contents go to a temporary file
// beside it, are flushed to the disk, and the temporary file is renamed over
// the target. Empty on success, else what went wrong; the target is then
// untouched and no temporary file is left behind.
std::optional<std::string> writeAtomically(const std::filesystem::path& target,
                                           std::string_view contents);

struct ReadResult {
    std::optional<std::string> contents;  // empty when the file could not be read
    std::string error;                    // why not
};

// Reads a regular file of at most `maxBytes` whole.
ReadResult readWhole(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace quorrin::file_io
