// Fuzz target: any bytes read as a Vault text or a value list give back what was escaped
// (EncodeVaultText then DecodeVaultText is the identity), escaping leaves no control byte,
// and applying the value list to a form never raises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistor/Persistor.h"
#include "persistor/VaultText.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"

namespace halvix {
namespace {

// A form with a memo, a combo box and a persistor whose rules name every kind of value.
struct TFuzzForm {
    TForm Form{nullptr};
    TPersistor* Persistor;

    TFuzzForm() {
        Form.SetName("frm");
        (new TMemo(&Form))->SetName("mem");
        (new TComboBox(&Form))->SetName("cmb");
        Persistor = new TPersistor(&Form);
        Persistor->WhichProperties()->SetText("TForm=Left,Top,Width,Height,Caption,BorderStyle,Visible\n"
                                              "TMemo=Lines,WordWrap\nTComboBox=Items,Style\nTFont=Size,Name");
        Persistor->SetOptions({joLoadEmpty});
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace
} // namespace halvix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace halvix;
    static TFuzzForm fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string escaped = EscapeControls(text);
    for (char c : escaped) Check(static_cast<unsigned char>(c) >= 32);
    Check(DecodeVaultText(EncodeVaultText(text)) == text);

    fuzz.Persistor->ValueList()->SetText(DecodeVaultText(text));
    fuzz.Persistor->ApplyValues(); // writing from text never raises
    fuzz.Persistor->CollectValues();
    return 0;
}
