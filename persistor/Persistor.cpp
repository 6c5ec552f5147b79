// TPersistor as a whole: its published properties, construction and destruction, the
// loaded notification, and the four operations that chain the others.
#include "persistor/Persistor.h"

#include "persistor/ValueIndex.h"
#include "platform/forms/Form.h"

namespace halvix {

namespace {
// Made on first use: a descendant's class information, built while another file starts,
// may ask for this class's before this file's own variables exist.
const std::vector<std::string>& StorageNames() {
    static const std::vector<std::string> names{"jsInternal", "jsRegistry", "jsFile"};
    return names;
}
const std::vector<std::string>& OptionNames() {
    static const std::vector<std::string> names{"joAutoStore", "joAutoLoad", "joStoreEmpty", "joLoadEmpty"};
    return names;
}
} // namespace

// clang-format off
HALVIX_PUBLISHED(TPersistor, TComponent,
    Property("Storage", &TPersistor::Storage, &TPersistor::SetStorage, StorageNames()),
    Property("ExcludeMask", &TPersistor::ExcludeMask, &TPersistor::SetExcludeMask),
    Property("WhichProperties", &TPersistor::WhichProperties, &TPersistor::SetWhichProperties),
    Property("Vault", &TPersistor::Vault, &TPersistor::SetVault),
    Property("Path", &TPersistor::Path, &TPersistor::SetPath),
    Property("Config", &TPersistor::Config, &TPersistor::SetConfig),
    Property("Options", &TPersistor::Options, &TPersistor::SetOptions, OptionNames()));
// clang-format on

TPersistor::TPersistor(TComponent* aOwner)
    : TComponent(aOwner), FVisited(std::make_unique<TList>()),
      FWhichProperties(std::make_unique<TStringList>()), FVault(std::make_unique<TStringList>()),
      FValueList(std::make_unique<TStringList>()) {
    if (!Designing()) InstallHook();
}

TPersistor::~TPersistor() {
    if (Hooked()) RemoveHook(FHookedWindow);
}

void TPersistor::Loaded() {
    TComponent::Loaded();
    if (!Designing() && FOptions.Contains(joAutoLoad)) LoadAll();
}

TForm* TPersistor::OwnerForm() const {
    if (!Owner()) throw EInvalidCast();
    return As<TForm>(Owner());
}

bool TPersistor::Designing() const {
    if (ComponentState().Contains(csDesigning)) return true;
    return Owner() && Owner()->ComponentState().Contains(csDesigning);
}

void TPersistor::StoreAll() {
    CollectValues();
    WriteStore();
}

void TPersistor::LoadAll() {
    ReadStore();
    ApplyValues();
}

void TPersistor::CollectValues() {
    FVisited->Clear();
    FValueList->Clear();
    TransferForm(true);
}

void TPersistor::ApplyValues() {
    FVisited->Clear();
    TransferForm(false);
}

void TPersistor::TransferForm(bool collect) {
    if (FValueIndex) return TransferObject("", OwnerForm(), collect); // a transfer inside a transfer
    TValueIndex index(*FValueList);
    struct TScope {
        TValueIndex*& Active;
        ~TScope() { Active = nullptr; }
    } scope{FValueIndex};
    FValueIndex = &index;
    TransferObject("", OwnerForm(), collect);
}

} // namespace halvix
