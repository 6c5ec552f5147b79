// The lines of the editor's presets.
#include "persistor/PresetList.h"

#include "platform/core/StringList.h"

namespace halvix {

namespace {

struct TPresets : TStringList {
    TPresets() {
        // Only the first "=" ends a preset's name: "Settings" yields "TObject=Text|Memo=Lines",
        // which cmbUseChange turns into two rule lines, one for TObject and one for Memo.
        Add("Configuration=TMenuItem=Visible,Enabled|TWinControl=Visible,Enabled");
        Add("Globalization=TComponent=Caption,Hint");
        Add("Settings=TObject=Text|Memo=Lines");
        Add("Dimensions=TComponent=Left,Top,Width,Height|TForm=WindowState");
    }
};

} // namespace

TStrings& PresetList() {
    static TPresets list;
    return list;
}

} // namespace halvix
