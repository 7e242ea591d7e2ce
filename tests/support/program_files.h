// Files of the program tests: data files in the package's format built by hand, the demo's
// configuration with a chosen data file and graph route, and graph files read back (titles,
// plot records and their points) as the file route hands them to the graph driver.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "modlib/core/graph/graph_records.h"
#include "tests/support/headless_run.h"

namespace testing_support {

struct DataColumn {
    std::string name;
    int width = 8;
    int decimals = 2;
};

// A raw-data file: header, the five blocks and the cases from byte 512 (a missing value is
// nullopt).
inline std::string data_file(const std::string& header, const std::vector<DataColumn>& columns,
                             const std::vector<std::vector<std::optional<double>>>& rows,
                             int value_size = 4) {
    std::string out;
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    auto put32 = [&](int32_t v) { put(&v, 4); };
    auto put16 = [&](int16_t v) { put(&v, 2); };
    auto text = [&](const std::string& s, size_t width) {
        std::string t = s.substr(0, width);
        t.resize(width, ' ');
        out += t;
    };
    const int nv = int(columns.size());
    out += "QRX ";
    put32(-9876);
    put32(int32_t(rows.size()));
    put32(nv);
    put32(value_size);
    put32(5);
    for (int16_t length : {int16_t(20), int16_t(80), int16_t(8 * nv), int16_t(2 * nv), int16_t(value_size * nv)})
        put16(length);
    for (int i = 0; i < 5; ++i) put32(0);
    text(header, 80);
    for (const auto& c : columns) text(c.name, 8);
    for (const auto& c : columns) put16(int16_t(c.width | (c.decimals << 8)));
    for (int i = 0; i < nv * value_size; ++i) out += char(0xFF);
    out.resize((out.size() + 511) / 512 * 512, '\0');
    for (const auto& row : rows)
        for (const auto& v : row) {
            if (!v) {
                for (int i = 0; i < value_size; ++i) out += char(0xFF);
            } else if (value_size == 8) {
                const double d = *v;
                put(&d, 8);
            } else {
                const float f = float(*v);
                put(&f, 4);
            }
        }
    return out;
}

using Rows = std::vector<std::vector<std::optional<double>>>;

// "conf_qrx" of the demo with line 6's spawn word (columns 71-72) replaced.
inline std::string with_spawn_mode(const std::string& conf, int mode) {
    std::string text = conf;
    size_t at = 0;
    for (int line = 1; line < 6 && at != std::string::npos; ++line) at = text.find("\r\n", at) + 2;
    if (at == std::string::npos || at + 72 > text.size()) return text;
    text.replace(at + 70, 2, " " + std::to_string(mode));
    return text;
}

// The demo's configuration naming the data file in its line 3, so that the module opens it.
inline void with_conf_naming(const TempDir& dir, const std::string& name, int spawn_mode = 0) {
    std::string conf = read_file(demo_file("conf_qrx"));
    conf.replace(2 * 81, 79, name + std::string(79 - name.size(), ' '));
    if (spawn_mode) conf = with_spawn_mode(conf, spawn_mode);
    write_file(dir.file("conf_qrx"), conf);
}

// A data file of the columns and rows in the folder, opened by the module.
inline void with_data(const TempDir& dir, const std::string& name, const std::vector<DataColumn>& columns,
                      const Rows& rows) {
    with_conf_naming(dir, name);
    write_file(dir.file(name), data_file("TEST DATA", columns, rows));
}

// What a graph file holds of a chart.
struct GraphFileChart {
    bool ok = false;
    std::vector<std::string> titles;  // 11
    modlib::AxesRecord axes{};
    modlib::ScaleValueTable tables[3]{};
    std::vector<modlib::PlotRecord> plots;
    std::vector<std::vector<modlib::GraphPoint>> points;
};

inline GraphFileChart read_graph_file(const std::string& bytes) {
    GraphFileChart g;
    size_t at = 0;
    auto take = [&](void* to, size_t n) {
        if (at + n > bytes.size()) return false;
        if (to) std::memcpy(to, bytes.data() + at, n);
        at += n;
        return true;
    };
    uint8_t head[5], context[26];
    if (!take(head, 5) || head[0] != 5 || head[1] != 4 || head[2] != 3 || head[3] != 6) return g;
    if (!take(context, 26)) return g;
    for (int t = 0; t < modlib::kTitleCount; ++t) {
        modlib::TitleRecord title;
        if (!take(&title, sizeof title)) return g;
        title.text[80] = '\0';
        g.titles.emplace_back(title.text);
    }
    uint8_t counts[4];
    if (!take(nullptr, 18) || !take(counts, 4) || !take(nullptr, 1 + 4 + 1 + 1 + 1)) return g;
    int16_t extra = 0;
    if (!take(&extra, 2) || !take(nullptr, size_t(extra) * 20)) return g;
    if (!take(&g.axes, sizeof g.axes)) return g;
    for (auto& table : g.tables)
        if (!take(&table, sizeof table)) return g;
    if (!take(nullptr, 468 + size_t(counts[1]) * 62 + size_t(counts[2]) * 46)) return g;
    for (int p = 0; p < counts[0]; ++p) {
        modlib::PlotRecord plot;
        if (!take(&plot, sizeof plot)) return g;
        std::vector<modlib::GraphPoint> pts(size_t(plot.stored_points));
        if (!take(pts.data(), pts.size() * 8)) return g;
        char flag;
        if (!take(&flag, 1) || flag != '0') return g;
        for (int w = 0; w < 2; ++w)
            if (!take(&flag, 1) || flag != '0') return g;
        uint8_t extra_present, text_length;
        if (!take(&extra_present, 1) || (extra_present && !take(nullptr, 4))) return g;
        if (!take(&text_length, 1) || (text_length && !take(nullptr, size_t(text_length) + 1))) return g;
        g.plots.push_back(plot);
        g.points.push_back(pts);
    }
    char last;
    g.ok = take(&last, 1) && last == '0' && at == bytes.size();
    return g;
}

}  // namespace testing_support
