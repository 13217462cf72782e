#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace virtualboard {

// Cuts a byte stream into lines. A line longer than kMaxLine is cut off there, so a peer that
// never sends a newline cannot make it grow without bound.
class LineBuffer {
public:
    static constexpr size_t kMaxLine = 4096;

    void feed(std::span<const char> bytes) {
        for (char c : bytes) {
            if (c == '\n' || pending_.size() >= kMaxLine) {
                lines_.push_back(std::move(pending_));
                pending_.clear();
                if (c == '\n') {
                    continue;
                }
            }
            if (c != '\r') {
                pending_.push_back(c);
            }
        }
    }
    std::optional<std::string> next() {
        if (read_ == lines_.size()) {
            lines_.clear();
            read_ = 0;
            return std::nullopt;
        }
        return std::move(lines_[read_++]);
    }

private:
    std::string pending_;
    std::vector<std::string> lines_;
    size_t read_ = 0;
};

} // namespace virtualboard
