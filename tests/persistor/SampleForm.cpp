/*
 * Builds the sample form from a text description and keeps each test's registry data in a hive
 * file of its own. The fixture registers the classes and points HALVIX_REGISTRY at that file
 * before a form can be made. MakeForm then sets the persistor block into the description and
 * passes it to the form, whose constructor creates the components and runs FormCreate, which loads
 * the stored values. KeyValues reads the hive directly, so a test can check what a persistor wrote
 * without relying on it.
 */
#include "tests/persistor/SampleForm.h"

#include <cstdlib>

#include "persistor/PersistorClasses.h"
#include "platform/core/ClassRegistry.h"
#include "platform/registry/Registry.h"

namespace halvix::test {

// clang-format off
HALVIX_PUBLISHED(TfrmProperties, TForm,
    Method("FormCreate", &TfrmProperties::FormCreate),
    Method("FormClose", &TfrmProperties::FormClose),
    Field("cmbClipBoard", &TfrmProperties::cmbClipBoard),
    Field("memSearch", &TfrmProperties::memSearch),
    Field("Persistor1", &TfrmProperties::Persistor1));
// clang-format on

TfrmProperties::TfrmProperties(TComponent* aOwner, std::string_view description) : TForm(aOwner) {
    // Has to run in this constructor and not in the base one: the null initializers of the
    // component fields run after TForm is built and would wipe the pointers set from the
    // description.
    InitializeForm(description);
}

void TfrmProperties::FormCreate(TObject*) {
    ++CreateCount;
    // Runs while the form is still being constructed and needs Persistor1 to be set by then. With
    // joAutoLoad the values are therefore applied twice.
    Persistor1->LoadAll();
}

void TfrmProperties::FormClose(TObject*, TCloseAction&) {
    ++CloseCount;
    if (StoreOnClose) Persistor1->StoreAll();
}

// Plain concatenation: the body must be whole property lines without a final line break, which is
// added here. The first "end" after it closes Persistor1 and the second the form.
std::string SampleDescription(std::string_view persistorBody, std::string_view persistorClass) {
    return R"(object frmProperties: TfrmProperties
  Left = 291
  Top = 252
  Width = 519
  Height = 276
  Caption = 'Halvix - Properties'
  OnCreate = FormCreate
  OnClose = FormClose
  object Panel1: TPanel
    Align = alBottom
    Height = 44
    object btnOk: TButton
      Left = 100
      Top = 14
      Width = 75
      Height = 25
      Caption = 'OK'
    end
  end
  object PageControl1: TPageControl
    Align = alClient
    ActivePage = TabSheet1
    object TabSheet1: TTabSheet
      Caption = 'Search'
      object imSearch: TImage
        Left = 240
        Top = 80
        Width = 100
        Height = 33
        PopupMenu = mnuSearch
      end
      object cmbClipBoard: TComboBox
        Left = 24
        Top = 54
        Width = 321
        Items.Strings = (
          'newest'
          'older')
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Customize'
      object memSearch: TMemo
        Align = alClient
        Lines.Strings = (
          'AltaVista=http://av/?q=xxyyzz'
          'DejaNews=http://dn/?q=xxyyzz')
      end
    end
  end
  object mnuSearch: TPopupMenu
    object N2: TMenuItem
      Caption = '-'
    end
    object mitExit: TMenuItem
      Caption = '&Exit'
    end
  end
  object Persistor1: )" +
           std::string(persistorClass) + "\n" + std::string(persistorBody) + "\n  end\nend\n";
}

std::string LauncherPersistorBody() {
    return "    Tag = 256\n    Storage = jsRegistry\n    ExcludeMask = 0\n    WhichProperties.Strings = (\n" +
           std::string(LauncherRules) +
           ")\n    Path = 'SOFTWARE\\mervik\\Halvix\\<FormType>'\n    Options = [joAutoLoad]";
}

PersistorFixture::PersistorFixture() : FHiveFile(FDir.File("hive.db")) {
    RegisterPersistorClasses();
    RegisterClasses({&TfrmProperties::StaticClassInfo});
    ::setenv("HALVIX_REGISTRY", FHiveFile.c_str(), 1);
}

PersistorFixture::~PersistorFixture() {
    // The form goes first, while the variable still names this test's hive. Left to the member's
    // own destruction, it would go after the variable was cleared.
    FForm.reset();
    ::unsetenv("HALVIX_REGISTRY");
}

TfrmProperties& PersistorFixture::MakeForm(std::string_view persistorBody, std::string_view persistorClass) {
    // Without this the old form would live on until the new one was built, and two would exist at
    // once.
    FForm.reset();
    FForm = std::make_unique<TfrmProperties>(nullptr, SampleDescription(persistorBody, persistorClass));
    return *FForm;
}

std::vector<std::string> PersistorFixture::KeyValues(const std::string& key) {
    TRegistry registry(FHiveFile);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    std::vector<std::string> lines;
    // A key that does not exist gives the same empty list as one without values.
    if (!registry.OpenKeyReadOnly(key)) return lines;
    for (const TRegValue& value : registry.ReadValues()) lines.push_back(value.Name + "=" + value.Data);
    return lines;
}

} // namespace halvix::test
