// The launcher under test: a registry hive of its own, the headless widgetset with a
// simulated user, the window created as the application's main form, and a recording
// server in place of the browser.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "platform/automation/BrowserChoice.h"
#include "platform/automation/RecordingServer.h"
#include "platform/core/Strings.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Memo.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/PrivateHive.h"

namespace halvix {

class LauncherTest : public ::testing::Test {
public:
    LauncherTest() {
        RegisterLauncherClasses();
        Application->CreateForm(Form);
    }

    testsupport::PrivateHive Hive;
    THeadlessScope Headless;
    TRecordingServer Browser;
    TScopedOleServer BrowserServer{BrowserClassName, Browser.Factory()};
    TfrmProperties* Form = nullptr;

    THeadlessUser& User() { return Headless.User; }
    THeadlessWidgetSet& Screen() { return Headless.WidgetSet; }

    void SetSearchList(const std::string& text) { Form->memSearch->Lines()->SetText(text); }
    std::vector<std::string> History() const {
        std::vector<std::string> out;
        for (int i = 0; i < Form->cmbClipBoard->Items()->Count(); ++i)
            out.push_back(Form->cmbClipBoard->Items()->Get(i));
        return out;
    }
    // The captions of the tray menu as it opens now, then closes again.
    std::vector<std::string> OpenedMenu() {
        User().TrayRightClick();
        std::vector<std::string> captions = User().MenuCaptions();
        User().DismissMenu();
        return captions;
    }
    // Opens the tray menu and chooses an entry with the given clipboard text.
    void Search(const std::string& caption, const std::string& query) {
        Clipboard().SetAsText(query);
        User().TrayRightClick();
        User().ChooseMenuItem(caption);
    }
};

} // namespace halvix
