/*
 * Records each variable's value before every set or unset, as a string or nullopt when missing.
 * The destructor replays the records newest first, so a variable changed twice ends at the value
 * it had before the first change. A variable that was missing is unset again.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // Newest first: after set("A","1") then set("A","2") the records are (A, old) then (A,
        // "1"), and replaying in reverse ends at old.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first, it->second->c_str(), 1);
            } else {
                unsetenv(it->first);
            }
        }
    }

    void set(const char* name, const std::string& value) {
        save(name);
        setenv(name, value.c_str(), 1);
    }
    void unset(const char* name) {
        save(name);
        unsetenv(name);
    }

private:
    void save(const char* name) {
        const char* old = std::getenv(name);
        // getenv's pointer can change after setenv, so the value is copied into the optional at
        // once.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }

    // Names are held as pointers, so each name must outlive the guard; string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};
