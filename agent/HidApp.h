#pragma once

#include "agent/HidWnd.h"
#include "platform/desktop/NamedMutex.h"

#include <memory>

// The agent's process: one instance per user, its hidden window as main window, and the
// process-wide values (module folder, per-user folder, language code).
class CHidApp {
public:
    // Exit code of a refused second instance or a failed start.
    static constexpr int kInitFailed = 1;

    CHidApp();
    ~CHidApp();

    // Start-up. False for a second instance (nothing created) or when the window failed.
    bool InitInstance();
    // Runs the message loop until the window is destroyed; the exit code.
    int Run();
    // Deletes the window and releases the mutex.
    int ExitInstance();
    // Whether InitInstance refused this process because another agent runs.
    bool SecondInstance() const { return second_instance_; }

    CHidWnd* Window() { return window_.get(); }

protected:
    // The window object; tests give one that records what the desktop would do.
    virtual std::unique_ptr<CHidWnd> MakeWindow();

private:
    std::unique_ptr<platform::desktop::NamedMutex> mutex_;
    std::unique_ptr<CHidWnd> window_;
    bool second_instance_ = false;
};
