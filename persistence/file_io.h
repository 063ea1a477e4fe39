#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::file_io {

// The file beside `target` that a write goes through before it replaces it.
std::filesystem::path temporaryFor(const std::filesystem::path& target);

// The file a write of `path` lands in: `path` itself, or for a symbolic link
// the file at the end of its chain, so that a link stays a link. Empty when
// the chain does not end (a loop, or links nested too deep).
std::filesystem::path linkTarget(const std::filesystem::path& path);

// Replaces `target` (through a link, its target) with `contents` so that a
// crash at any moment leaves either the old file or the new one whole: the
// contents go to a temporary file beside it, are flushed to the disk, and the
// temporary file is renamed over the target. Empty on success, else what went
// wrong; the target is then untouched and no temporary file is left behind.
std::optional<std::string> writeAtomically(const std::filesystem::path& target,
                                           std::string_view contents);

// Writes `contents` to a new file `path`, flushed; never replaces anything
// there already. Empty on success; on failure no partial file is left.
struct NewFile {
    bool existed = false;  // `path` was taken
    std::optional<std::string> error;
};
NewFile writeNew(const std::filesystem::path& path, std::string_view contents);

// Removes the temporary file a killed write of `target` left behind.
void removeLeftover(const std::filesystem::path& target);

struct ReadResult {
    std::optional<std::string> contents;  // empty when the file could not be read
    std::string error;                    // why not
};

// Reads a regular file of at most `maxBytes` whole. Anything else in its
// place (a folder, a pipe, a device) is unreadable and is never waited on.
ReadResult readWhole(const std::filesystem::path& path, std::size_t maxBytes);

// For tests: a disk that fails. While set, every write of data asks it about
// the file being written; an error number (ENOSPC for a full disk) makes that
// write fail with it, 0 lets it through. Set an empty one to mend the disk.
using WriteFault = std::function<int(const std::filesystem::path& file)>;
void setWriteFault(WriteFault fault);

}  // namespace quorrin::file_io
