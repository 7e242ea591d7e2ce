// Screen texts of the layout editor written as UTF-8 in the source and shown in code page
// 437: each text is converted once, on first use, and kept for the run, so that the markup
// of a screen reads as the screen itself.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace graph_lay {

// One text in code page 437; a character the code page lacks becomes '?'.
std::string cp437_text(const char* utf8);

// A list of texts ended by a null pointer, as the menus and choice fields take them.
class ScreenLines {
public:
    ScreenLines(std::initializer_list<const char*> utf8_lines);
    const char* const* lines() const { return pointers_.data(); }
    int size() const { return int(texts_.size()); }
    // Line i, for the routines that write a text of a list themselves.
    const char* at(int i) const { return texts_[size_t(i)].c_str(); }

private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

}  // namespace graph_lay
