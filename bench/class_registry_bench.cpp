// Class lookup by name as the description reader does it for every component it creates:
// the registry (a map ordered without regard to case, looked up by string_view) against
// the plainest alternative, a map keyed by the upper-cased name that upper-cases each
// name looked up. Also the cost of a registration call made again (it changes nothing).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/TextCompare.h"
#include "platform/forms/FormsClasses.h"

namespace {

using namespace halvix;

// The classes the launcher's window names, in the order its description names its components.
const std::vector<std::string> Names = {
    "TPanel",    "TButton",   "TButton",   "TPageControl",  "TTabSheet", "TBevel", "TImage",
    "TImage",    "TLabel",    "TComboBox", "TTabSheet",     "TMemo",     "TPanel", "TPopupMenu",
    "TMenuItem", "TMenuItem", "TMenuItem", "TCoolTrayIcon", "TPanel"};

void BM_RegistryLookup(benchmark::State& state) {
    RegisterFormsClasses();
    for (auto _ : state)
        for (const std::string& name : Names) benchmark::DoNotOptimize(GetClass(name));
    state.SetItemsProcessed(state.iterations() * int64_t(Names.size()));
}
BENCHMARK(BM_RegistryLookup);

void BM_UpperCasedMapLookup(benchmark::State& state) {
    RegisterFormsClasses();
    std::map<std::string, const TClassInfo*> plain;
    for (const TClassInfo* cls : RegisteredClasses()) plain.emplace(UpperCase(cls->Name()), cls);
    for (auto _ : state)
        for (const std::string& name : Names) {
            auto it = plain.find(UpperCase(name));
            benchmark::DoNotOptimize(it == plain.end() ? nullptr : it->second);
        }
    state.SetItemsProcessed(state.iterations() * int64_t(Names.size()));
}
BENCHMARK(BM_UpperCasedMapLookup);

void BM_RegistrationCallAgain(benchmark::State& state) {
    RegisterFormsClasses();
    for (auto _ : state) RegisterFormsClasses();
    state.SetItemsProcessed(state.iterations() * int64_t(RegisteredClasses().size()));
}
BENCHMARK(BM_RegistrationCallAgain);

} // namespace

BENCHMARK_MAIN();
