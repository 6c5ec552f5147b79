// TPersistor: a non-visual component that saves chosen published properties of its owner
// form, and of everything the form owns, into a store and restores them later. The rule
// list (WhichProperties) picks the properties per class, the walk carries them as the
// value list of "path=value" lines, and the store is a registry key, a file or a Vault line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "persistor/ControlEscapes.h"
#include "persistor/PropertyRules.h"
#include "platform/core/Component.h"
#include "platform/core/List.h"
#include "platform/core/StringList.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/Messages.h"

namespace halvix {

class TForm;
class TWinControl;
class TValueIndex;
class TClassChoices;

enum TPersistorStorage { jsInternal, jsRegistry, jsFile };
enum TJOptions { joAutoStore, joAutoLoad, joStoreEmpty, joLoadEmpty };
using TJOptionsSet = TSet<TJOptions>;

class TPersistor;

// Opens the editor dialog of a persistor: modal without a parent, else docked into it.
using TPersistorEditorOpener = std::function<void(TPersistor& persistor, TWinControl* parent, TAlign align,
                                                  const std::string& caption, uint8_t accessLevel)>;

class TPersistor : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The owner must be a form (EInvalidCast otherwise); at run time the form's window is
    // made and hooked, so that its first close message can store the values.
    explicit TPersistor(TComponent* aOwner);
    // Puts the saved window procedure back when the form's window is still hooked.
    ~TPersistor() override;
    // With joAutoLoad, LoadAll once the form description has been read.
    void Loaded() override;

    // The thirteen operations, in their order; each reaches the others only through
    // virtual calls, so a descendant that replaces one changes every use of it.
    virtual std::string ExpandPath();
    virtual void GetPropertyNames(const TClassInfo& classInfo, std::string& names);
    virtual void GetPropertyText(const TPropInfo* propInfo, TObject* instance, std::string& text);
    virtual void SetPropertyText(const TPropInfo* propInfo, TObject* instance, const std::string& text);
    virtual void TransferObject(const std::string& parentPath, TObject* instance, bool collect);
    virtual void TransferObjectProperties(const std::string& path, TObject* instance, bool collect);
    virtual void StoreAll();
    virtual void LoadAll();
    virtual void ReadStore();
    virtual void WriteStore();
    virtual void CollectValues();
    virtual void ApplyValues();
    virtual void ShowEditor(const std::string& caption, uint8_t accessLevel);

    // Runs the installed editor opener; raises EPersistorError when none is installed.
    void OpenEditor(TWinControl* parent, TAlign align, const std::string& caption, uint8_t accessLevel);
    // RegisterPersistorEditor() installs the editor dialog's opener here; returns the previous one.
    static TPersistorEditorOpener SetEditorOpener(TPersistorEditorOpener opener);

    TPersistorStorage Storage() const { return FStorage; }
    void SetStorage(TPersistorStorage value) { FStorage = value; }
    int32_t ExcludeMask() const { return FExcludeMask; }
    void SetExcludeMask(int32_t value) { FExcludeMask = value; }
    TStrings* WhichProperties() const { return FWhichProperties.get(); }
    void SetWhichProperties(TStrings* value) { FWhichProperties->Assign(value); }
    TStrings* Vault() const { return FVault.get(); }
    void SetVault(TStrings* value) { FVault->Assign(value); }
    const std::string& Path() const { return FPath; }
    void SetPath(const std::string& value) { FPath = value; }
    const std::string& Config() const { return FConfig; }
    void SetConfig(const std::string& value) { FConfig = value; }
    TJOptionsSet Options() const { return FOptions; }
    void SetOptions(TJOptionsSet value) { FOptions = value; }

    // The working copy of the values: filled by ReadStore and CollectValues.
    TStringList* ValueList() const { return FValueList.get(); }
    // The objects already walked in the current transfer.
    TList* Visited() const { return FVisited.get(); }
    // Whether the form's window is hooked now.
    bool Hooked() const { return FHookProc != 0; }

protected:
    // The owner as a form; EInvalidCast when it is none.
    TForm* OwnerForm() const;
    // Designing, or owned by a component that is being designed.
    bool Designing() const;

private:
    void InstallHook();
    void HookProc(TMessage& message);
    void RemoveHook(HWND window);
    void TransferVisited(const std::string& parentPath, TObject* instance, bool collect);
    bool Excluded(const TObject* instance, const TPropInfo* tag) const;
    void TransferProperties(const std::string& path, TObject* instance, bool collect);
    void TransferStrings(const std::string& path, TStrings* strings, bool collect);
    // The owner form's transfer, with the value list indexed while it runs.
    void TransferForm(bool collect);
    // The value list's lookups and changes, through the index during a transfer.
    std::string ValueOf(const std::string& key) const;
    void SetValueOf(const std::string& key, const std::string& value);
    void AppendLine(const std::string& line);
    std::string FormPropertyText(const char* name);
    void ReadRegistry();
    void WriteRegistry();

    WNDPROC FHookProc = 0;
    WNDPROC FSavedProc = 0;
    HWND FHookedWindow = 0;
    int32_t FExcludeMask = 0;
    std::unique_ptr<TList> FVisited;
    TJOptionsSet FOptions;
    std::string FConfig;
    TPersistorStorage FStorage = jsInternal;
    std::string FPath;
    std::unique_ptr<TStringList> FWhichProperties;
    std::unique_ptr<TStringList> FVault;
    std::unique_ptr<TStringList> FValueList;
    TValueIndex* FValueIndex = nullptr;
    TClassChoices* FClassChoices = nullptr;
};

// A persistor operation that cannot be carried out (no editor installed).
class EPersistorError : public Exception {
public:
    using Exception::Exception;
};

} // namespace halvix
