// The editor's registration call: every class the persistor's folder publishes and every
// class the dialog's description names is registered, and the dialog's opener is
// installed, so that ShowEditor works only once the call has run.
#include <gtest/gtest.h>

#include "persistor/Persistor.h"
#include "persistor/PersistorEditorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/core/ClassRegistration.h"

namespace halvix {
namespace {

TEST(PersistorEditorClasses, TheCallRegistersEveryClassTheDialogNames) {
    testsupport::ExpectRegistersEverything({RegisterPersistorEditor,
                                            {HALVIX_SOURCE_DIR "/persistor", HALVIX_SOURCE_DIR "/protector"},
                                            {PersistorEditorDescription}});
}

TEST(PersistorEditorClasses, TheOpenerIsInstalledByTheCallOnly) {
    testsupport::ExpectInFreshProcess([]() -> std::string {
        THeadlessScope scope;
        TForm host(nullptr);
        auto* persistor = new TPersistor(&host);
        try {
            persistor->OpenEditor(nullptr, alNone, "", 0);
            return "the editor opened before the call";
        } catch (const EPersistorError& e) {
            if (std::string(e.what()) != "The persistor editor is not available") return e.what();
        }
        RegisterPersistorEditor();
        RegisterPersistorEditor();
        TPersistorEditorOpener installed = TPersistor::SetEditorOpener(nullptr);
        if (!installed) return "no opener after the call";
        return {};
    });
}

} // namespace
} // namespace halvix
