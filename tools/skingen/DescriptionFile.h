#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skingen {

// A description file being written: a root element holding sections, each holding items with a
// text, in the order they were added. Saved as UTF-8 with an XML declaration.
class DescriptionFile {
public:
    explicit DescriptionFile(std::u16string root) : root_(std::move(root)) {}

    // Adds an item to the section, opening the section on its first item.
    void add(std::u16string_view section, std::u16string_view item, std::u16string_view text);
    std::string text() const;
    bool save(std::u16string_view path) const;

private:
    struct Section {
        std::u16string name;
        std::vector<std::pair<std::u16string, std::u16string>> items;
    };

    std::u16string root_;
    std::vector<Section> sections_;
};

} // namespace skingen
