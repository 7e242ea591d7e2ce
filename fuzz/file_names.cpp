// File names as the user types them into a name field or a file names them: the input as a
// 40-character field (blank-padded) through the checks of the modules' name fields, as the
// graph dialogs' 21-character name with their default extension, and as a DOS name resolved
// to a host path. A name the check takes has no blank before it; a normalized name is one the
// check takes, and it stays the same when normalized again (unless it holds "..",
// whose second dot clears the extension mark, so that each normalization adds an extension
// again); the graph name always ends within its buffer; a resolved name's last part holds no
// separator.
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_target.h"
#include "graph/ui/file_names.h"
#include "host/dos_names.h"
#include "modlib/core/dos/file_names.h"

namespace {

constexpr int kField = modlib::kFileNameLength;

void check_field(const uint8_t* data, size_t size) {
    char field[kField + 1];
    std::memset(field, ' ', sizeof field);
    std::memcpy(field, data, std::min<size_t>(size, kField));
    const int prefix = modlib::directory_prefix_length(field);
    FUZZ_REQUIRE(prefix >= 0 && prefix <= kField, "a directory part lies inside the field");
    int position = 0;
    modlib::extension_position(field, kField, position);
    FUZZ_REQUIRE(position >= 1 && position <= kField, "the last three characters lie inside the field");

    char checked[kField + 1];
    std::memcpy(checked, field, sizeof checked);
    int end = 0, extension = 0;
    const int invalid = modlib::check_file_name(checked, end, extension);
    FUZZ_REQUIRE(end >= 0 && end <= kField && extension >= 0 && extension <= end,
                 "a name's end and extension lie inside the field");
    if (invalid) return;
    FUZZ_REQUIRE(checked[0] != ' ', "a name the check takes starts without a blank");

    char normal[kField + 1];
    std::memcpy(normal, field, sizeof normal);
    if (modlib::normalize_file_name(normal) != 0) return;
    char twice[kField + 1];
    std::memcpy(twice, normal, sizeof twice);
    FUZZ_REQUIRE(modlib::check_file_name(twice, end, extension) == 0, "a normalized name is a name the check takes");
    FUZZ_REQUIRE(modlib::normalize_file_name(twice) == 0, "a normalized name is normalized again");
    const bool double_dot = std::strstr(std::string(normal, kField).c_str(), "..") != nullptr;
    FUZZ_REQUIRE(double_dot || std::memcmp(twice, normal, sizeof twice) == 0,
                 "a normalized name stays the same when normalized again");
    char dos[kField + 1];
    modlib::to_dos_name(normal, dos);
    FUZZ_REQUIRE(dos[kField] == '\0', "a DOS name ends in its 41 bytes");
    modlib::file_exists(dos);
}

void check_graph_name(const uint8_t* data, size_t size) {
    char buffer[graph_ui::kFileNameChars + 1] = {};
    std::memcpy(buffer, data, std::min(size, sizeof buffer));
    const bool ended = std::memchr(buffer, 0, sizeof buffer) != nullptr;
    graph_ui::add_default_extension(graph_ui::FileNameBuffer(buffer, sizeof buffer), "qrg");
    FUZZ_REQUIRE(!ended || std::memchr(buffer, 0, sizeof buffer) != nullptr, "a graph name ends within its buffer");
}

void check_dos_path(const uint8_t* data, size_t size) {
    const std::string name(fuzz::input_text(data, std::min<size_t>(size, 255)));
    for (host::Wildcards w : {host::Wildcards::kRefuse, host::Wildcards::kAllowInLeaf}) {
        host::ResolvedName out;
        const int rc = host::resolve_dos_path(name.c_str(), w, out);
        FUZZ_REQUIRE(rc == 0 || rc == -2 || rc == -3, "a name resolves or is refused as empty or not a DOS name");
        if (rc != 0) continue;
        FUZZ_REQUIRE(out.leaf.find('/') == std::string::npos, "a resolved name's last part holds no separator");
        FUZZ_REQUIRE(out.leaf.empty() || out.path == host::join_host_path(out.directory, out.leaf),
                     "a resolved name is its directory and its last part");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    check_field(data, size);
    check_graph_name(data, size);
    check_dos_path(data, size);
    return 0;
}
