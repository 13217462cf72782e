#pragma once

#include "platform/system/FileIo.h"

#include <filesystem>
#include <string>

namespace settings {

// The hidden folder ".<settings folder>.restore-XXXXXX" beside the settings folder into which a
// restore unpacks, held under a lock while the restore runs. It is removed when it goes away
// unless it has taken the settings folder's place. A copy left by a restore that was killed is
// not locked any more, which is how RemoveStale tells it from one in use.
class RestoreCopy {
public:
    explicit RestoreCopy(const std::filesystem::path& settings_folder);
    ~RestoreCopy();
    RestoreCopy(const RestoreCopy&) = delete;
    RestoreCopy& operator=(const RestoreCopy&) = delete;

    // False with the reason in error when the folder could not be made.
    bool made(std::string& error) const;
    const std::filesystem::path& folder() const { return folder_; }

    // Puts the copy in the settings folder's place: one exchange of the two where the file
    // system offers it, else two renames. The old settings are removed afterwards.
    bool TakePlace(std::string& error);

    // Removes the copies of the settings folder's restores that no process holds any more.
    static void RemoveStale(const std::filesystem::path& settings_folder);

private:
    std::filesystem::path target_;
    std::filesystem::path folder_;
    platform::files::UniqueFd lock_;
    std::string failure_;
    bool placed_ = false;
};

} // namespace settings
