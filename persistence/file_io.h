#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::file_io {

// Whether `name` is one of the temporary files a write of the file `file`
// (or of a backup of it, "<file>.corrupt-1") makes beside it:
// "<file>.tmp-XXXXXX", or the single "<file>.tmp" that earlier versions used.
bool isTemporaryOf(const std::string& name, const std::string& file);

// The file a write of `path` lands in: `path` itself, or for a symbolic link
// the file at the end of its chain, so that a link stays a link. Empty when
// the chain does not end (a loop, or links nested too deep).
std::filesystem::path linkTarget(const std::filesystem::path& path);

// Replaces `target` (through a link, its target) with `contents` so that a
// crash at any moment leaves either the old file or the new one whole: the
// contents go to a new temporary file of a name no other write uses, beside
// the target, are flushed to the disk, and the temporary file is renamed over
// the target; then the folder is flushed. The file keeps the mode and owner it
// had (a new one is the player's alone). Empty on success, else what went
// wrong; the target is then untouched and no temporary file is left behind.
std::optional<std::string> writeAtomically(const std::filesystem::path& target,
                                           std::string_view contents);

// Writes `contents` to a new file `path`, flushed, through a temporary file
// as above; never replaces anything there already. Empty on success; on
// failure no partial file is left.
struct NewFile {
    bool existed = false;  // `path` was taken
    std::optional<std::string> error;
};
NewFile writeNew(const std::filesystem::path& path, std::string_view contents);

// Removes what killed writes of `target` left behind: every entry of the
// temporary files' naming beside it (and beside its link target), whatever it
// is, a link being removed itself and never followed. A folder goes only when
// it is empty.
void removeLeftovers(const std::filesystem::path& target);

struct ReadResult {
    std::optional<std::string> contents;  // empty when the file could not be read
    std::string error;                    // why not
    // The file was there but the player may not open it (EACCES, EPERM):
    // nothing is wrong with what it holds.
    bool forbidden = false;
};

// Reads a regular file of at most `maxBytes` whole. Anything else in its
// place (a folder, a pipe, a device) is unreadable and is never waited on.
ReadResult readWhole(const std::filesystem::path& path, std::size_t maxBytes);

// For tests: a disk that fails. While set, every step of a read or a write
// asks it first; an error number makes that step fail with it (ENOSPC for a
// full disk), 0 lets it through. Set an empty one to mend the disk.
enum class Step {
    Open,        // a file opened for reading
    Create,      // a new file made: a write's temporary file, or a backup
    Write,       // the bytes written
    Sync,        // the file flushed to the disk
    Close,       // the file closed
    Rename,      // the temporary file put in the target's place
    SyncFolder,  // the folder flushed, making the rename durable
};
using Fault = std::function<int(Step step, const std::filesystem::path& file)>;
void setFault(Fault fault);
// The same for the writing of bytes alone.
using WriteFault = std::function<int(const std::filesystem::path& file)>;
void setWriteFault(WriteFault fault);

}  // namespace quorrin::file_io
