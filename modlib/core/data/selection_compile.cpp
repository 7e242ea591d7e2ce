// The selection compiler: the tokenizer (operands, constants, quoted labels) and the
// postfix pass with one operator stack per bracket level.
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/output/number_parse.h"

namespace modlib {
namespace {

constexpr int kMaxLevels = 11;  // the outer level and 10 nested brackets
constexpr double kIntegerLimit = 1e31;

const char* const kMessages[12] = {
    "",
    "Unrecognizable value          ",
    "Constant out of range         ",
    "Bad constant symbol           ",
    "Bad variable symbol           ",
    "Variable number out of range  ",
    "Too many left brackets        ",
    "Logical expression expected   ",
    "Too many rigth brackets       ",
    "Logical operator or ) expected",
    "Relational operator expected  ",
    "Variable or constant expected ",
};

struct Token {
    int16_t code;
    int16_t position;
};

bool is_relation(int code) { return code <= kCodeEqual && code >= kCodeGreaterEqual; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Tokenizer {
    SelectionCondition& sc;
    int16_t variables;
    LabelLookup labels;
    int vs;
    std::vector<Token> tokens;
    int error = 0;
    int error_position = 0;

    int fail(int e, int position) {
        error = e;
        error_position = position;
        return e;
    }

    // A new constant; its code, or 0 when the pool is full.
    int16_t add_constant(double value) {
        const int index = sc.next_constant_code - kFirstConstantCode;  // 0-based
        if ((index + 1) * vs > kConstantPoolBytes || sc.next_constant_code >= kMaxConstantCode + 1)
            return 0;
        set_constant(sc.next_constant_code, value);
        return sc.next_constant_code++;
    }
    void set_constant(int code, double value) {
        uint8_t* at = sc.constants + (code - kFirstConstantCode) * vs;
        if (vs == 8) {
            std::memcpy(at, &value, 8);
        } else {
            float f = float(value);
            std::memcpy(at, &f, 4);
        }
    }

    int run() {
        const char* text = sc.text;
        const int end = trimmed_length(text, kSelectionTextLength) - 1;
        auto at = [&](int p) { return p <= end ? upper_char(text[p - 1]) : ' '; };
        int last_variable = -1;
        // A quoted text that waits for the variable behind its relation.
        bool pending = false;
        int pending_code = 0, pending_position = 0;
        char pending_label[8];
        int p = 1;
        while (p <= end) {
            const char c = at(p);
            const int start = p;
            if (c == ' ') {
                ++p;
                continue;
            }
            int16_t code;
            if (c == 'V') {
                ++p;
                if (!is_digit(at(p))) return fail(4, start);
                int n = 0;
                while (is_digit(at(p))) {
                    if (n <= 1000) n = n * 10 + (at(p) - '0');
                    ++p;
                }
                if (n > variables) return fail(5, start);
                code = int16_t(n);
                last_variable = n;
            } else if (is_digit(c) || c == '+' || c == '-' || c == '.') {
                bool negative = false;
                if (c == '+' || c == '-') {
                    negative = c == '-';
                    ++p;
                }
                if (!is_digit(at(p))) return fail(3, start);
                // The digits as typed (value = 0.digits * 10^exponent10), made into the
                // nearest double at the end, so that 0.3 is the 0.3 of the data.
                std::string digits;
                long exponent10 = 0;
                double integer_part = 0.0;
                while (is_digit(at(p))) {
                    double next = integer_part * 10.0 + (at(p) - '0');
                    if (next > kIntegerLimit) return fail(2, start);
                    integer_part = next;
                    if (!digits.empty() || at(p) != '0') {
                        digits += at(p);
                        ++exponent10;
                    }
                    ++p;
                }
                if (at(p) == '.') {
                    ++p;
                    while (is_digit(at(p))) {
                        if (digits.empty() && at(p) == '0') --exponent10;
                        else digits += at(p);
                        ++p;
                    }
                }
                double value = 0.0;
                if (!nearest_double(digits, exponent10, value)) return fail(2, start);
                code = add_constant(negative ? -value : value);
                if (code == 0) return fail(2, start);
            } else if (c == '\'') {
                ++p;
                char label[8];
                std::memset(label, ' ', 8);
                int n = 0;
                while (p <= end && text[p - 1] != '\'') {
                    if (n < 8) label[n] = upper_char(text[p - 1]);
                    ++n;
                    ++p;
                }
                if (p > end) return fail(1, start);  // no closing quote
                ++p;
                if (n == 0) return fail(2, start);
                if (n > 8) return fail(1, start);
                if (pending) return fail(11, start);
                code = add_constant(0.0);
                if (code == 0) return fail(2, start);
                if (!tokens.empty() && is_relation(tokens.back().code)) {
                    if (last_variable == 0) return fail(5, start);
                    double value = 0.0;
                    if (last_variable < 0 || !labels || !labels(last_variable, label, value))
                        return fail(1, start);
                    set_constant(code, value);
                } else {
                    pending = true;
                    pending_code = code;
                    pending_position = start;
                    std::memcpy(pending_label, label, 8);
                }
            } else if (c == '=' || c == '#') {
                ++p;
                code = c == '=' ? kCodeEqual : kCodeNotEqual;
            } else if (c == '<') {
                ++p;
                code = kCodeLess;
                if (at(p) == '>') code = kCodeNotEqual, ++p;
                else if (at(p) == '=') code = kCodeLessEqual, ++p;
            } else if (c == '>') {
                ++p;
                code = kCodeGreater;
                if (at(p) == '<') code = kCodeNotEqual, ++p;
                else if (at(p) == '=') code = kCodeGreaterEqual, ++p;
            } else if (c == '(' || c == ')' || c == '~' || c == '&' || c == '!') {
                ++p;
                code = c == '(' ? kCodeOpen : c == ')' ? kCodeClose : c == '~' ? kCodeNot
                       : c == '&' ? kCodeAnd : kCodeOr;
            } else if (c == 'N' || c == 'A' || c == 'O') {
                const char* word = c == 'N' ? "NOT" : c == 'A' ? "AND" : "OR";
                const int n = int(std::strlen(word));
                for (int i = 1; i < n; ++i)
                    if (at(p + i) != word[i]) return fail(1, start);
                p += n;
                code = c == 'N' ? kCodeNot : c == 'A' ? kCodeAnd : kCodeOr;
            } else {
                return fail(1, start);
            }
            if (pending && code != pending_code) {
                // The text must be followed by a relation and a variable.
                const bool after_text = tokens.back().code == pending_code;
                if (after_text && !is_relation(code)) return fail(10, pending_position);
                if (!after_text) {
                    if (code < 0 || code >= kFirstConstantCode) return fail(10, pending_position);
                    if (code == 0) return fail(5, pending_position);
                    double value = 0.0;
                    if (!labels || !labels(code, pending_label, value))
                        return fail(1, pending_position);
                    set_constant(pending_code, value);
                    pending = false;
                }
            }
            tokens.push_back({code, int16_t(start)});
        }
        if (pending) return fail(10, pending_position);
        tokens.push_back({kCodeEnd, int16_t(end + 1)});
        return 0;
    }
};

enum class State { kFactor, kRelation, kOperand, kLogical };

// The postfix pass; 0 with the codes in the record, or the error and its token's position.
int order_tokens(const std::vector<Token>& tokens, SelectionCondition& sc, int& position) {
    std::vector<int16_t> stacks[kMaxLevels + 1];
    int level = 1;
    int n = 0;
    int16_t held = 0;
    State state = State::kFactor;
    auto emit = [&](int16_t code) {
        if (n >= kMaxSelectionCodes) return false;
        sc.codes[n++] = code;
        return true;
    };
    for (const Token& t : tokens) {
        position = t.position;
        const int16_t code = t.code;
        switch (state) {
            case State::kFactor:
                if (code == kCodeNot) {
                    stacks[level].push_back(code);
                } else if (code == kCodeOpen) {
                    if (level == kMaxLevels) return 6;
                    stacks[++level].clear();
                } else if (code >= 0) {
                    if (!emit(code)) return 1;
                    state = State::kRelation;
                } else {
                    return 7;
                }
                break;
            case State::kRelation:
                if (!is_relation(code)) return 10;
                held = code;
                state = State::kOperand;
                break;
            case State::kOperand:
                if (code < 0) return 11;
                if (!emit(code) || !emit(held)) return 1;
                state = State::kLogical;
                break;
            case State::kLogical: {
                auto& stack = stacks[level];
                if (code == kCodeAnd || code == kCodeOr) {
                    while (!stack.empty() && stack.back() >= code) {
                        if (!emit(stack.back())) return 1;
                        stack.pop_back();
                    }
                    stack.push_back(code);
                    state = State::kFactor;
                } else if (code == kCodeClose && level >= 2) {
                    while (!stack.empty()) {
                        if (!emit(stack.back())) return 1;
                        stack.pop_back();
                    }
                    --level;
                } else if (code == kCodeClose) {
                    return 8;
                } else if (code == kCodeEnd && level == 1) {
                    while (!stack.empty()) {
                        if (!emit(stack.back())) return 1;
                        stack.pop_back();
                    }
                    sc.next_code_index = int16_t(n + 1);
                    return 0;
                } else {
                    return 9;
                }
                break;
            }
        }
    }
    return 9;
}

void clear_program(SelectionCondition& sc) {
    sc.next_constant_code = kFirstConstantCode;
    sc.next_code_index = 1;
}

}  // namespace

const char* selection_error_message(int error) {
    return error >= 1 && error <= 11 ? kMessages[error] : "";
}

int compile_selection_text(int16_t variables, LabelLookup labels, int& error_position) {
    SelectionCondition& sc = selection_condition();
    sc.text_length = int16_t(trimmed_length(sc.text, kSelectionTextLength));
    clear_program(sc);
    Tokenizer tk{sc, variables, labels, file_layout().value_size == 8 ? 8 : 4, {}, 0, 0};
    int error = tk.run();
    if (error == 0) {
        error = order_tokens(tk.tokens, sc, error_position);
    } else {
        error_position = tk.error_position;
    }
    if (error != 0) clear_program(sc);
    return error;
}

int compile_selection_silently(int16_t variables, LabelLookup labels, int& error_position) {
    SelectionCondition& sc = selection_condition();
    if (sc.text[kSelectionTextLength - 1] != '?') return 0;
    sc.text[kSelectionTextLength - 1] = ' ';
    sc.modified = 1;
    int error = compile_selection_text(variables, labels, error_position);
    if (error != 0) {
        sc.next_constant_code = 1;
        sc.next_code_index = 1;
        sc.modified = 0;
    }
    return error;
}

}  // namespace modlib
