#pragma once

namespace platform {

// What a module (a program, or a plug-in living inside a host program) keeps for its own
// windows: the layers above define its contents. The window layer only carries it down the
// window tree, so that every window reaches the documents of the module that made it even when
// several modules share one process and one window tree.
class WindowModule {
public:
    WindowModule() = default;
    virtual ~WindowModule() = default;
    WindowModule(const WindowModule&) = delete;
    WindowModule& operator=(const WindowModule&) = delete;
};

} // namespace platform
