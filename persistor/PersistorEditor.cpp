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

TPersistorEditorOpener TPersistor::SetEditorOpener(TPersistorEditorOpener opener) {
    TPersistorEditorOpener previous = std::move(InstalledOpener());
    InstalledOpener() = std::move(opener);
    return previous;
}

void TPersistor::ShowEditor(const std::string& caption, uint8_t accessLevel) {
    OpenEditor(nullptr, alNone, caption, accessLevel);
}

void TPersistor::OpenEditor(TWinControl* parent, TAlign align, const std::string& caption,
                            uint8_t accessLevel) {
    const TPersistorEditorOpener opener = InstalledOpener();
    if (!opener) throw EPersistorError("The persistor editor is not available");
    opener(*this, parent, align, caption, accessLevel);
}

} // namespace halvix
