// A form laid out like the launcher's window, read from a description whose persistor
// block each test supplies, and a test fixture that gives every test its own registry
// hive, its own folder and the headless widgetset.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "persistor/Persistor.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/core/TempDir.h"

#include <gtest/gtest.h>

namespace halvix::test {

// The launcher window's rule list.
inline constexpr std::string_view LauncherRules =
    "'TObject=Text'\n'TMemo=Lines'\n'TComboBox=Items,-Text'\n'TStrings=Text'\n'TForm=Left,Top,Width,Height'";

class TfrmProperties : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TfrmProperties(TComponent* aOwner, std::string_view description);

    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

    TComboBox* cmbClipBoard = nullptr;
    TMemo* memSearch = nullptr;
    TPersistor* Persistor1 = nullptr;
    int CreateCount = 0;
    int CloseCount = 0;
    bool StoreOnClose = true;
};

// The description of the sample form with the given body for Persistor1, an object of
// persistorClass. The memo holds two search lines, the combo box two history entries.
std::string SampleDescription(std::string_view persistorBody, std::string_view persistorClass = "TPersistor");

// The persistor body of the launcher: its rules, registry store, path and joAutoLoad.
std::string LauncherPersistorBody();

class PersistorFixture : public ::testing::Test {
protected:
    PersistorFixture();
    ~PersistorFixture() override;

    // A sample form owned by nothing; destroyed by the fixture when still there.
    TfrmProperties& MakeForm(std::string_view persistorBody, std::string_view persistorClass = "TPersistor");
    TfrmProperties& LauncherForm() { return MakeForm(LauncherPersistorBody()); }
    // The values of a key under HKEY_LOCAL_MACHINE in this test's hive, "name=data" each.
    std::vector<std::string> KeyValues(const std::string& key);

    testsupport::TTempDir FDir;
    std::string FHiveFile;
    THeadlessScope FScope;
    std::unique_ptr<TfrmProperties> FForm;
};

} // namespace halvix::test
