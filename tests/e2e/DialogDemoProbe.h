#pragma once

// What a test of a dialog demo program does from outside: reads the lines the program prints,
// waits for its window's place and moves and clicks the pointer as a user's hand does.
#include "ChildProcess.h"
#include "ShapeProbe.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace dialog_demo {

inline void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// Moves the pointer and rests before the click, so that the program has seen the move: a press
// sent with the move can reach it first.
inline void ClickAt(int x, int y) {
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.2 click 1");
}

inline bool WaitForGeometry(unsigned long window, const shapeprobe::Box& box) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (shapeprobe::geometry(window) != box) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Reads lines until one starts with the prefix; answers it, or "" when none came.
inline std::string LineStartingWith(ChildProcess& child, const std::string& prefix) {
    while (const auto line = child.read_line()) {
        if (line->rfind(prefix, 0) == 0) {
            return *line;
        }
    }
    return "";
}

} // namespace dialog_demo
