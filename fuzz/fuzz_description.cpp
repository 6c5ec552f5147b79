// Fuzz target: any text given to the form description reader either loads or raises a
// halvix::Exception; it never crashes, leaks or leaves components behind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/CoreClasses.h"
#include "platform/core/DescriptionReader.h"
#include "platform/core/StringList.h"

namespace halvix {
namespace {

enum TFuzzKind { fkOne, fkTwo, fkThree };

class TFuzzItem : public TCollectionItem {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TCollectionItem::TCollectionItem;
    int32_t value() const { return FValue; }
    void setValue(int32_t v) { FValue = v; }

private:
    int32_t FValue = 0;
};
HALVIX_PUBLISHED(TFuzzItem, TCollectionItem, Property("Value", &TFuzzItem::value, &TFuzzItem::setValue));

class TFuzzFont : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    std::string name() const { return FName; }
    void setName(const std::string& v) { FName = v; }

private:
    std::string FName;
};
HALVIX_PUBLISHED(TFuzzFont, TPersistent, Property("Name", &TFuzzFont::name, &TFuzzFont::setName));

// A component with a property of every kind, a nested object, a list and a collection.
class TFuzzControl : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    explicit TFuzzControl(TComponent* AOwner) : TComponent(AOwner), FItems(TFuzzItem::StaticClassInfo()) {}
    ~TFuzzControl() override { SetPeer(nullptr); }

    int32_t number() const { return FNumber; }
    void setNumber(int32_t v) { FNumber = v; }
    double ratio() const { return FRatio; }
    void setRatio(double v) { FRatio = v; }
    std::string caption() const { return FCaption; }
    void setCaption(const std::string& v) { FCaption = v; }
    bool visible() const { return FVisible; }
    void setVisible(bool v) { FVisible = v; }
    TFuzzKind kind() const { return FKind; }
    void setKind(TFuzzKind v) { FKind = v; }
    TSet<TFuzzKind> kinds() const { return FKinds; }
    void setKinds(TSet<TFuzzKind> v) { FKinds = v; }
    TStrings* lines() const { return const_cast<TStringList*>(&FLines); }
    void setLines(TStrings* v) { FLines.Assign(v); }
    TFuzzFont* font() const { return const_cast<TFuzzFont*>(&FFont); }
    TCollection* items() const { return const_cast<TCollection*>(&FItems); }
    TComponent* peer() const { return FPeer; }
    // A reference asks for a free notification, so it never dangles.
    void SetPeer(TComponent* v) {
        if (FPeer) FPeer->RemoveFreeNotification(this);
        FPeer = v;
        if (FPeer) FPeer->FreeNotification(this);
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FPeer) FPeer = nullptr;
    }
    void Clicked(TObject*) {}

    TNotifyEvent OnClick;

private:
    int32_t FNumber = 0;
    double FRatio = 0;
    std::string FCaption;
    bool FVisible = true;
    TFuzzKind FKind = fkOne;
    TSet<TFuzzKind> FKinds;
    TStringList FLines;
    TFuzzFont FFont;
    TCollection FItems;
    TComponent* FPeer = nullptr;
};
// clang-format off
HALVIX_PUBLISHED(TFuzzControl, TComponent,
    Property("Number", &TFuzzControl::number, &TFuzzControl::setNumber),
    Property("Ratio", &TFuzzControl::ratio, &TFuzzControl::setRatio),
    Property("Caption", &TFuzzControl::caption, &TFuzzControl::setCaption),
    Property("Visible", &TFuzzControl::visible, &TFuzzControl::setVisible),
    Property("Kind", &TFuzzControl::kind, &TFuzzControl::setKind, {"fkOne", "fkTwo", "fkThree"}),
    Property("Kinds", &TFuzzControl::kinds, &TFuzzControl::setKinds, {"fkOne", "fkTwo", "fkThree"}),
    Property("Lines", &TFuzzControl::lines, &TFuzzControl::setLines),
    Property("Font", &TFuzzControl::font),
    Property("Items", &TFuzzControl::items),
    Property("Peer", &TFuzzControl::peer, &TFuzzControl::SetPeer),
    Property("OnClick", &TFuzzControl::OnClick),
    OtherProperty("Other"),
    Method("Clicked", &TFuzzControl::Clicked));
// clang-format on

class TfrmFuzz : public TFuzzControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TFuzzControl::TFuzzControl;
    TFuzzControl* ctlMain = nullptr;
};
HALVIX_PUBLISHED(TfrmFuzz, TFuzzControl, Field("ctlMain", &TfrmFuzz::ctlMain));

} // namespace
} // namespace halvix

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace halvix;
    RegisterCoreClasses();
    RegisterClasses({
        &TFuzzItem::StaticClassInfo,
        &TFuzzFont::StaticClassInfo,
        &TFuzzControl::StaticClassInfo,
        &TfrmFuzz::StaticClassInfo,
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace halvix;
    TfrmFuzz root(nullptr);
    try {
        ReadComponentDescription(root, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) { // a malformed description is an expected outcome
        if (root.ComponentCount() != 0) __builtin_trap();
    }
    return 0;
}
