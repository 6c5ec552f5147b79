// Fuzzes the pattern routines: compiling, finding and replacing, and the matcher on raw
// bytes posing as a compiled pattern. Input: one flag byte, then the pattern, a newline,
// the replacement, a newline, and the text. Flags: bit 0 MatchCase, bit 1 raw compiled
// pattern, bits 2-7 the start position of a search plus one.
#include "strutils/MatchAccelerators.h"
#include "strutils/PatternDump.h"
#include "strutils/PatternItems.h"
#include "strutils/strutils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace halvix;

struct Input {
    bool MatchCase = false;
    bool Raw = false;
    int Start = 1;
    std::string Pattern, Replacement, Text;
};

// Splits at the first two newlines; a missing field is empty.
Input Parse(const uint8_t* data, size_t size) {
    Input in;
    if (size == 0) return in;
    in.MatchCase = data[0] & 1;
    in.Raw = data[0] & 2;
    in.Start = (data[0] >> 2) - 1;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t a = rest.find('\n');
    in.Pattern = rest.substr(0, a);
    if (a == std::string::npos) return in;
    const size_t b = rest.find('\n', a + 1);
    in.Replacement = rest.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) in.Text = rest.substr(b + 1);
    return in;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "check failed: %s\n", what);
        abort();
    }
}

// Backtracking costs about (text length)^(stars + 1); inputs beyond a budget are only compiled.
bool Affordable(const std::string& compiled, size_t textLength) {
    int stars = 0;
    for (char c : compiled) stars += c == opStar;
    return (stars + 1) * std::log(static_cast<double>(textLength) + 2) < std::log(2e6);
}

bool ExpectedError(const Exception& e) {
    return std::strcmp(e.what(), "should never happen!") == 0 ||
           std::strstr(e.what(), "repetitions") != nullptr;
}

// The compiler's output reads item by item to its exact end and keeps the layout rules.
void CheckLayout(const std::string& compiled) {
    const int size = static_cast<int>(compiled.size());
    int item = 1;
    while (item <= size) {
        const char op = compiled[item - 1];
        Check(op != opStart || item == 1, "'^' first only");
        const int length = ItemLength(compiled, item);
        Check(op != opEnd || item == size, "'$' last only");
        Check(op != opStar || (item < size && IsRepeatable(compiled[item])), "'*' before a repeatable item");
        item += length;
    }
    Check(item == size + 1, "items fill the compiled pattern");
}

struct FindOutcome {
    int Pos = 0;
    int Length = 0;
    std::string Error;
    bool operator==(const FindOutcome&) const = default;
};

FindOutcome FindWith(const Input& in, const std::string& compiled, unsigned accelerators) {
    SetMatchAccelerators(accelerators);
    FindOutcome outcome;
    try {
        outcome.Pos = FindPattern(in.Text, in.Start, compiled, in.MatchCase, outcome.Length);
        if (outcome.Pos == 0) outcome.Length = 0;
    } catch (const Exception& e) {
        outcome.Error = e.what();
    }
    SetMatchAccelerators(acAll);
    return outcome;
}

// The accelerators never change a result nor an error: all of them, none, and one alone
// (picked by the text's length) give the same outcome.
void CheckAccelerators(const Input& in, const std::string& compiled) {
    const FindOutcome accelerated = FindWith(in, compiled, acAll);
    Check(FindWith(in, compiled, 0) == accelerated, "the plain path finds what the accelerators find");
    const unsigned one = 1u << (in.Text.size() % 8);
    Check(FindWith(in, compiled, one) == accelerated, "one accelerator alone finds what all of them find");
}

void CheckFind(const Input& in, const std::string& compiled) {
    CheckAccelerators(in, compiled);
    int length = -1;
    const int pos = FindPattern(in.Text, in.Start, compiled, in.MatchCase, length);
    const int n = static_cast<int>(in.Text.size());
    if (pos == 0) return;
    Check(pos >= in.Start && pos >= 1 && pos <= n, "match starts within the searched part");
    Check(length >= 0 && pos + length <= n + 1, "match ends within the text");
    Check(MatchHere(in.Text, pos, compiled, 1, in.MatchCase) == pos + length,
          "MatchHere agrees with FindPattern");
}

// The replacement as the working text is described: delete, insert, search after it.
std::optional<std::string> WorkingTextReplace(const Input& in) {
    const std::string compiled = CompilePattern(in.Pattern, 1);
    std::string work = in.Text;
    int length = 0;
    for (int p = FindPattern(work, 1, compiled, in.MatchCase, length); p > 0;) {
        if (length < 1) return std::nullopt;
        work.replace(static_cast<size_t>(p - 1), static_cast<size_t>(length), in.Replacement);
        p = FindPattern(work, p + static_cast<int>(in.Replacement.size()), compiled, in.MatchCase, length);
    }
    return work;
}

void CheckReplace(const Input& in) {
    const std::optional<std::string> expected = WorkingTextReplace(in);
    try {
        const std::string result = ReplaceAllPattern(in.Text, in.Pattern, in.Replacement, in.MatchCase);
        Check(expected && result == *expected, "ReplaceAllPattern equals the working-text replacement");
        Check(ReplaceAllPattern(std::string(in.Text), in.Pattern, in.Replacement, in.MatchCase) == result,
              "a text handed over is replaced as a text lent");
    } catch (const EAssertionFailed& e) {
        Check(!expected && std::strcmp(e.what(), "Assertion failure (strutils, line 70)") == 0,
              "only a zero-length match stops a replacement");
    }
}

// ReplaceAllText must give what the plain loop gives that searches the whole result again
// after a shorter replacement and resumes behind any other.
void CheckReplaceText(const Input& in) {
    const std::string result = ReplaceAllText(in.Text, in.Pattern, in.Replacement);
    std::string expected = in.Text;
    const bool restart = in.Replacement.size() < in.Pattern.size();
    if (!in.Pattern.empty())
        for (size_t p = expected.find(in.Pattern); p != std::string::npos;
             p = expected.find(in.Pattern, restart ? 0 : p + in.Replacement.size()))
            expected.replace(p, in.Pattern.size(), in.Replacement);
    Check(result == expected, "ReplaceAllText replaces like the plain loop");
}

void FuzzRaw(const Input& in) {
    DumpPattern(in.Pattern);
    for (int item = 0; item <= static_cast<int>(in.Pattern.size()) + 1; ++item) {
        try {
            ItemLength(in.Pattern, item);
        } catch (const Exception& e) {
            Check(ExpectedError(e), "ItemLength raises the matcher's error");
        }
    }
    if (!Affordable(in.Pattern, in.Text.size())) return;
    try {
        CheckFind(in, in.Pattern);
    } catch (const Exception& e) {
        Check(ExpectedError(e), "a malformed compiled pattern raises the matcher's error");
    }
}

void FuzzCompiled(const Input& in) {
    const std::string compiled = CompilePattern(in.Pattern, 1);
    CheckLayout(compiled);
    DumpPattern(compiled);
    CheckReplaceText(in);
    if (!Affordable(compiled, in.Text.size())) return;
    try {
        CheckFind(in, compiled);
    } catch (const Exception& e) {
        Check(std::strstr(e.what(), "repetitions") != nullptr, "compiled patterns raise nothing else");
    }
    CheckReplace(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Input in = Parse(data, size);
    if (in.Raw)
        FuzzRaw(in);
    else
        FuzzCompiled(in);
    return 0;
}
