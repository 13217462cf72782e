#pragma once

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "suite/DeviceRegistry.h"
#include "tests/support/XdgSandbox.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

// A fresh roaming folder for every test, in a sandbox of its own that is removed afterwards.
class SettingsFolder : public ::testing::Test {
protected:
    std::u16string Root() const {
        return platform::path::from_native(sandbox_.config_home().string() + "/");
    }
    std::u16string UserFolder() const {
        return Root() + std::u16string(suite::kUserFolderName) + u"/";
    }

    static std::string ReadBytes(const std::u16string& path) {
        std::ifstream in(platform::path::native(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The bytes of a UTF-16LE file with its byte-order mark holding text.
    static std::string Utf16File(std::u16string_view text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    }
    static void WriteBytes(const std::u16string& path, const std::string& bytes) {
        std::filesystem::create_directories(
            std::filesystem::path(platform::path::native(path)).parent_path());
        // A new file renamed over the old one, as the settings writers replace files.
        const std::string target = platform::path::native(path);
        std::ofstream(target + ".new", std::ios::binary) << bytes;
        std::filesystem::rename(target + ".new", target);
    }
    static void WriteText(const std::u16string& path, std::u16string_view text) {
        WriteBytes(path, Utf16File(text));
    }
    static bool Exists(const std::u16string& path) { return platform::path::file_exists(path); }

private:
    XdgSandbox sandbox_;
};
