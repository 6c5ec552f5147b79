/*
 * Registers the classes first, then makes each form just long enough to collect its translation
 * context and designed texts.
 */
#include "translations/tools/ProjectForms.h"

#include <memory>

#include "app/LauncherClasses.h"
#include "app/frmuImportSearches.h"
#include "app/frmuProperties.h"
#include "examples/persistor-demo/frmuDemo.h"
#include "persistor/PersistorEditorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/core/ClassRegistry.h"
#include "platform/forms/DesignedTexts.h"
#include "platform/forms/Translator.h"

namespace halvix {

namespace {

template <class F>
TFormTexts TextsOf() {
    // The form is destroyed on return, also when reading its texts throws.
    auto form = std::make_unique<F>(nullptr);
    return {TextContext(*form), DesignedTexts(*form)};
}

} // namespace

std::vector<TFormTexts> ProjectFormTexts() {
    RegisterLauncherClasses();
    RegisterPersistorEditor();
    RegisterClasses({&TfrmDemo::StaticClassInfo});
    // Braces evaluate left to right, so each form is gone before the next is made.
    return {TextsOf<TfrmProperties>(), TextsOf<TfrmImportSearches>(), TextsOf<TfrmPersistor>(),
            TextsOf<TfrmDemo>()};
}

} // namespace halvix
