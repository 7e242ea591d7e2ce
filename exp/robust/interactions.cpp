// The alias structure and the standard interaction table of a robust design.
#include "exp/robust/interactions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Tests every pair of factors against every factor column, then turns the result into a symmetric
// table of labels. The alias pass fills the shared alias_tables() with marks, counts and flags,
// and the table pass reads them back, so it has something to show only after an alias pass. The
// two passes share just the pair number p and must walk the pairs in the same order. Either pass
// returns 1 at once on the break key, leaving its tables partly filled.
constexpr int kArrayL27 = 9;

struct Contrasts {
    int8_t rows[kMaxContrasts][kMaxRobustRuns];
    int count = 0;
    ContrastSet set() const { return {rows, count}; }
};

// The clamp keeps every index inside AliasTables: 31 factors make 465 pairs, within kMaxPairs.
int factor_count() { return std::clamp<int>(orthogonal_array_catalog().factors, 0, kMaxAliasFactors); }
int run_count() { return std::clamp<int>(orthogonal_array_catalog().runs, 0, kMaxRobustRuns); }

// The contrasts of factor f; clears `balanced` when one does not sum to 0.
void contrasts_of(int f, Contrasts& c, uint8_t& balanced) {
    const RobustRunTable& t = robust_run_table();
    // One level gives no contrasts, and such a factor then comes out as not confounded with
    // anything.
    const int levels = std::clamp<int>(t.factor_levels[f - 1], 1, kMaxLevel);
    c.count = levels - 1;
    if (!column_contrasts(c.rows, t.run_level[f - 1], levels, run_count())) balanced = 0;
}

bool generated_l27() {
    return design_spec().mode == kModeGenerate && orthogonal_array_catalog().chosen == kArrayL27;
}

// The note over the progress bar.
void progress_note(const char* text) {
    const SessionBlock& s = session_block();
    char line[50];
    std::memset(line, ' ', sizeof line);
    // Copies no terminator and cuts the text at 50 characters; the blanks around it overwrite a
    // longer earlier note.
    std::memcpy(line, text, std::min(std::strlen(text), sizeof line));
    set_colour_window();
    write_text_at(s.progress_rows_actual - 1, s.progress_bar_column, int(sizeof line), line);
    set_colour_normal();
}

// The break key, polled inside a computation: true (the progress window closed) to stop.
bool broken_off() {
    if (poll_break_key() == 0) return false;
    if (progress_bar_open()) finish_progress_bar();
    return true;
}

// write_factor_label sets only two characters, so the other six must be blanked first. The label
// has no terminator.
void set_label8(char* label8, int factor, bool letters) {
    std::memset(label8, ' ', kFactorLabelLength);
    write_factor_label(label8, factor, letters);
}

int alias_structure() {
    AliasTables& t = alias_tables();
    const int k = factor_count(), n = run_count();
    const bool letters = sheet_toggle_flag() != 0;
    const bool l27 = generated_l27();
    const RobustRunTable& runs = robust_run_table();
    t.pairs = int16_t(k * (k - 1) / 2);
    t.two_level = 1;
    for (int f = 1; f <= k; ++f)
        if (runs.factor_levels[f - 1] != 2) t.two_level = 0;
    t.balanced = 1;
    t.largest_count = -1;
    // Nothing of an earlier design stays among the marks.
    std::memset(t.marks, ' ', sizeof t.marks);
    std::memset(t.counts, 0, sizeof t.counts);
    open_progress_bar(int32_t(t.pairs) * k);
    progress_note("Computing aliases of two-way interactions ...");
    static Contrasts cx, cj, cl;
    int32_t step = 0;
    for (int x = 1; x <= k; ++x) {
        contrasts_of(x, cx, t.balanced);
        // Pairs are numbered from 1 with the first factor slowest: for 4 factors, (1,2) is 1,
        // (1,4) is 3 and (2,3) is 4.
        int p = 0;
        for (int j = 1; j <= k; ++j) {
            contrasts_of(j, cj, t.balanced);
            for (int l = j + 1; l <= k; ++l) {
                ++p;
                // Counts and labels belong to the pair, not to column x. They are set on the first
                // pass only, because counts add up over all the later ones.
                if (x == 1) {
                    t.counts[p - 1] = 0;
                    write_factor_label(t.pair_labels[p - 1][0], j, letters);
                    write_factor_label(t.pair_labels[p - 1][1], l, letters);
                }
                if (broken_off()) return 1;
                contrasts_of(l, cl, t.balanced);
                char& mark = t.marks[x - 1][p - 1];
                switch (confounding_of_interaction(cx.set(), cj.set(), cl.set(), n)) {
                case kCompletelyConfounded:
                    mark = '*';
                    ++t.counts[p - 1];
                    t.largest_count = std::max(t.largest_count, t.counts[p - 1]);
                    break;
                case kPartlyConfounded:
                    // In a two-level design a partial alias gets 'p', which the table skips.
                    // Otherwise it gets '*', counted here only for the generated L27, so that in
                    // every design whose cells are filled the count equals the number of stars.
                    mark = t.two_level ? 'p' : '*';
                    if (l27) ++t.counts[p - 1];
                    break;
                case kNotConfounded: mark = ' '; break;
                default: break;
                }
                advance_progress_bar(++step);
            }
        }
        set_label8(t.factor_labels[x - 1], x, letters);
    }
    finish_progress_bar();
    return 0;
}

// The labels of the factors marked "*" for pair p into the cell, "..." when they do not
// fit; true when one was written.
bool write_table_cell(char* cell, int p, int k, bool letters) {
    const AliasTables& t = alias_tables();
    // position is the 1-based place of the next label in the 8-character cell. One-character
    // labels give "A,B,C", and with a fourth "A,B,C..."; 10, 11 and 12 give "10,11...".
    int position = 1, written = 0;
    for (int m = 1; m <= k; ++m) {
        if (t.marks[m - 1][p - 1] != '*') continue;
        write_factor_label(cell + position - 1, m, letters);
        ++written;
        position += 2;
        // The pair's count tells whether another star follows, which decides between a comma, the
        // dots and stopping.
        const bool more = written < t.counts[p - 1];
        if (more && position >= 6) {
            std::memcpy(cell + 5, "...", 3);
            break;
        }
        // A one-character label was written with a trailing blank; stepping back puts the comma
        // over it.
        const bool one_character = letters ? m <= 26 : m < 10;
        if (one_character) --position;
        if (!more) break;
        cell[position - 1] = ',';
        ++position;
    }
    return written > 0;
}

int interaction_table() {
    AliasTables& t = alias_tables();
    const int k = factor_count();
    const bool letters = sheet_toggle_flag() != 0;
    // For any other design the cells stay blank and no_interaction stays 1.
    const bool two_level = t.two_level || generated_l27();
    t.no_interaction = 1;
    // With fewer than two factors there are no pairs, and the bar still gets a total of 1.
    open_progress_bar(std::max<int>(t.pairs, 1));
    progress_note("Computing standard interaction table ...");
    int p = 0;
    for (int i = 1; i <= k; ++i) {
        set_label8(t.factor_labels[i - 1], i, letters);
        std::memcpy(t.table[i - 1][i - 1], t.factor_labels[i - 1], 8);
        for (int l = i + 1; l <= k; ++l) {
            ++p;
            if (broken_off()) return 1;
            char* lower = t.table[i - 1][l - 1];
            std::memset(lower, ' ', 8);
            std::memset(t.table[l - 1][i - 1], ' ', 8);
            if (two_level && write_table_cell(lower, p, k, letters)) t.no_interaction = 0;
            // The mirrored cell gets the same text, so a pair can be looked up in either order.
            std::memcpy(t.table[l - 1][i - 1], lower, 8);
            advance_progress_bar(p);
        }
    }
    finish_progress_bar();
    return 0;
}

}  // namespace

AliasTables& alias_tables() {
    static AliasTables tables = [] {
        AliasTables t{};
        // Value initialisation leaves zero bytes, while marks and cells use blanks for "nothing
        // here".
        std::memset(t.marks, ' ', sizeof t.marks);
        std::memset(t.table, ' ', sizeof t.table);
        t.no_interaction = 1;
        return t;
    }();
    return tables;
}

bool column_contrasts(int8_t (*rows)[kMaxRobustRuns], const uint8_t* level_of_run, int levels, int n) {
    bool balanced = true;
    for (int j = 1; j <= levels - 1 && j <= kMaxContrasts; ++j) {
        const int v = levels - j;
        int sum = 0;
        for (int r = 0; r < n; ++r) {
            const int level = level_of_run[r];
            // For 3 levels the first row is -1, -1, 2 and the second -1, 1, 0 at levels 1, 2, 3.
            // Each sums to 0 when those levels occur equally often.
            const int value = level == v + 1 ? v : level <= v ? -1 : 0;
            rows[j - 1][r] = int8_t(value);
            sum += value;
        }
        if (sum != 0) balanced = false;
    }
    return balanced;
}

int confounding_of_interaction(const ContrastSet& x, const ContrastSet& y, const ContrastSet& z, int n) {
    int64_t t = 0, a = 0, b = 0;
    for (int i = 0; i < x.count; ++i)
        for (int j = 0; j < y.count; ++j)
            for (int l = 0; l < z.count; ++l) {
                int64_t xyz = 0, xx = 0, yz2 = 0;
                for (int r = 0; r < n; ++r) {
                    const int64_t yz = int64_t(y.rows[j][r]) * z.rows[l][r];
                    xyz += x.rows[i][r] * yz;
                    xx += int64_t(x.rows[i][r]) * x.rows[i][r];
                    yz2 += yz * yz;
                }
                // Taken per triple, so that sums of opposite sign cannot cancel and hide an alias.
                t += std::llabs(xyz);
                a += std::llabs(xx);
                b += std::llabs(yz2);
            }
    if (t == 0) return kNotConfounded;
    // t, a and b stay below 2^31 for 9 levels and 100 runs; their squares and products
    // need the 64 bits.
    if (a > 0 && b > 1) {
        const int64_t t2 = t * t, ab = a * b;
        // Exact, since all sums are integers. With two levels and 4 runs where x equals yz, t, a
        // and b are all 4, and 16 = 16. With 12 runs and a sum of 4, 16 < 144 is partial.
        if (t2 == ab) return kCompletelyConfounded;
        if (t2 < ab) return kPartlyConfounded;
    }
    // By the Cauchy-Schwarz inequality t2 cannot exceed ab, so this is reached only when b is 1.
    return kNeither;
}

void write_factor_label(char* label2, int factor, bool letters) {
    if (letters) {
        if (factor <= 26) {
            label2[0] = char('A' + factor - 1);
            label2[1] = ' ';
        } else {
            label2[0] = 'A';
            // Factor 27 becomes "AA" and factor 31 "AE".
            label2[1] = char('A' + factor - 27);
        }
        return;
    }
    if (factor < 10) {
        label2[0] = char('0' + factor);
        label2[1] = ' ';
    } else {
        label2[0] = char('0' + factor / 10 % 10);
        label2[1] = char('0' + factor % 10);
    }
}

int interaction_and_aliases(int mode) {
    // An alias run leaves the table's cells as they were, so they match the new marks only after
    // mode 2 has run again.
    return mode == 2 ? interaction_table() : alias_structure();
}

}  // namespace design
