// The layers of the source tree: every file of a layer includes only headers of its own layer
// and of the layers below it, so that the folders, the build targets and the layering are the
// same thing. The modules and the graph programs stand side by side: none includes another,
// and what two of them share lives in the library. A new include of a higher layer or of
// another module fails here with the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A layer by the folder that holds it, with the layers it may include.
struct Layer {
    std::string folder;
    std::vector<std::string> may_include;
};

const std::vector<Layer>& layers() {
    static const std::vector<Layer> table = {
        {"host", {"host"}},
        {"modlib/stats", {"modlib/stats"}},
        {"modlib/core", {"host", "modlib/stats", "modlib/core"}},
        {"modlib/ui", {"host", "modlib/stats", "modlib/core", "modlib/ui"}},
        // The graph programs share the records and files of the core, never the modules'
        // screens.
        {"graph", {"host", "modlib/stats", "modlib/core", "graph"}},
        {"exp", {"host", "modlib/stats", "modlib/core", "modlib/ui", "exp"}},
        {"qua", {"host", "modlib/stats", "modlib/core", "modlib/ui", "qua"}},
        {"pro", {"host", "modlib/stats", "modlib/core", "modlib/ui", "pro"}},
    };
    return table;
}

bool under(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The layer a project path belongs to (the longest folder that holds it), or nullptr.
const Layer* layer_of(const std::string& path) {
    const Layer* found = nullptr;
    for (const Layer& l : layers())
        if (under(path, l.folder) && (!found || l.folder.size() > found->folder.size())) found = &l;
    return found;
}

std::string source_root() {
    const char* fixtures = std::getenv("QRX_TEST_FIXTURES");  // <root>/tests
    return fixtures ? fs::path(fixtures).parent_path().string() : ".";
}

struct Upward {
    std::string file;
    int line;
    std::string header;
};

std::vector<Upward> upward_includes(const std::string& root) {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Upward> found;
    for (const Layer& layer : layers()) {
        const fs::path folder = fs::path(root) / layer.folder;
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (layer_of(file) != &layer) continue;  // a nested layer checks its own files
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                const Layer* target = layer_of(m[1].str());
                if (!target) continue;  // a header of the system or of the tests
                bool allowed = false;
                for (const std::string& f : layer.may_include) allowed |= f == target->folder;
                if (!allowed) found.push_back({file, line, m[1].str()});
            }
        }
    }
    return found;
}

TEST(Layers, NoFileIncludesAHeaderOfAHigherLayer) {
    const std::string root = source_root();
    ASSERT_TRUE(fs::exists(fs::path(root) / "modlib")) << root;
    for (const Upward& u : upward_includes(root))
        ADD_FAILURE() << u.file << ":" << u.line << " includes " << u.header;
}

// The check itself finds an upward include: a small tree of its own with one.
TEST(Layers, AnUpwardIncludeIsFound) {
    const fs::path root = fs::temp_directory_path() / "qrx-layers-test";
    fs::remove_all(root);
    fs::create_directories(root / "modlib/core/data");
    fs::create_directories(root / "modlib/ui/screen");
    std::ofstream(root / "modlib/ui/screen/frames.h") << "#pragma once\n";
    std::ofstream(root / "modlib/core/data/reader.cpp")
        << "#include <cstdint>\n#include \"modlib/core/data/reader.h\"\n"
        << "#include \"modlib/ui/screen/frames.h\"\n";
    std::ofstream(root / "modlib/ui/screen/frames.cpp") << "#include \"modlib/core/data/reader.h\"\n";
    const auto found = upward_includes(root.string());
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "modlib/core/data/reader.cpp");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].header, "modlib/ui/screen/frames.h");
}

// A module that includes another module is found, the graph programs included.
TEST(Layers, AnIncludeOfAnotherModuleIsFound) {
    const fs::path root = fs::temp_directory_path() / "qrx-layers-modules-test";
    fs::remove_all(root);
    for (const char* folder : {"exp", "qua/shewhart", "pro/gage", "graph/see"})
        fs::create_directories(root / folder);
    std::ofstream(root / "qua/shewhart/chart.h") << "#pragma once\n";
    std::ofstream(root / "pro/gage/specs.cpp")
        << "#include \"pro/gage/specs.h\"\n#include \"modlib/ui/screen/frames.h\"\n"
        << "#include \"qua/shewhart/chart.h\"\n";
    std::ofstream(root / "exp/design.cpp") << "#include \"pro/pa_main.h\"\n";
    std::ofstream(root / "qua/shewhart/chart.cpp") << "#include \"exp/design_spec.h\"\n";
    std::ofstream(root / "graph/see/viewer.cpp")
        << "#include \"modlib/core/graph/graph_records.h\"\n#include \"qua/qc_main.h\"\n";
    auto found = upward_includes(root.string());
    fs::remove_all(root);
    std::sort(found.begin(), found.end(),
              [](const Upward& a, const Upward& b) { return a.file < b.file; });
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].file, "exp/design.cpp");
    EXPECT_EQ(found[0].header, "pro/pa_main.h");
    EXPECT_EQ(found[1].file, "graph/see/viewer.cpp");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].header, "qua/qc_main.h");
    EXPECT_EQ(found[2].file, "pro/gage/specs.cpp");
    EXPECT_EQ(found[2].line, 3);
    EXPECT_EQ(found[2].header, "qua/shewhart/chart.h");
    EXPECT_EQ(found[3].file, "qua/shewhart/chart.cpp");
    EXPECT_EQ(found[3].header, "exp/design_spec.h");
}

}  // namespace
