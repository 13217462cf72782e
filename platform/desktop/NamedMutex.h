#pragma once

#include <string>
#include <string_view>

namespace platform::desktop {

// A mutex shared by every program of the user: an exclusive lock on a file in the user's
// runtime folder. The first holder wins; the lock goes with the holder, also when its process
// ends without releasing it. Programs the holder starts do not inherit it.
class NamedMutex {
public:
    enum class State {
        owned,          // this object holds it
        held_elsewhere, // another holder (another program, or another object here) has it
        failed,         // the lock file could not be made; nobody is known to hold it
    };

    // lock_folder empty: the user's runtime folder ($XDG_RUNTIME_DIR, else /tmp/halvra-<uid>).
    explicit NamedMutex(std::u16string_view name, std::u16string_view lock_folder = {});
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    State state() const { return state_; }
    bool owned() const { return state_ == State::owned; }

    // The lock file of a name: characters that cannot be in a file name become '_'.
    static std::string lock_file_name(std::u16string_view name);

private:
    int fd_ = -1;
    State state_ = State::failed;
};

} // namespace platform::desktop
