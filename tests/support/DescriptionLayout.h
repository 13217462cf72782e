#pragma once

// Where the description files beside a program place its controls, read from the files as a
// user's script reads them, apart from the code that lays the windows out: a test that finds a
// control here fails when the window puts it somewhere else.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A control's rectangle in the pixels of the window that holds it.
struct LayoutBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    int middle_x() const { return left + width / 2; }
    int middle_y() const { return top + height / 2; }
    bool empty() const { return width <= 0 || height <= 0; }
};

class DescriptionLayout {
public:
    // folder: the program's folder that holds the description files, with or without a
    // trailing separator.
    explicit DescriptionLayout(std::string folder) : folder_(std::move(folder)) {
        if (!folder_.empty() && folder_.back() != '/') {
            folder_ += '/';
        }
    }

    // The text of an item: <section><item>text</item></section>; "" when it is missing.
    std::string Text(const std::string& file, const std::string& section,
                     const std::string& item) const {
        const std::string content = Read(file);
        const size_t open = content.find("<" + section + ">");
        const size_t close = content.find("</" + section + ">", open);
        if (open == std::string::npos || close == std::string::npos) {
            return "";
        }
        const std::string body = content.substr(open, close - open);
        const size_t start = body.find("<" + item + ">");
        if (start == std::string::npos) {
            return "";
        }
        const size_t from = start + item.size() + 2;
        return body.substr(from, body.find("</" + item + ">", from) - from);
    }

    // A control of a button description file ("label,left,top,width,height,tip,flags");
    // empty when it is missing.
    LayoutBox Box(const std::string& file, const std::string& section,
                  const std::string& item) const {
        const std::vector<std::string> fields = Fields(Text(file, section, item));
        if (fields.size() < 5) {
            return {};
        }
        return {std::atoi(fields[1].c_str()), std::atoi(fields[2].c_str()),
                std::atoi(fields[3].c_str()), std::atoi(fields[4].c_str())};
    }
    // A control of the plug-in's "Buttons.xml".
    LayoutBox Button(const std::string& section, const std::string& item) const {
        return Box("Buttons.xml", section, item);
    }

    const std::string& Folder() const { return folder_; }

private:
    std::string Read(const std::string& file) const {
        std::ifstream in(folder_ + file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> Fields(const std::string& text) {
        std::vector<std::string> fields;
        std::stringstream in(text);
        for (std::string field; std::getline(in, field, ',');) {
            fields.push_back(field);
        }
        return fields;
    }

    std::string folder_;
};
