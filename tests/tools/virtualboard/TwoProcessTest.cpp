// Reports travel between this process (the host) and a VirtualBoard program driven through its
// standard input.

#include "platform/devchannel/Channel.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/devchannel/VirtualBackend.h"
#include "tests/platform/devchannel/NoticeLog.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::devchannel;
using Bytes = std::vector<uint8_t>;

namespace {

// A VirtualBoard child with pipes on its standard input and output.
class BoardProcess {
public:
    // Creates two pipes and forks. The child puts the pipes on its standard input and output, then
    // replaces itself with VirtualBoard, passing the endpoint folder, a control socket path one
    // level above that folder, and firmware 0110. If either pipe fails, the object keeps pid -1
    // and null streams.
    explicit BoardProcess(const std::string& folder) {
        int to_child[2], from_child[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_child[0], STDIN_FILENO);
            dup2(from_child[1], STDOUT_FILENO);
            const std::string control = folder + "/../two-process.ctl";
            execl(VIRTUALBOARD_PATH, "VirtualBoard", "--folder", folder.c_str(), "--control",
                  control.c_str(), "--firmware", "0110", nullptr);
            // Reached only if execl fails; _exit ends the child without running the destructors or
            // stdio flushes it copied from the parent.
            _exit(127);
        }
        // The parent closes the ends that only the child uses, so the child sees end of input once
        // input_ is closed.
        close(to_child[0]);
        close(from_child[1]);
        input_ = fdopen(to_child[1], "w");
        output_ = fdopen(from_child[0], "r");
    }
    // A child that is still running is sent SIGTERM and reaped before the streams close. wait_exit
    // sets pid to -1, so a child that already exited is not waited for twice.
    ~BoardProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (input_) {
            fclose(input_);
        }
        if (output_) {
            fclose(output_);
        }
    }
    std::string read_line() {
        char line[65536];
        // An empty string means end of output or no stream, and a line longer than the buffer
        // comes back in pieces.
        return output_ && std::fgets(line, sizeof line, output_) ? line : "";
    }
    // Sends one command and returns its reply without the newline.
    std::string run(const std::string& command) {
        // input_ is a buffered stdio stream, so without the flush the child would never see the
        // line and read_line would block.
        std::fputs((command + "\n").c_str(), input_);
        std::fflush(input_);
        std::string reply = read_line();
        if (!reply.empty() && reply.back() == '\n') {
            reply.pop_back();
        }
        return reply;
    }
    int wait_exit() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // Returns the child's exit code, or -1 when it did not exit normally, for example when a
        // signal ended it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};

// Sends lines to a control socket and returns the replies to all of them.
std::string control_command(const std::string& path, const std::string& lines) {
    // When the socket is missing, it returns a text that no expected reply matches.
    const int fd = unix_socket::connect_to(path);
    if (fd < 0) {
        return "no control socket";
    }
    unix_socket::send_all(fd, {reinterpret_cast<const uint8_t*>(lines.data()), lines.size()});
    // One reply is expected per newline sent, so two for "hosts\nmode-key 0\n". Reading stops once
    // that many newlines have arrived, after five seconds of silence, or at end of stream.
    const auto wanted = static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
    std::string replies;
    uint8_t buffer[256];
    while (std::count(replies.begin(), replies.end(), '\n') < static_cast<long>(wanted) &&
           unix_socket::wait_readable(fd, 5000)) {
        const long got = unix_socket::receive_some(fd, buffer);
        if (got <= 0) {
            break;
        }
        replies.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
    }
    close(fd);
    return replies;
}

} // namespace

// The channel starts only after VirtualBoard printed its ready line, so the endpoint already
// exists and the three arrivals come from start.
TEST(TwoProcesses, ReportsRoundTripThroughTheVirtualEndpoint) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("two-process-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    BoardProcess board(folder.string());
    ASSERT_TRUE(board.read_line().starts_with("ready ")) << "VirtualBoard started";

    std::vector<std::unique_ptr<Backend>> backends;
    backends.push_back(std::make_unique<VirtualBackend>(folder.string()));
    Channel channel(std::move(backends));
    const MatchRecord match = keyboard_match();
    channel.set_match(&match);
    NoticeLog log;
    channel.set_input_callback(log.callback());
    ASSERT_TRUE(channel.start(log.sink(), 0x502));
    const auto arrivals = log.wait_notices(3);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(channel.firmware_version(), 0x0110);
    const uint32_t command_id = id_of_page(arrivals, 0xFF01);

    Bytes command = {0x07, 0x03, 0x03, 0, 0, 0, 0, 0};
    ASSERT_TRUE(channel.write_report(command_id, command.data(), 8));
    command = {0x07, 0x83, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(channel.write_report(command_id, command.data(), 8));
    Bytes answer(8);
    ASSERT_TRUE(channel.read_report(command_id, answer.data(), 8));
    EXPECT_EQ(answer, (Bytes{0x07, 0x83, 0x03, 0, 0, 0, 0, 0}));

    // A press sent on VirtualBoard's standard input reaches the host as one input report. dump
    // then shows mode 2, the index that the earlier 07 03 03 command selected.
    EXPECT_EQ(board.run("press 13"), "ok");
    const auto inputs = log.wait_inputs(1);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0], std::make_pair(command_id, Bytes{0x08, 0x0D, 0x01, 0xAC, 0, 0, 0, 0, 0}));
    EXPECT_NE(board.run("dump").find("\"mode\":2,"), std::string::npos);
    // The control socket answers hosts with the host count, 1 here, and its mode-key reaches the
    // channel as the second input report.
    EXPECT_EQ(control_command(folder.string() + "/../two-process.ctl", "hosts\nmode-key 0\n"),
              "1\nok\n")
        << "the control socket takes the same commands";
    EXPECT_EQ(log.wait_inputs(2).at(1).second, (Bytes{0x08, 0xFE, 0x04, 0x01, 0, 0, 0, 0, 0}));
    // The log holds just the two output reports the host wrote, in order.
    EXPECT_EQ(board.run("log"),
              "[\"command 07 03 03 00 00 00 00 00\",\"command 07 83 00 00 00 00 00 00\"]");

    // Unplugging removes the three collections, which makes six notices in all.
    EXPECT_EQ(board.run("unplug"), "ok");
    const auto notices = log.wait_notices(6);
    ASSERT_EQ(notices.size(), 6u);
    EXPECT_EQ(notices[5].state, kRemoved);
    // quit makes VirtualBoard exit on its own with status 0, so the destructor has no child left
    // to signal.
    EXPECT_EQ(board.run("quit"), "ok");
    EXPECT_EQ(board.wait_exit(), 0);
    channel.stop();
    std::filesystem::remove_all(folder);
}
