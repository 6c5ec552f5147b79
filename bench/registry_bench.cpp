// The registry hive against QSettings (INI file), both storing and loading one
// group of N string values the way a form-state store does: a fresh accessor
// per operation, all values replaced at once, then all read back.
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef HALVIX_BENCH_QSETTINGS
#include <QSettings>
#endif

namespace {

using namespace halvix;

const char* const Key = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

// Each name carries its index, so no two values share one. For i = 2 the value is
// ".frmProperties.Component2.Caption" with the data "value 15838 ^N^K".
std::vector<TRegValue> MakeValues(int count) {
    std::vector<TRegValue> values;
    for (int i = 0; i < count; ++i)
        values.push_back({".frmProperties.Component" + std::to_string(i) + ".Caption", REG_SZ,
                          "value " + std::to_string(i * 7919) + " ^N^K"});
    return values;
}

// A private folder per benchmark run, removed at the end.
struct BenchDir {
    // The path is fixed, so two processes running this benchmark at once would delete each other's
    // files.
    std::filesystem::path Path = std::filesystem::temp_directory_path() / "halvix-bench-registry";
    BenchDir() {
        // Clears what an interrupted run may have left, so each benchmark starts without a hive.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    // Each benchmark declares its BenchDir before the objects that open files in it; these are
    // destroyed first, so their files are closed when the folder goes.
    ~BenchDir() { std::filesystem::remove_all(Path); }
};

// Opening and closing the hive are part of each timed pass. The first pass also creates the file
// and the key; later ones replace values that are already there.
void HiveStore(benchmark::State& state) {
    BenchDir dir;
    const std::string hive = (dir.Path / "registry.db").string();
    const std::vector<TRegValue> values = MakeValues(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TRegistry registry(hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        registry.OpenKey(Key, true);
        registry.ReplaceValues(values);
    }
}

void HiveLoad(benchmark::State& state) {
    BenchDir dir;
    const std::string hive = (dir.Path / "registry.db").string();
    {
        // The inner block closes this registry before timing starts, so the loop reads the hive
        // through fresh connections only.
        TRegistry registry(hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        registry.OpenKey(Key, true);
        registry.ReplaceValues(MakeValues(static_cast<int>(state.range(0))));
    }
    for (auto _ : state) {
        TRegistry registry(hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        registry.OpenKey(Key, true);
        // One call fetches the names and then each value is read by itself, so 1,000 values take
        // 1,000 reads.
        for (const std::string& name : registry.GetValueNames())
            benchmark::DoNotOptimize(registry.ReadString(name));
    }
}

void HiveOpen(benchmark::State& state) {
    BenchDir dir;
    const std::string hive = (dir.Path / "registry.db").string();
    {
        TRegistry registry(hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        registry.OpenKey(Key, true);
        // Here the argument counts rewrites, not values. Each rewrite replaces the same six, so
        // after 100 of them the key still holds six, and the two cases differ only in the writes
        // that went before.
        for (int i = 0; i < state.range(0); ++i) registry.ReplaceValues(MakeValues(6));
    }
    for (auto _ : state) {
        TRegistry registry(hive);
        benchmark::DoNotOptimize(registry);
    }
}

BENCHMARK(HiveOpen)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The check a connection runs before its first write, on the launcher's hive (its six
// values) and on one of 100,000 values (100 keys of 1,000), against the quick check
// alone and against no check (a bare read of one value's row count).
void MakeCheckedHive(const std::string& hive, int values) {
    TRegistry registry(hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (values <= 6) {
        registry.OpenKey(Key, true);
        registry.ReplaceValues(MakeValues(6));
        return;
    }
    const std::vector<TRegValue> perKey = MakeValues(1000);
    // The count has to be a multiple of 1,000: 100,000 gives 100 keys, while the division drops a
    // remainder and would give no key at all for 7 to 999.
    for (int key = 0; key < values / 1000; ++key) {
        registry.OpenKey("\\SOFTWARE\\bench\\Key" + std::to_string(key), true);
        registry.ReplaceValues(perKey);
    }
    // Moves the write-ahead log into the database file and empties it, so the checks read their
    // pages from the main file.
    registry.Hive().Connection().Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

void HiveCheckPragma(benchmark::State& state, const char* pragma) {
    BenchDir dir;
    const std::string hive = (dir.Path / "registry.db").string();
    MakeCheckedHive(hive, static_cast<int>(state.range(0)));
    // MakeCheckedHive has closed its own registry by now. This one connection serves all passes,
    // so the cost of opening stays outside the timing.
    THive opened(hive);
    state.counters["pages"] = static_cast<double>(opened.Connection().QueryInt("PRAGMA page_count"));
    for (auto _ : state) benchmark::DoNotOptimize(opened.Connection().QueryInt(pragma));
}

void HiveNoCheck(benchmark::State& state) {
    // count(*) returns one row even when nothing matches, so there is always a number to read.
    HiveCheckPragma(state, "SELECT count(*) FROM vals WHERE key = 3");
}
void HiveQuickCheck(benchmark::State& state) { HiveCheckPragma(state, "PRAGMA quick_check"); }
void HiveIntegrityCheck(benchmark::State& state) { HiveCheckPragma(state, "PRAGMA integrity_check"); }

BENCHMARK(HiveNoCheck)->Arg(6)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HiveQuickCheck)->Arg(6)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HiveIntegrityCheck)->Arg(6)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HiveStore)->Arg(6)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HiveLoad)->Arg(6)->Arg(1000)->Unit(benchmark::kMicrosecond);

#ifdef HALVIX_BENCH_QSETTINGS
// QSettings writes a new INI file and renames it over the old one at sync().
void QSettingsStore(benchmark::State& state) {
    BenchDir dir;
    const QString file = QString::fromStdString((dir.Path / "settings.ini").string());
    const std::vector<TRegValue> values = MakeValues(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup("TfrmProperties");
        // An empty name removes every key of the current group, which matches ReplaceValues on the
        // hive side.
        settings.remove("");
        for (const TRegValue& value : values)
            settings.setValue(QString::fromStdString(value.Name), QString::fromStdString(value.Data));
        settings.endGroup();
        // Forces the write to disk within the timed pass.
        settings.sync();
    }
}

void QSettingsLoad(benchmark::State& state) {
    BenchDir dir;
    const QString file = QString::fromStdString((dir.Path / "settings.ini").string());
    {
        // The destructor at the end of this block writes the file, so it is complete before the
        // first timed load.
        QSettings settings(file, QSettings::IniFormat);
        for (const TRegValue& value : MakeValues(static_cast<int>(state.range(0))))
            settings.setValue("TfrmProperties/" + QString::fromStdString(value.Name),
                              QString::fromStdString(value.Data));
    }
    for (auto _ : state) {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup("TfrmProperties");
        // childKeys lists only the keys directly in the group. The value names contain dots but no
        // slash, so none of them falls into a subgroup.
        for (const QString& name : settings.childKeys())
            benchmark::DoNotOptimize(settings.value(name).toString().toStdString());
    }
}

BENCHMARK(QSettingsStore)->Arg(6)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QSettingsLoad)->Arg(6)->Arg(1000)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
