// persistor-demo: shows TPersistor, its editor dialog and TProtector at work on the Qt
// widgetset. Run without arguments for the window; "--screenshot FILE LEVEL" instead
// saves a picture of the editor opened at that access level and ends.
#include <QWidget>
#include <cstdio>
#include <string>

#include "examples/persistor-demo/frmuDemo.h"
#include "persistor/Persistor.h"
#include "persistor/PersistorEditorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Conversions.h"
#include "platform/forms/Application.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtTranslator.h"
#include "platform/widgetset/qt/QtWidgetSet.h"

using namespace halvix;

namespace {

// Saves the open editor's window to File, then closes the editor.
void SaveEditorPicture(const std::string& file, bool& saved) {
    auto* dialog = dynamic_cast<TfrmPersistor*>(Application->FindComponent("frmPersistor"));
    TQtPeerState* peer = dialog ? QtPeer(dialog->Peer()) : nullptr;
    if (peer && peer->Widget()) saved = peer->Widget()->grab().save(QString::fromStdString(file));
    if (dialog) dialog->SetModalResult(mrCancel);
}

int Screenshot(TfrmDemo& form, const std::string& file, const std::string& level) {
    bool saved = false;
    Application->Post([&] { SaveEditorPicture(file, saved); });
    form.Persistor1->ShowEditor("", uint8_t(StrToInt(level)));
    if (!saved) std::fprintf(stderr, "persistor-demo: could not save %s\n", file.c_str());
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    bool screenshot = argc == 4 && std::string(argv[1]) == "--screenshot";
    if (argc != 1 && !screenshot) {
        std::fprintf(stderr, "usage: persistor-demo [--screenshot FILE LEVEL]\n");
        return 2;
    }
    RegisterPersistorEditor();
    RegisterClasses({&TfrmDemo::StaticClassInfo});
    TQtTranslator translator; // the forms' texts in the user's language
    TTranslatorScope translated(translator);
    TQtWidgetSet widgetSet;
    TWidgetSetScope installed(widgetSet);
    Application->Initialize();
    Application->SetTitle("Persistor demo");
    TfrmDemo* form = nullptr;
    Application->CreateForm(form);
    int result = 0;
    try {
        if (screenshot)
            result = Screenshot(*form, argv[2], argv[3]);
        else
            Application->Run();
    } catch (const std::exception& e) { // outside every event: report it and end
        std::fprintf(stderr, "persistor-demo: %s\n", e.what());
        result = 1;
    }
    // The forms go while the widgetset that made their windows is still there.
    Application->DestroyComponents();
    return result;
}
