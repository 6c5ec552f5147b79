// Pattern searches over a 1 MiB text, side by side: FindPattern and ReplaceAllPattern against
// PCRE2 (JIT and interpreter) and std::regex. Before anything is timed, the three engines'
// lists of matches (and replaced texts) are compared; any difference stops the program.
// Then the worst shapes for a backtracking matcher (starred items in a row that fail on long
// runs), one search each at 1 KiB, 16 KiB and 1 MiB, against PCRE2 with its default limits;
// where PCRE2 gives up at its match limit, the line reports its error. PCRE2's interpreter
// runs on the texts without "cb" only: on the 1 KiB three-star text with "cb" it took 27 s.
// Halvix-plain is the same matcher with every accelerator off (MatchAccelerators.h); the
// "Accel/" lines take each accelerator in turn and run the shape it speeds up with all of
// them on and with that one off.
// For a table of medians: bench_strutils --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "strutils/MatchAccelerators.h"
#include "strutils/strutils.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace halvix;

constexpr std::size_t TextSize = 1 << 20;

// One search, written in each engine's syntax. PCRE2 runs with DOTALL and DOLLAR_ENDONLY;
// ECMAScript's `.` stops at line breaks, so it spells "any byte" as [\s\S].
struct TSearchCase {
    const char* Name;
    const char* Pattern;
    const char* Pcre;
    const char* Ecma;
    bool MatchCase;
};

const TSearchCase Cases[] = {
    {"Literal", "<Formtype>", "<Formtype>", "<Formtype>", true},
    {"LiteralAnyCase", "<Formtype>", "<Formtype>", "<Formtype>", false},
    {"SetLed", "[A-Z][a-z]*", "[A-Z][a-z]*", "[A-Z][a-z]*", true},
    {"DigitsX", "[0-9]*x", "[0-9]*x", "[0-9]*x", true},
    {"DotStarB", ".*b", ".*b", "[\\s\\S]*b", true},
    {"SeveralStars", "[A-Za-z]*=[a-z]*:/*[^ ]*xxyyzz", "[A-Za-z]*=[a-z]*:/*[^ ]*xxyyzz",
     "[A-Za-z]*=[a-z]*:/*[^ ]*xxyyzz", true},
    {"StarsInARow", "[a-z]*[0-9]*x", "[a-z]*[0-9]*x", "[a-z]*[0-9]*x", true},
    {"LettersStarsInARow", "e*r*s", "e*r*s", "e*r*s", true},
    {"SetLedDigits", "[0-9][0-9]*[a-z]", "[0-9][0-9]*[a-z]", "[0-9][0-9]*[a-z]", true},
    {"SetLedAnyCase", "[hw][a-z]*", "[hw][a-z]*", "[hw][a-z]*", false},
};

const char* const Replacement = "#";

// ---- The text: prose, numbers, registry paths with placeholders, search-list and value lines.

template <std::size_t N>
const char* Pick(std::mt19937& engine, const char* const (&list)[N]) {
    return list[engine() % N];
}

std::string Number(std::mt19937& engine) {
    std::string digits;
    for (unsigned n = 1 + engine() % 6; n > 0; --n) digits += static_cast<char>('0' + engine() % 10);
    return digits;
}

std::string Token(std::mt19937& engine) {
    static const char* const words[] = {
        "the",    "clipboard", "text",    "is",       "sent",    "to",   "a",    "web",  "search", "browser",
        "window", "list",      "history", "tray",     "icon",    "menu", "of",   "and",  "by",     "query",
        "value",  "key",       "form",    "settings", "between", "runs", "with", "each", "line"};
    static const char* const names[] = {"Halvix", "Properties", "Search", "AltaVista", "Google",
                                        "Exit",   "Left",       "Top",    "Width",     "Height"};
    static const char* const placeholders[] = {"<Formtype>", "<formtype>", "<FORMTYPE>",
                                               "<Formname>", "<Caption>",  "<Config>"};
    static const char* const sites[] = {"altavista", "google", "dictionary", "wikipedia"};
    const unsigned kind = engine() % 20;
    if (kind < 12) return Pick(engine, words);
    if (kind < 14) return Pick(engine, names);
    if (kind < 16) return engine() % 4 == 0 ? Number(engine) + "x" + Number(engine) : Number(engine);
    if (kind < 17)
        return std::string("SOFTWARE\\mervik\\") + Pick(engine, placeholders) + "\\" +
               Pick(engine, placeholders);
    if (kind < 18)
        return std::string(Pick(engine, names)) + "=http://www." + Pick(engine, sites) +
               ".com/search?q=xxyyzz";
    return std::string(".frmProperties.") + Pick(engine, names) + "=" + Number(engine);
}

const std::string& Text() {
    static const std::string text = [] {
        std::mt19937 engine(1999);
        std::string s;
        while (s.size() < TextSize) {
            s += Token(engine);
            s += engine() % 10 == 0 ? '\n' : ' ';
        }
        s.resize(TextSize);
        return s;
    }();
    return text;
}

// ---- The engines, each finding the first match at or after a 0-based offset.

struct TMatch {
    std::size_t Pos;
    std::size_t Length;
    bool operator==(const TMatch&) const = default;
};

class TSearcher {
public:
    virtual ~TSearcher() = default;
    virtual bool Find(std::size_t from, TMatch& match) = 0;
};

class THalvixSearcher : public TSearcher {
public:
    explicit THalvixSearcher(const TSearchCase& c)
        : FCompiled(CompilePattern(c.Pattern, 1)), FMatchCase(c.MatchCase) {}

    bool Find(std::size_t from, TMatch& match) override {
        int length = 0;
        const int pos = FindPattern(Text(), static_cast<int>(from) + 1, FCompiled, FMatchCase, length);
        match = {static_cast<std::size_t>(pos) - 1, static_cast<std::size_t>(length)};
        return pos > 0;
    }

private:
    std::string FCompiled;
    bool FMatchCase;
};

// A compiled PCRE2 pattern, with JIT code or for the interpreter alone.
class TPcrePattern {
public:
    TPcrePattern(const TSearchCase& c, bool jit) {
        const uint32_t options = PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | (c.MatchCase ? 0 : PCRE2_CASELESS);
        int error = 0;
        PCRE2_SIZE offset = 0;
        Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(c.Pcre), PCRE2_ZERO_TERMINATED, options, &error,
                             &offset, nullptr);
        if (!Code) throw std::runtime_error(std::string("PCRE2 cannot compile ") + c.Pcre);
        if (jit && pcre2_jit_compile(Code, PCRE2_JIT_COMPLETE) != 0)
            throw std::runtime_error("PCRE2 JIT is not available");
        Data = pcre2_match_data_create_from_pattern(Code, nullptr);
    }
    ~TPcrePattern() {
        pcre2_match_data_free(Data);
        pcre2_code_free(Code);
    }
    TPcrePattern(const TPcrePattern&) = delete;
    TPcrePattern& operator=(const TPcrePattern&) = delete;

    pcre2_code* Code = nullptr;
    pcre2_match_data* Data = nullptr;
};

class TPcreSearcher : public TSearcher {
public:
    TPcreSearcher(const TSearchCase& c, bool jit) : FPattern(c, jit) {}

    bool Find(std::size_t from, TMatch& match) override {
        const std::string& text = Text();
        const int rc = pcre2_match(FPattern.Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   from, 0, FPattern.Data, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) return false;
        if (rc < 0) throw std::runtime_error("PCRE2 match failed with code " + std::to_string(rc));
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(FPattern.Data);
        match = {ovector[0], ovector[1] - ovector[0]};
        return true;
    }

private:
    TPcrePattern FPattern;
};

std::regex::flag_type EcmaFlags(const TSearchCase& c) {
    return c.MatchCase ? std::regex::ECMAScript : std::regex::ECMAScript | std::regex::icase;
}

class TStdRegexSearcher : public TSearcher {
public:
    explicit TStdRegexSearcher(const TSearchCase& c) : FRegex(c.Ecma, EcmaFlags(c)) {}

    bool Find(std::size_t from, TMatch& match) override {
        const std::string& text = Text();
        std::cmatch found;
        const auto flags =
            from > 0 ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
        if (!std::regex_search(text.data() + from, text.data() + text.size(), found, FRegex, flags))
            return false;
        match = {from + static_cast<std::size_t>(found.position(0)),
                 static_cast<std::size_t>(found.length(0))};
        return true;
    }

private:
    std::regex FRegex;
};

enum TEngine { enHalvix, enHalvixPlain, enPcreJit, enPcreInterpreter, enStdRegex };
const char* const EngineNames[] = {"Halvix", "Halvix-plain", "PCRE2-JIT", "PCRE2-interp", "std::regex"};

// Switches the matcher's accelerators for the life of a scope: all of them for Halvix, none
// for Halvix-plain, any set for the lines of one accelerator.
class TAcceleratorScope {
public:
    explicit TAcceleratorScope(unsigned enabled) { SetMatchAccelerators(enabled); }
    explicit TAcceleratorScope(TEngine engine) : TAcceleratorScope(engine == enHalvixPlain ? 0u : acAll) {}
    ~TAcceleratorScope() { SetMatchAccelerators(acAll); }
    TAcceleratorScope(const TAcceleratorScope&) = delete;
    TAcceleratorScope& operator=(const TAcceleratorScope&) = delete;
};

std::unique_ptr<TSearcher> MakeSearcher(const TSearchCase& c, TEngine engine) {
    switch (engine) {
    case enHalvix:
    case enHalvixPlain:
        return std::make_unique<THalvixSearcher>(c);
    case enPcreJit:
        return std::make_unique<TPcreSearcher>(c, true);
    case enPcreInterpreter:
        return std::make_unique<TPcreSearcher>(c, false);
    default:
        return std::make_unique<TStdRegexSearcher>(c);
    }
}

// Calls onMatch for every match, each search resuming where the last match ended; no match
// of these patterns is empty.
template <class F>
void ForEachMatch(TSearcher& searcher, F onMatch) {
    TMatch match{};
    for (std::size_t from = 0; from < TextSize && searcher.Find(from, match); from = match.Pos + match.Length)
        onMatch(match);
}

std::vector<TMatch> AllMatches(TSearcher& searcher) {
    std::vector<TMatch> matches;
    ForEachMatch(searcher, [&](const TMatch& match) { matches.push_back(match); });
    return matches;
}

// ---- Replacing every match, the same way in each engine.

// The output buffer is sized for the text, since "#" is never longer than a match.
std::string PcreReplaceAll(const TPcrePattern& pattern) {
    const std::string& text = Text();
    std::string buffer(TextSize + 1, '\0');
    PCRE2_SIZE length = buffer.size();
    const int rc = pcre2_substitute(pattern.Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                    PCRE2_SUBSTITUTE_GLOBAL, pattern.Data, nullptr,
                                    reinterpret_cast<PCRE2_SPTR>(Replacement), PCRE2_ZERO_TERMINATED,
                                    reinterpret_cast<PCRE2_UCHAR*>(buffer.data()), &length);
    if (rc < 0) throw std::runtime_error("PCRE2 substitute failed with code " + std::to_string(rc));
    buffer.resize(length);
    return buffer;
}

std::string ReplaceAllWith(const TSearchCase& c, TEngine engine) {
    switch (engine) {
    case enHalvix:
    case enHalvixPlain:
        return ReplaceAllPattern(Text(), c.Pattern, Replacement, c.MatchCase);
    case enPcreJit:
        return PcreReplaceAll(TPcrePattern(c, true));
    case enPcreInterpreter:
        return PcreReplaceAll(TPcrePattern(c, false));
    default:
        return std::regex_replace(Text(), std::regex(c.Ecma, EcmaFlags(c)), Replacement);
    }
}

// ---- Checking agreement, then timing.

void CheckAgreement(const TSearchCase& c) {
    const std::vector<TMatch> expected = AllMatches(*MakeSearcher(c, enHalvix));
    const std::string replaced = ReplaceAllWith(c, enHalvix);
    for (TEngine engine : {enHalvixPlain, enPcreJit, enPcreInterpreter, enStdRegex}) {
        const TAcceleratorScope scope(engine);
        if (AllMatches(*MakeSearcher(c, engine)) != expected)
            throw std::runtime_error(std::string(c.Name) + ": " + EngineNames[engine] +
                                     " finds other matches");
        if (ReplaceAllWith(c, engine) != replaced)
            throw std::runtime_error(std::string(c.Name) + ": " + EngineNames[engine] +
                                     " replaces otherwise");
    }
    std::fprintf(stderr, "%-14s %-32s %7zu matches, all engines agree\n", c.Name, c.Pattern, expected.size());
}

void FindAll(benchmark::State& state, const TSearchCase& c, TEngine engine) {
    const TAcceleratorScope scope(engine);
    const std::unique_ptr<TSearcher> searcher = MakeSearcher(c, engine);
    std::size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        ForEachMatch(*searcher, [&](const TMatch&) { ++matches; });
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

void ReplaceAll(benchmark::State& state, const TSearchCase& c, TEngine engine) {
    const TAcceleratorScope scope(engine);
    for (auto _ : state) benchmark::DoNotOptimize(ReplaceAllWith(c, engine));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

// ---- The worst shapes: one search over a run of `a`, which either lacks the `b` every
// match needs or ends in "cb", so that every start before the `c` fails after backtracking.

struct TWorstCase {
    const char* Name;
    const char* Pattern;
    bool EndsInCB;
};

const TWorstCase WorstCases[] = {
    {"ThreeStars/RunOfA", "a*a*a*b", false},
    {"ThreeStars/RunThenCB", "a*a*a*b", true},
    {"FourStars/RunOfA", "a*a*a*a*b", false},
    {"FourStars/RunThenCB", "a*a*a*a*b", true},
};

const std::size_t WorstSizes[] = {1 << 10, 1 << 14, 1 << 20};

std::string WorstText(const TWorstCase& c, std::size_t size) {
    std::string text(size, 'a');
    if (c.EndsInCB) text.replace(size - 2, 2, "cb");
    return text;
}

// The match FindPattern reports, as a 0-based offset, or npos for none.
std::size_t HalvixWorstFind(const std::string& compiled, const std::string& text) {
    int length = 0;
    const int pos = FindPattern(text, 1, compiled, true, length);
    return pos > 0 ? static_cast<std::size_t>(pos) - 1 : std::string::npos;
}

// PCRE2's answer, or an error message when it gives up (its match limit).
std::string PcreWorstFind(const TPcrePattern& pattern, const std::string& text, std::size_t& found) {
    const int rc = pcre2_match(pattern.Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                               pattern.Data, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) {
        found = std::string::npos;
        return {};
    }
    if (rc < 0) {
        PCRE2_UCHAR message[120];
        pcre2_get_error_message(rc, message, sizeof message);
        return reinterpret_cast<const char*>(message);
    }
    found = pcre2_get_ovector_pointer(pattern.Data)[0];
    return {};
}

void WorstFind(benchmark::State& state, const TWorstCase& c, std::size_t size, TEngine engine) {
    const TAcceleratorScope scope(engine);
    const std::string text = WorstText(c, size);
    const std::size_t expected = c.EndsInCB ? size - 1 : std::string::npos;
    const TSearchCase search{c.Name, c.Pattern, c.Pattern, c.Pattern, true};
    const std::string compiled = CompilePattern(c.Pattern, 1);
    std::unique_ptr<TPcrePattern> pcre;
    if (engine == enPcreJit || engine == enPcreInterpreter)
        pcre = std::make_unique<TPcrePattern>(search, engine == enPcreJit);
    for (auto _ : state) {
        std::size_t found = 0;
        if (!pcre) {
            found = HalvixWorstFind(compiled, text);
        } else if (const std::string error = PcreWorstFind(*pcre, text, found); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (found != expected) {
            state.SkipWithError("wrong match");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void RegisterWorstShapes() {
    for (const TWorstCase& c : WorstCases)
        for (std::size_t size : WorstSizes)
            for (TEngine engine : {enHalvix, enHalvixPlain, enPcreJit, enPcreInterpreter}) {
                if (engine == enPcreInterpreter && c.EndsInCB) continue;
                const std::string name = std::string("Worst/") + c.Name + "/" + std::to_string(size >> 10) +
                                         "KiB/" + EngineNames[engine];
                benchmark::RegisterBenchmark(name.c_str(), WorstFind, c, size, engine)
                    ->Unit(benchmark::kMicrosecond);
            }
}

// ---- Each accelerator on the shape it speeds up: all of them on, then that one off.

struct TAcceleratorCase {
    const char* Name;
    TAccelerator Accelerator;
    const char* Shape; // a search case, or a worst shape at 1 MiB
};

const TAcceleratorCase AcceleratorCases[] = {
    {"SetTables", acSetTables, "SetLed"},
    {"RunScans", acRunScans, "StarsInARow"},
    {"LeadBytes", acLeadBytes, "SetLedDigits"},
    {"Prefix", acPrefix, "LiteralAnyCase"},
    {"VectorScan", acVectorScan, "Literal"},
    {"Required", acRequired, "ThreeStars/RunOfA"},
    {"Possessive", acPossessive, "SeveralStars"},
    {"StarSkip", acStarSkip, "DigitsX"},
    {"StarSkip", acStarSkip, "ThreeStars/RunThenCB"},
};

void FindWithAccelerators(benchmark::State& state, const TSearchCase& c, unsigned enabled) {
    const TAcceleratorScope scope(enabled);
    THalvixSearcher searcher(c);
    for (auto _ : state) ForEachMatch(searcher, [](const TMatch&) {});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

void WorstWithAccelerators(benchmark::State& state, const TWorstCase& c, unsigned enabled) {
    const TAcceleratorScope scope(enabled);
    const std::string text = WorstText(c, TextSize);
    const std::string compiled = CompilePattern(c.Pattern, 1);
    for (auto _ : state) benchmark::DoNotOptimize(HalvixWorstFind(compiled, text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

void RegisterAccelerators() {
    for (const TAcceleratorCase& a : AcceleratorCases)
        for (const bool with : {true, false}) {
            const unsigned enabled = with ? acAll : acAll & ~a.Accelerator;
            const std::string name =
                std::string("Accel/") + a.Name + "/" + a.Shape + (with ? "/with" : "/without");
            for (const TSearchCase& c : Cases)
                if (std::string(c.Name) == a.Shape)
                    benchmark::RegisterBenchmark(name.c_str(), FindWithAccelerators, c, enabled)
                        ->Unit(benchmark::kMicrosecond);
            for (const TWorstCase& c : WorstCases)
                if (std::string(c.Name) == a.Shape)
                    benchmark::RegisterBenchmark(name.c_str(), WorstWithAccelerators, c, enabled)
                        ->Unit(benchmark::kMicrosecond);
        }
}

void RegisterAll() {
    RegisterWorstShapes();
    for (const TSearchCase& c : Cases) {
        for (TEngine engine : {enHalvix, enHalvixPlain, enPcreJit, enPcreInterpreter, enStdRegex}) {
            const std::string suffix = std::string(c.Name) + "/" + EngineNames[engine];
            benchmark::RegisterBenchmark(("Find/" + suffix).c_str(), FindAll, c, engine)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Replace/" + suffix).c_str(), ReplaceAll, c, engine)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RegisterAccelerators();
}

int Run(int argc, char** argv) {
    try {
        for (const TSearchCase& c : Cases) CheckAgreement(c);
        benchmark::Initialize(&argc, argv);
        RegisterAll();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_strutils: %s\n", e.what());
        return 1;
    }
}

// std::regex recurses once per repeated character, and `.*b` repeats across the whole text.
// The main thread's stack is sized when the program starts, so the program starts itself
// again once with a larger limit; everything then runs on the main thread as in a program.
void EnsureLargeStack(char** argv) {
    constexpr rlim_t needed = rlim_t(2) << 30;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed)
        throw std::runtime_error("the stack limit cannot be raised enough for std::regex");
    limit.rlim_cur = needed;
    if (setrlimit(RLIMIT_STACK, &limit) != 0) throw std::runtime_error("the stack limit cannot be raised");
    execv("/proc/self/exe", argv);
    throw std::runtime_error("cannot start again with a larger stack");
}

} // namespace

int main(int argc, char** argv) {
    try {
        EnsureLargeStack(argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_strutils: %s\n", e.what());
        return 1;
    }
    return Run(argc, argv);
}
