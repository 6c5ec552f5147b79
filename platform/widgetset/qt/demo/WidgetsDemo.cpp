// The widgets demonstration: shows TfrmWidgetsDemo on the Qt widgetset. With
// "--screenshot FILE" it opens the picture's popup menu once the window is drawn, saves
// the screen area of the window to FILE (PNG) and ends. Run it under Xvfb for a clean
// picture: xvfb-run -a -s "-screen 0 800x600x24" halvix-widgets-demo --screenshot out.png
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormsClasses.h"
#include "platform/forms/Image.h"
#include "platform/forms/PopupMenu.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtWidgetSet.h"
#include "platform/widgetset/qt/demo/frmuWidgetsDemo.h"

using namespace halvix;

namespace {

// Time for the window system to map and draw the window before it is photographed.
constexpr int DrawingTimeMs = 800;

void Screenshot(TfrmWidgetsDemo& form, const std::string& file) {
    TPoint at{form.Left() + form.Frame().Left + form.imgLogo->Left() + 60,
              form.Top() + form.Frame().Top + form.imgLogo->Top() + 150};
    form.mnuDemo->Popup(at.X, at.Y);
    QTimer::singleShot(DrawingTimeMs, [&form, file] {
        // What the screen shows where the window is, its frame (if any) and the menu included.
        QRect area = QtPeer(form.Peer())->Widget()->frameGeometry();
        QPixmap shot =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (!shot.save(QString::fromStdString(file), "PNG"))
            std::fprintf(stderr, "Cannot write %s\n", file.c_str());
        Application->Terminate();
    });
}

} // namespace

int main(int argc, char** argv) {
    RegisterFormsClasses();
    RegisterClasses({&TfrmWidgetsDemo::StaticClassInfo});
    std::string screenshot;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--screenshot") screenshot = argv[i + 1];

    TQtWidgetSet widgetSet;
    TWidgetSetScope installed(widgetSet);
    Application->Initialize();
    Application->SetTitle("Halvix widgets");
    TfrmWidgetsDemo* form = nullptr;
    Application->CreateForm(form);
    if (!screenshot.empty())
        QTimer::singleShot(DrawingTimeMs, [form, screenshot] { Screenshot(*form, screenshot); });
    Application->Run();
    Application->DestroyComponents();
    return 0;
}
