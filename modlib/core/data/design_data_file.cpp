// A new data file from chosen variables of the open one plus new variables, with the
// descriptive areas of the chosen ones carried over.
#include <cstring>
#include <vector>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

// The old file's descriptive blocks and areas, read and checked before anything is used.
struct OldAreas {
    std::vector<int16_t> counts;
    std::vector<int32_t> offsets;
    std::vector<int32_t> texts;
    std::vector<uint8_t> names;
};

int read_old_areas(int unit, const FileLayout& l, int16_t nv, OldAreas& a) {
    if (l.has_value_labels) {
        a.counts.resize(size_t(nv));
        a.offsets.resize(size_t(nv));
        int32_t at = l.block6_offset;
        if (read_unit_at(unit, at, a.counts.data(), 2 * nv) != 0) return 1;
        at += 2 * nv;
        if (read_unit_at(unit, at, a.offsets.data(), 4 * nv) != 0) return 1;
        at += 4 * nv;
        if (l.has_label_texts) {
            a.texts.resize(size_t(nv) + 1);
            if (read_unit_at(unit, at, a.texts.data(), 4 * nv + 4) != 0) return 1;
        }
        if (check_label_blocks(nv, a.counts.data(), a.offsets.data(),
                               l.has_label_texts ? a.texts.data() : nullptr, l.label_area_size,
                               l.text_area_size) != 0)
            return 1;
    }
    if (l.has_long_names) {
        a.names.resize(size_t(l.name_area_size));
        if (read_unit_at(unit, l.name_area_offset, a.names.data(), l.name_area_size) != 0) return 1;
        if (check_name_area(a.names.data(), l.name_area_size, nv) != 0) return 1;
    }
    return 0;
}

// The variable whose labels a variable uses (itself unless it borrows them).
int label_owner(const OldAreas& a, int v) {
    while (a.counts[size_t(v - 1)] < 0) v = -a.counts[size_t(v - 1)];
    return v;
}

// The new file's label blocks, long names and areas, planned from the old file's. A variable
// that borrows labels gets a copy of its owner's, as the owner need not be among the chosen.
struct NewAreas {
    std::vector<int16_t> counts;
    std::vector<int32_t> offsets;
    std::vector<int32_t> texts;
    std::vector<uint8_t> names;
    int32_t label_size = 0;
    int32_t text_size = 0;
};

bool request_is_sound(const DesignFileRequest& r, int16_t nv_old) {
    const int total = r.n_old + r.n_new;
    if (r.n_old < 0 || r.n_new < 0 || total < 1 || total > kMaxVariables ||
        unit_number_invalid(r.data_unit) || unit_number_invalid(r.new_unit))
        return false;
    for (int i = 0; i < r.n_old; ++i)
        if (r.old_numbers[i] < 1 || r.old_numbers[i] > nv_old) return false;
    return true;
}

// The chosen variables' names, codes and formats from slot 1, the new ones after them.
void gather_variables(const DesignFileRequest& r, int vs) {
    for (int i = 1; i <= r.n_old; ++i) {
        const int v = r.old_numbers[i - 1];
        std::memcpy(r.names + 8 * (i - 1), r.old_names + 8 * (v - 1), 8);
        std::memcpy(r.missing + vs * (i - 1), r.old_missing + vs * (v - 1), size_t(vs));
        r.formats[i - 1] = r.old_formats[v - 1];
    }
    for (int i = 1; i <= r.n_new; ++i) {
        const int k = r.n_old + i, j = kMaxVariables - r.n_new + i;
        std::memmove(r.names + 8 * (k - 1), r.names + 8 * (j - 1), 8);
        std::memmove(r.missing + vs * (k - 1), r.missing + vs * (j - 1), size_t(vs));
        r.formats[k - 1] = r.formats[j - 1];
    }
}

NewAreas plan_new_areas(const DesignFileRequest& r, const FileLayout& old, const OldAreas& areas) {
    const int total = r.n_old + r.n_new;
    NewAreas n;
    n.counts.assign(size_t(total), 0);
    n.offsets.assign(size_t(total), 0);
    n.texts.assign(size_t(total) + 1, 0);
    if (r.n_old > 0 && old.has_value_labels) {
        for (int i = 1; i <= r.n_old; ++i) {
            const int o = label_owner(areas, r.old_numbers[i - 1]);
            n.counts[size_t(i - 1)] = areas.counts[size_t(o - 1)];
            n.offsets[size_t(i - 1)] = n.label_size;
            n.label_size += 14 * n.counts[size_t(i - 1)];
            if (old.has_label_texts) {
                n.texts[size_t(i - 1)] = n.text_size;
                n.text_size += areas.texts[size_t(o)] - areas.texts[size_t(o - 1)];
            }
        }
        if (n.label_size == 0) n.text_size = 0;
        for (int k = r.n_old + 1; k <= total + 1; ++k) n.texts[size_t(k - 1)] = n.text_size;
    }
    if (r.n_old > 0 && old.has_long_names) {
        size_t at = 0;
        while (at < areas.names.size()) {
            int16_t variable;
            std::memcpy(&variable, &areas.names[at], 2);
            const size_t length = 3 + size_t(areas.names[at + 2]);
            for (int16_t i = 1; i <= r.n_old; ++i) {
                if (r.old_numbers[i - 1] != variable) continue;
                const size_t end = n.names.size();
                n.names.insert(n.names.end(), areas.names.begin() + long(at),
                               areas.names.begin() + long(at + length));
                std::memcpy(&n.names[end], &i, 2);
            }
            at += length;
        }
    }
    return n;
}

// The new file's header and blocks 1 to 5 (blocks 6 to 8 are written with the areas).
int write_new_header(const DesignFileRequest& r, int vs) {
    const int total = r.n_old + r.n_new;
    SizesRecord sizes{};
    char header[kHeaderTextLength];
    std::memcpy(header, r.header80, sizeof header);
    std::vector<uint8_t> scratch(size_t(4 * total + 4), 0);
    BlockBuffers b{};
    b[0] = {&sizes, sizeof sizes};
    b[1] = {header, sizeof header};
    b[2] = {r.names, 8 * total};
    b[3] = {r.formats, 2 * total};
    b[4] = {r.missing, vs * total};
    for (int i = 5; i < 8; ++i) b[size_t(i)] = {scratch.data(), int32_t(scratch.size())};
    BlockTable table{};
    int16_t blocks = 0;
    int status = 999;
    NewDataFile file;
    file.unit = r.new_unit;
    file.cases = r.cases;
    file.variables = int16_t(total);
    file.file_name = r.file_name;
    file.value_size = int16_t(vs);
    file.display_name = r.display_name;
    file.report_column = r.report_column;
    return write_data_file_header(file, blocks, table, b, status);
}

// Long names, label blocks, labels and texts into the new file: 0, or 1 on a transfer error.
int copy_areas(const DesignFileRequest& r, const FileLayout& old, const OldAreas& areas,
               const NewAreas& n) {
    const int total = r.n_old + r.n_new;
    const FileLayout& l = file_layout();
    if (!n.names.empty() && write_unit_at(r.new_unit, l.name_area_offset, n.names.data(),
                                          int32_t(n.names.size())) != 0)
        return 1;
    if (!l.has_value_labels) return 0;
    int32_t at = l.block6_offset;
    if (write_unit_at(r.new_unit, at, n.counts.data(), 2 * total) != 0) return 1;
    at += 2 * total;
    if (write_unit_at(r.new_unit, at, n.offsets.data(), 4 * total) != 0) return 1;
    at += 4 * total;
    if (l.has_label_texts && write_unit_at(r.new_unit, at, n.texts.data(), 4 * total + 4) != 0)
        return 1;
    std::vector<uint8_t> buffer;
    auto copy = [&](int32_t from, int32_t to, int32_t count) {
        buffer.resize(size_t(count));
        return read_unit_at(r.data_unit, from, buffer.data(), count) == 0 &&
               write_unit_at(r.new_unit, to, buffer.data(), count) == 0;
    };
    for (int i = 1; i <= r.n_old; ++i) {
        const int o = label_owner(areas, r.old_numbers[i - 1]);
        if (!copy(old.label_area_offset + areas.offsets[size_t(o - 1)],
                  l.label_area_offset + n.offsets[size_t(i - 1)], 14 * n.counts[size_t(i - 1)]))
            return 1;
        if (!l.has_label_texts) continue;
        if (!copy(old.text_area_offset + areas.texts[size_t(o - 1)],
                  l.text_area_offset + n.texts[size_t(i - 1)],
                  areas.texts[size_t(o)] - areas.texts[size_t(o - 1)]))
            return 1;
    }
    return 0;
}

// A file that failed part way is never put in place.
int give_up(const DesignFileRequest& r) {
    abandon_unit(r.new_unit);
    return -1;
}

}  // namespace

int write_design_data_file(const DesignFileRequest& r, int16_t& old_count) {
    auto& s = session_block();
    const int16_t nv_old = s.variable_count;
    old_count = nv_old;
    keep_file_layout(0);
    if (!request_is_sound(r, nv_old)) return -1;
    const FileLayout old = file_layout();
    const int vs = old.value_size == 8 ? 8 : 4;

    OldAreas areas;
    const bool with_areas = old.has_long_names || old.has_value_labels || old.has_label_texts;
    if (r.n_old > 0 && with_areas && read_old_areas(r.data_unit, old, nv_old, areas) != 0)
        return -1;
    const int total = r.n_old + r.n_new;
    s.variable_count = int16_t(total);
    gather_variables(r, vs);
    const NewAreas n = plan_new_areas(r, old, areas);

    FileLayout& l = file_layout();
    l.name_area_size = int16_t(n.names.size());
    l.label_area_size = n.label_size;
    l.text_area_size = n.label_size > 0 ? n.text_size : 0;
    compute_file_layout(int16_t(total));

    if (write_new_header(r, vs) != 0) return -1;
    const int64_t data_position = unit_table().position[r.data_unit - 1];
    if (copy_areas(r, old, areas, n) != 0) return give_up(r);
    unit_table().position[r.data_unit - 1] = data_position;
    unit_table().position[r.new_unit - 1] = l.case_offset;
    return 0;
}

}  // namespace modlib
