// Every program and library the build made carries run paths without empty entries: the loader
// reads an empty entry as the folder the program is started from, where anyone may have put a
// library of the same name.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

bool IsElf(const fs::path& file) {
    std::array<char, 4> magic{};
    std::ifstream(file, std::ios::binary).read(magic.data(), magic.size());
    return magic == std::array<char, 4>{'\x7f', 'E', 'L', 'F'};
}

// The RUNPATH and RPATH texts of the file's dynamic section.
std::vector<std::string> RunPaths(const fs::path& file) {
    std::vector<std::string> paths;
    FILE* pipe = ::popen(("readelf -d '" + file.string() + "' 2>/dev/null").c_str(), "r");
    std::array<char, 4096> line{};
    while (pipe && std::fgets(line.data(), line.size(), pipe) != nullptr) {
        const std::string text = line.data();
        const size_t open = text.find("path: [");
        if (open != std::string::npos && text.find("(R") != std::string::npos) {
            paths.push_back(text.substr(open + 7, text.rfind(']') - open - 7));
        }
    }
    if (pipe) {
        ::pclose(pipe);
    }
    return paths;
}

bool HasEmptyEntry(const std::string& path) {
    return path.empty() || path.front() == ':' || path.back() == ':' ||
           path.find("::") != std::string::npos;
}

TEST(RunPaths, NoBuiltProgramOrLibraryHasAnEmptyRunPathEntry) {
    size_t checked = 0;
    for (auto it = fs::recursive_directory_iterator(HALVRA_BUILD_DIR); it != fs::end(it); ++it) {
        if (it->path().filename() == "CMakeFiles") { // the compiler checks' programs
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() == ".o" || !IsElf(it->path())) {
            continue;
        }
        for (const std::string& path : RunPaths(it->path())) {
            ++checked;
            EXPECT_FALSE(HasEmptyEntry(path)) << it->path() << ": [" << path << "]";
        }
    }
    EXPECT_GT(checked, 10u) << "the build's programs and libraries were found";
}

} // namespace
