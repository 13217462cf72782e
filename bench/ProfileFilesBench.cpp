// Writing and reading a profile-sized file: 122 keys, 109 of them 2,786-character structures
// (1,392-byte key records), the rest short texts and small structures. Measured without the
// flush to disk, which costs the same either way and depends on the disk.
#include "platform/system/PrivateProfile.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;

// One profile key; a non-empty record makes it a structure entry, otherwise its text is written.
struct Entry {
    std::u16string key;
    std::vector<uint8_t> record; // empty for a text entry
    std::u16string text;
};

// Widens byte by byte, so only ASCII keeps its meaning; every key name built in this file is
// ASCII.
std::u16string to16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Each byte is the low eight bits of one 32-bit draw, so a generator with the same seed gives the
// same record every time.
std::vector<uint8_t> random_record(size_t size, std::mt19937& random) {
    std::vector<uint8_t> record(size);
    for (uint8_t& byte : record) {
        byte = static_cast<uint8_t>(random());
    }
    return record;
}

std::vector<Entry> profile_entries() {
    // The fixed seed makes every run write identical contents, so timings compare across runs.
    std::mt19937 random(7);
    std::vector<Entry> entries{{u"CurrentProfileName", {}, u"Profile 1"}};
    for (int i = 0; i < 3; ++i) {
        entries.push_back({to16("LinkExe" + std::to_string(i)), {}, u"/usr/bin/game"});
    }
    entries.push_back({u"LIGHT_INFO", random_record(127, random), u""});
    entries.push_back({u"PERFORMANCE_INFO", random_record(5, random), u""});
    // So far 1 + 3 + 2 entries; these 109 records of 1,392 bytes bring the count to 115.
    for (int i = 0; i < 109; ++i) {
        entries.push_back(
            {to16("BUTTON_INFO_" + std::to_string(i)), random_record(1392, random), u""});
    }
    // The size, not i, ends the loop: it adds 7 G keys of 5 bytes to reach 122 entries, and i only
    // numbers their names.
    for (int i = 0; entries.size() < 122; ++i) {
        entries.push_back({to16("G_KEY_" + std::to_string(i)), random_record(5, random), u""});
    }
    return entries;
}

class ProfileFile : public benchmark::Fixture {
public:
    // Durable writes go off before the first write, and one batch write leaves a complete file, so
    // the read benchmarks find every key on their first pass.
    void SetUp(const benchmark::State&) override {
        profile::set_durable_writes(false);
        temp_.emplace();
        file_ = to16(temp_->folder() + "Profile 1.ini");
        entries_ = profile_entries();
        write_batch();
    }
    // Destroying the folder removes the profile file, so each benchmark starts from a new folder.
    void TearDown(const benchmark::State&) override { temp_.reset(); }

protected:
    // Each of the 122 keys goes through its own profile call, against one commit in write_batch.
    void write_key_by_key() {
        for (const Entry& entry : entries_) {
            entry.record.empty() ? profile::write_text(file_, u"GROUP", entry.key, entry.text)
                                 : profile::write_struct(file_, u"GROUP", entry.key,
                                                         entry.record.data(), entry.record.size());
        }
    }
    void write_batch() {
        profile::Batch batch(file_);
        for (const Entry& entry : entries_) {
            entry.record.empty()
                ? batch.write_text(u"GROUP", entry.key, entry.text)
                : batch.write_struct(u"GROUP", entry.key, entry.record.data(), entry.record.size());
        }
        // A failed commit aborts, so no time is reported for a write that did not happen.
        if (!batch.commit()) {
            std::abort();
        }
    }
    void read_all() {
        // Sized for the largest record, 1,392 bytes; each read asks for its entry's own size,
        // never more.
        std::vector<uint8_t> record(1392);
        for (const Entry& entry : entries_) {
            if (entry.record.empty()) {
                benchmark::DoNotOptimize(profile::read_text(file_, u"GROUP", entry.key));
            } else if (!profile::read_struct(file_, u"GROUP", entry.key, record.data(),
                                             entry.record.size())) {
                std::abort();
            }
        }
    }

    std::optional<TempFolder> temp_;
    std::u16string file_;
    std::vector<Entry> entries_;
};

BENCHMARK_F(ProfileFile, WriteKeyByKey)(benchmark::State& state) {
    for (auto _ : state) {
        write_key_by_key();
    }
}

BENCHMARK_F(ProfileFile, WriteBatch)(benchmark::State& state) {
    for (auto _ : state) {
        write_batch();
    }
}

BENCHMARK_F(ProfileFile, WriteBatchThenReadAll)(benchmark::State& state) {
    for (auto _ : state) {
        write_batch();
        read_all();
    }
}

// A read after another program replaced the file: it is read and parsed once, then cached.
BENCHMARK_F(ProfileFile, ReadAllAfterOutsideChange)(benchmark::State& state) {
    // The same file as file_, as a narrow path for the filesystem calls.
    const std::string path = temp_->folder() + "Profile 1.ini";
    for (auto _ : state) {
        state.PauseTiming();
        // Copying and renaming over the original puts a new file with the same contents in its
        // place; this is untimed, so only the reads that notice the change are measured.
        std::filesystem::copy_file(path, path + ".copy");
        std::rename((path + ".copy").c_str(), path.c_str());
        state.ResumeTiming();
        read_all();
    }
}

} // namespace

BENCHMARK_MAIN();
