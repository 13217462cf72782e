#pragma once

#include "platform/system/FileIo.h"

#include <string>
#include <string_view>

namespace platform::files {

// A file the user named for output (an archive, an exported profile), written in pieces.
// "-" is standard output. An existing file that is not a regular file (a pipe, a terminal, a
// device) is written in place: replacing it would turn it into a regular file and send nothing
// where the user meant. A FIFO must have a reader already (nothing waits for one). A regular or a
// missing file gets a temporary file beside it, which commit() renames over it, so that a failed or
// interrupted write leaves the old file whole. A link is followed to its target. An output that is
// not committed removes its temporary file.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False with the reason in error (a folder, a missing folder, no permission).
    bool open(const std::string& path, std::string& error);
    bool write(std::string_view bytes, std::string& error);
    // Flushes and, for a regular file, renames the temporary file over the target.
    bool commit(std::string& error);

    // Whether the output goes to standard output or to a file that is written in place.
    bool in_place() const { return temporary_.empty(); }

private:
    bool open_in_place(const std::string& path, std::string& error);
    bool open_temporary(const std::string& target, std::string& error);

    UniqueFd fd_;
    int written_fd_ = -1; // fd_ or standard output
    UniqueFd folder_;
    std::string temporary_; // name in folder_; empty when written in place
    std::string name_;      // the target's name in folder_
    bool committed_ = false;
};

} // namespace platform::files
