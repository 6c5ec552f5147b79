// Halvix's main block: the command line first (help, autostart, an import and a wrong
// option need no display), then one instance per user, the Qt widgetset, and the launcher's window. A
// later start passes its action (or "show the window") to the running instance and ends.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/ApplicationId.h"
#include "app/Autostart.h"
#include "app/CommandLine.h"
#include "app/GlobalShortcuts.h"
#include "app/InstanceServer.h"
#include "app/Launcher.h"
#include "app/LauncherClasses.h"
#include "app/SearchImportCommand.h"
#include "app/SingleInstance.h"
#include "platform/core/Files.h"
#include "platform/widgetset/qt/QtTranslator.h"
#include "platform/widgetset/qt/QtWidgetSet.h"

namespace {

using namespace halvix;

void Autostart(bool on) {
    SetAutostart(on, RunningProgramPath());
    std::string said = on ? Translate("Halvix", "Halvix will start with your session: %1")
                          : Translate("Halvix", "Halvix will not start with your session (%1 is gone)");
    std::printf("%s\n", FormatText(said, {AutostartPath()}).c_str());
}

// A command whose answer is printed has done its work only once the answer is out.
int Printed() {
    FlushStandardOutput();
    return 0;
}

int Run(const TCommandLine& line) {
    TSingleInstance instance(DefaultInstanceDirectory());
    if (!instance.Acquire()) {
        instance.Ask(line.Request.value_or(TInstanceRequest{TInstanceAction::Show, {}}));
        return 0;
    }
    TQtWidgetSet::SetApplicationId(ApplicationId);
    TQtWidgetSet widgetSet;
    TWidgetSetScope installed(widgetSet);
    TInstanceServer requests(instance.Handle(), RunRequestOnRunningWindow);
    return RunLauncher(widgetSet.TrayAvailable(), line.Request);
}

int Shortcuts() {
    TQtWidgetSet::SetApplicationId(ApplicationId);
    TQtWidgetSet widgetSet;
    TWidgetSetScope installed(widgetSet);
    int code = ShowShortcuts();
    FlushStandardOutput();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // Texts are looked up in the user's language from the first one shown on; the
    // catalogue is read then.
    TQtTranslator translator;
    TTranslatorScope translated(translator);
    RegisterLauncherClasses();
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    TCommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const ECommandLine& e) {
        std::fprintf(stderr, "halvix: %s\n\n%s", e.what(), Translate("Halvix", CommandLineUsage).c_str());
        return 2;
    }
    try {
        switch (line.Kind) {
        case TCommandKind::Help:
            std::fputs(Translate("Halvix", CommandLineUsage).c_str(), stdout);
            return Printed();
        case TCommandKind::Version:
            std::printf("halvix %s\n", HALVIX_VERSION);
            return Printed();
        case TCommandKind::Autostart:
            Autostart(line.AutostartOn);
            return Printed();
        case TCommandKind::Shortcuts:
            return Shortcuts();
        case TCommandKind::ImportSearches: {
            int code = ImportSearches(line.ImportFrom, line.ImportList, stdout, stderr);
            FlushStandardOutput();
            return code;
        }
        case TCommandKind::Run:
            return Run(line);
        }
    } catch (const std::exception& e) { // before the window exists there is nowhere else to say it
        std::fprintf(stderr, "halvix: %s\n", e.what());
    }
    return 1;
}
