// VirtualBoard: plugs one virtual keyboard into the folder of virtual devices and drives it with
// line commands from standard input and from a control socket. It needs no display.

#include "platform/devchannel/EventLoop.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/devchannel/VirtualProtocol.h"
#include "suite/Version.h"
#include "tools/virtualboard/BoardCommands.h"
#include "tools/virtualboard/BoardEndpoint.h"
#include "tools/virtualboard/LineBuffer.h"
#include "tools/virtualboard/VirtualKeyboard.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace virtualboard;
namespace unix_socket = platform::devchannel::unix_socket;

namespace {

struct Options {
    std::string folder = platform::devchannel::virtual_hid::endpoint_folder();
    std::string name = "keyboard";
    std::string control;
    uint16_t firmware = kDefaultFirmware;
    bool plugged = true;
};

const char* kUsage =
    "usage: VirtualBoard [--folder DIR] [--name NAME] [--control PATH] [--firmware HEX] "
    "[--unplugged]\n";

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool has_value = i + 1 < argc;
        if (option == "--unplugged") {
            options.plugged = false;
        } else if (has_value && option == "--folder") {
            options.folder = argv[++i];
        } else if (has_value && option == "--name") {
            options.name = argv[++i];
        } else if (has_value && option == "--control") {
            options.control = argv[++i];
        } else if (has_value && option == "--firmware") {
            options.firmware = static_cast<uint16_t>(std::strtoul(argv[++i], nullptr, 16));
        } else {
            return false;
        }
    }
    if (options.control.empty()) {
        const auto parent = std::filesystem::path(options.folder).parent_path();
        options.control = (parent / ("virtualboard-" + options.name + ".ctl")).string();
    }
    return true;
}

// Serves commands from standard input, control-socket clients and the end signals.
class Driver {
public:
    Driver(BoardCommands& commands, platform::devchannel::EventLoop& loop)
        : commands_(commands), loop_(loop) {}

    void watch_input() {
        loop_.add(STDIN_FILENO, [this](short) { on_readable(STDIN_FILENO); });
    }
    void watch_control(int listen_fd) {
        loop_.add(listen_fd, [this, listen_fd](short) {
            const int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                loop_.add(fd, [this, fd](short) { on_readable(fd); });
            }
        });
    }

private:
    void on_readable(int fd) {
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            // End of standard input leaves the control socket in charge.
            loop_.remove(fd);
            buffers_.erase(fd);
            if (fd != STDIN_FILENO) {
                close(fd);
            }
            return;
        }
        LineBuffer& lines = buffers_[fd];
        lines.feed({buffer, static_cast<size_t>(got)});
        while (auto line = lines.next()) {
            reply(fd, commands_.run(*line) + "\n");
        }
        if (commands_.quit_requested()) {
            loop_.quit();
        }
    }
    static void reply(int fd, const std::string& text) {
        const int out = fd == STDIN_FILENO ? STDOUT_FILENO : fd;
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        if (out == STDOUT_FILENO) {
            [[maybe_unused]] const ssize_t n = write(out, bytes, text.size());
        } else {
            unix_socket::send_all(out, {bytes, text.size()});
        }
    }

    BoardCommands& commands_;
    platform::devchannel::EventLoop& loop_;
    std::map<int, LineBuffer> buffers_;
};

int watch_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

} // namespace

int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "VirtualBoard"))
        return 0;
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const int signal_fd = watch_signals();
    VirtualKeyboard keyboard(options.firmware);
    BoardEndpoint endpoint(keyboard, options.folder, options.name);
    if (options.plugged && !endpoint.plug()) {
        std::fprintf(stderr, "VirtualBoard: cannot create %s\n", endpoint.path().c_str());
        return 1;
    }
    const int control_fd = unix_socket::listen_at(options.control);
    if (control_fd < 0) {
        std::fprintf(stderr, "VirtualBoard: cannot create %s\n", options.control.c_str());
        return 1;
    }
    BoardCommands commands(keyboard, endpoint);
    platform::devchannel::EventLoop loop;
    Driver driver(commands, loop);
    driver.watch_input();
    driver.watch_control(control_fd);
    loop.add(signal_fd, [&loop](short) { loop.quit(); });
    std::printf("ready %s %s\n", endpoint.path().c_str(), options.control.c_str());
    std::fflush(stdout);
    loop.run();
    endpoint.unplug();
    unlink(options.control.c_str());
    close(control_fd);
    return 0;
}
