// A full round trip of a persistor (collect, write, read, apply) on a generated form of
// 1,000 components, with its registry store against QSettings (INI file) saving and
// loading the same values, and the file store and the bare walk beside them. All files
// lie in one private folder.
#include "persistor/Persistor.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/registry/DefaultHiveSession.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef HALVIX_BENCH_QSETTINGS
#include <QSettings>
#endif

namespace {

using namespace halvix;

constexpr int ComponentCount = 1000;

// A private folder per benchmark run, removed at the end; the registry hive lies in it,
// held open between the round trips as the program holds its settings file.
struct BenchDir {
    std::filesystem::path Path = std::filesystem::temp_directory_path() / "halvix-bench-persistor";
    TDefaultHiveSession Session;
    BenchDir() {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
        ::setenv("HALVIX_REGISTRY", File("registry.db").c_str(), 1);
    }
    ~BenchDir() {
        Session.Release();
        ::unsetenv("HALVIX_REGISTRY");
        std::filesystem::remove_all(Path);
    }
    std::string File(const char* name) const { return (Path / name).string(); }
};

// Panels, memos and combo boxes in turn, each giving one value: a panel's width, a
// memo's three lines, a combo box's five entries; and the form's place and size.
struct BenchForm {
    TForm Form{nullptr};
    TPersistor* Persistor;

    BenchForm(TPersistorStorage storage, const std::string& path) {
        Form.SetName("frmBench");
        for (int i = 0; i < ComponentCount; ++i) {
            const std::string n = std::to_string(i);
            switch (i % 3) {
            case 0: {
                auto* panel = new TPanel(&Form);
                panel->SetName("pnl" + n);
                panel->SetWidth(100 + i);
                break;
            }
            case 1: {
                auto* memo = new TMemo(&Form);
                memo->SetName("mem" + n);
                memo->Lines()->SetText("first line " + n + "\r\nsecond=" + n + "\r\nthird");
                break;
            }
            default: {
                auto* combo = new TComboBox(&Form);
                combo->SetName("cmb" + n);
                combo->Items()->SetText("alpha\r\nbeta " + n + "\r\ngamma\r\ndelta\r\nepsilon");
            }
            }
        }
        Persistor = new TPersistor(&Form);
        Persistor->SetStorage(storage);
        Persistor->SetPath(path);
        Persistor->WhichProperties()->SetText(
            "TForm=Left,Top,Width,Height\nTPanel=Width\nTMemo=Lines\nTComboBox=Items,-Text");
    }
};

void CheckValueCount(benchmark::State& state, const TPersistor& persistor) {
    state.counters["values"] = persistor.ValueList()->Count();
    if (persistor.ValueList()->Count() != ComponentCount + 4)
        state.SkipWithError("the values did not come back");
}

void RoundTrip(benchmark::State& state, TPersistorStorage storage, const std::string& path) {
    BenchForm bench(storage, path);
    for (auto _ : state) {
        bench.Persistor->CollectValues();
        bench.Persistor->WriteStore();
        bench.Persistor->ReadStore();
        bench.Persistor->ApplyValues();
    }
    CheckValueCount(state, *bench.Persistor);
}

void PersistorRegistry(benchmark::State& state) {
    BenchDir dir;
    RoundTrip(state, jsRegistry, "SOFTWARE\\mervik\\Halvix\\<Formtype>");
}
BENCHMARK(PersistorRegistry)->Unit(benchmark::kMillisecond);

void PersistorFile(benchmark::State& state) {
    BenchDir dir;
    RoundTrip(state, jsFile, dir.File("values.txt"));
}
BENCHMARK(PersistorFile)->Unit(benchmark::kMillisecond);

// The walk alone: what every store's round trip spends outside the store.
void PersistorWalkOnly(benchmark::State& state) {
    BenchForm bench(jsInternal, "");
    for (auto _ : state) {
        bench.Persistor->CollectValues();
        bench.Persistor->ApplyValues();
    }
    CheckValueCount(state, *bench.Persistor);
}
BENCHMARK(PersistorWalkOnly)->Unit(benchmark::kMillisecond);

#ifdef HALVIX_BENCH_QSETTINGS
// The same walk, with the values saved to and loaded from an INI file by QSettings: a
// fresh QSettings per operation, the group emptied before writing, as the registry store
// replaces its key.
void QSettingsIni(benchmark::State& state) {
    BenchDir dir;
    const QString file = QString::fromStdString(dir.File("values.ini"));
    BenchForm bench(jsInternal, "");
    TStringList& values = *bench.Persistor->ValueList();
    for (auto _ : state) {
        bench.Persistor->CollectValues();
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.beginGroup("TForm");
            settings.remove("");
            for (int i = 0; i < values.Count(); ++i)
                settings.setValue(QString::fromStdString(values.Names(i)),
                                  QString::fromStdString(values.ValueFromIndex(i)));
            settings.endGroup();
            settings.sync();
        }
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.beginGroup("TForm");
            std::string text;
            for (const QString& key : settings.childKeys())
                text += key.toStdString() + "=" + settings.value(key).toString().toStdString() + "\r\n";
            values.SetText(text);
        }
        bench.Persistor->ApplyValues();
    }
    CheckValueCount(state, *bench.Persistor);
}
BENCHMARK(QSettingsIni)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
