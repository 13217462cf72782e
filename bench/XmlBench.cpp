// Loads and indexes a generated description file of about 10 MB with CXmlDocument and, for
// comparison, with pugixml; measures lookups on the loaded document.
#include "ui/xml/XmlDocument.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <time.h>

namespace {

constexpr int kSections = 1000;
constexpr int kItems = 140;

// Thread CPU time in seconds: steadier than wall time on a machine shared with other work.
double cpu_seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::string item_name(int item) {
    char name[16];
    std::snprintf(name, sizeof name, "ITEM_%04d", item);
    return name;
}

std::string section_name(int section) {
    return "SECTION_" + std::to_string(section);
}

// Many sections of many items, with attributes, comments and some references.
std::string generate_document() {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Strings>\n";
    for (int s = 0; s < kSections; ++s) {
        text += "  <" + section_name(s) + " kind=\"dialog\">\n    <!-- texts of a dialog -->\n";
        for (int i = 0; i < kItems; ++i) {
            const std::string name = item_name(i);
            text += "    <" + name + ">Text for item " + std::to_string(i) +
                    (i % 4 == 0 ? " &amp; caf&eacute; &#x41;" : " of the section dialog") + "</" +
                    name + ">\n";
        }
        text += "  </" + section_name(s) + ">\n";
    }
    return text + "</Strings>\n";
}

// The generated file, written once per run into a folder of the run's own (two runs at once
// never share it), removed when the run ends.
class DocumentFile {
public:
    DocumentFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "halvra-bench-xml-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path_ = folder_ + "/strings.xml";
        const std::string text = generate_document();
        std::ofstream(path_, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    }
    ~DocumentFile() {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

const std::string& document_path() {
    static const DocumentFile file;
    return file.path();
}

int64_t document_size() {
    return static_cast<int64_t>(std::filesystem::file_size(document_path()));
}

double load_with_xml_document() {
    const double start = cpu_seconds();
    CXmlDocument document;
    uint32_t flags = 0;
    const std::string& path = document_path();
    document.LoadFile(std::u16string(path.begin(), path.end()), flags);
    benchmark::DoNotOptimize(document.ParseText());
    return cpu_seconds() - start;
}

double load_with_pugixml() {
    const double start = cpu_seconds();
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_file(document_path().c_str()));
    return cpu_seconds() - start;
}

void BM_XmlDocumentLoadAndParse(benchmark::State& state) {
    for (auto _ : state) {
        load_with_xml_document();
    }
    state.SetBytesProcessed(state.iterations() * document_size());
}
BENCHMARK(BM_XmlDocumentLoadAndParse)->Unit(benchmark::kMillisecond);

// Indexing alone, on text already decoded.
void BM_XmlDocumentParseOnly(benchmark::State& state) {
    CXmlDocument document;
    uint32_t flags = 0;
    const std::string& path = document_path();
    document.LoadFile(std::u16string(path.begin(), path.end()), flags);
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.ParseText());
    }
    state.SetBytesProcessed(state.iterations() * document_size());
}
BENCHMARK(BM_XmlDocumentParseOnly)->Unit(benchmark::kMillisecond);

void BM_PugixmlLoad(benchmark::State& state) {
    for (auto _ : state) {
        load_with_pugixml();
    }
    state.SetBytesProcessed(state.iterations() * document_size());
}
BENCHMARK(BM_PugixmlLoad)->Unit(benchmark::kMillisecond);

// Both readers in turn; "ratio" is CXmlDocument's throughput over pugixml's (goal: 0.5 or more),
// from the best time of each, which other work on the machine disturbs least.
void BM_ThroughputRatio(benchmark::State& state) {
    double ours = 1e9;
    double theirs = 1e9;
    for (auto _ : state) {
        ours = std::min(ours, load_with_xml_document());
        theirs = std::min(theirs, load_with_pugixml());
    }
    const double megabytes = double(document_size()) / 1e6;
    state.counters["xml_MBps"] = megabytes / ours;
    state.counters["pugixml_MBps"] = megabytes / theirs;
    state.counters["ratio"] = theirs / ours;
}
BENCHMARK(BM_ThroughputRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LookupText(benchmark::State& state) {
    CXmlDocument document;
    uint32_t flags = 0;
    const std::string& path = document_path();
    document.LoadFile(std::u16string(path.begin(), path.end()), flags);
    document.ParseText();
    std::vector<std::pair<std::u16string, std::u16string>> queries;
    std::mt19937 random(7);
    for (int n = 0; n < 256; ++n) {
        const std::string section = section_name(int(random() % kSections));
        const std::string item = item_name(int(random() % kItems));
        queries.emplace_back(std::u16string(section.begin(), section.end()),
                             std::u16string(item.begin(), item.end()));
    }
    size_t next = 0;
    for (auto _ : state) {
        const auto& [section, key] = queries[next++ % queries.size()];
        benchmark::DoNotOptimize(LookupText(document, section, key));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupText);

} // namespace

BENCHMARK_MAIN();
