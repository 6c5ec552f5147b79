// The way to the editor dialog: ShowEditor opens it modally through OpenEditor, which
// runs the opener that RegisterPersistorEditor() installs.
#include "persistor/Persistor.h"

namespace halvix {

namespace {
TPersistorEditorOpener& InstalledOpener() {
    static TPersistorEditorOpener opener;
    return opener;
}
} // namespace

TPersistorEditorOpener TPersistor::SetEditorOpener(TPersistorEditorOpener Opener) {
    TPersistorEditorOpener previous = std::move(InstalledOpener());
    InstalledOpener() = std::move(Opener);
    return previous;
}

void TPersistor::ShowEditor(const std::string& Caption, uint8_t AccessLevel) {
    OpenEditor(nullptr, alNone, Caption, AccessLevel);
}

void TPersistor::OpenEditor(TWinControl* Parent, TAlign Align, const std::string& Caption,
                            uint8_t AccessLevel) {
    const TPersistorEditorOpener opener = InstalledOpener();
    if (!opener) throw EPersistorError("The persistor editor is not available");
    opener(*this, Parent, Align, Caption, AccessLevel);
}

} // namespace halvix
