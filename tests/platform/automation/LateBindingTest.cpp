// Late binding: the server table, member lookup by name at call time, the automation
// errors, reference counting, and the recording server that other tests drive.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/automation/AutoObject.h"
#include "platform/automation/BrowserChoice.h"
#include "platform/automation/OleServers.h"
#include "platform/automation/RecordingServer.h"

namespace halvix {
namespace {

// The message of the error that 'action' raises, or "no error".
template <typename E = Exception>
std::string ErrorOf(const std::function<void()>& action) {
    // Only an exception of type E is turned into text here. Anything else leaves the function and
    // fails the running test, so a call such as ErrorOf<EOleSysError> checks the class of the
    // error as well as its words.
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

// A server with one counter property, a method that fails with a foreign exception,
// and a count of living objects.
class TCounter : public TAutoObject {
public:
    // One count for the whole test program, not for each test, so a test that reads it sets it to
    // zero first.
    static inline int Alive = 0;
    TCounter() {
        ++Alive;
        // Both functions capture the bare this pointer, so they must not outlive the object. The
        // setter converts before it assigns: a text such as "many" raises the conversion error and
        // leaves Count as it was.
        DefineProperty(
            "Count", [this] { return Variant(Count); }, [this](const Variant& v) { Count = v.AsInteger(); });
        // The empty setter makes the property read-only, and writing it is then answered with
        // "cannot be written".
        DefineProperty("Twice", [this] { return Variant(2 * Count); }, {});
        // A parameter count of -1 accepts any number of arguments. With none, the loop does
        // nothing and the current Count comes back.
        DefineMethod("Add", -1, [this](const std::vector<Variant>& args) {
            for (const Variant& a : args) Count += a.AsInteger();
            return Variant(Count);
        });
        // The declared count of 0 is checked before the body runs, so a call with one argument
        // gets the parameter error and not "boom". The return type is spelled out because a body
        // that only throws would be deduced as void.
        DefineMethod("Explode", 0,
                     [](const std::vector<Variant>&) -> Variant { throw std::runtime_error("boom"); });
    }
    ~TCounter() override { --Alive; }
    int32_t Count = 0;
};

TEST(LateBindingTest, UnknownClassIsAnInvalidClassString) {
    try {
        CreateOleObject("No.Such.Class");
        FAIL() << "no error";
    } catch (const EOleSysError& e) {
        // Both the text and the code are compared, since callers may test ErrorCode without
        // reading the message.
        EXPECT_EQ(std::string(e.what()), "Invalid class string \"No.Such.Class\"");
        EXPECT_EQ(e.ErrorCode, CO_E_CLASSSTRING);
    }
}

TEST(LateBindingTest, ScopedServerReplacesAndRestores) {
    int made = 0;
    // The factory holds a reference to the local variable made, so it has to be unregistered
    // before this test returns.
    RegisterOleServer("Test.Counter", [&] {
        ++made;
        return std::make_shared<TCounter>();
    });
    {
        // The recorder is declared before the scoped entries that use its factory, so it is
        // destroyed after them.
        TRecordingServer recorder;
        TScopedOleServer scoped("TEST.COUNTER", recorder.Factory()); // class names ignore case
        CreateOleObject("test.counter");
        // The creation went to the recorder although the three spellings of the name differ in
        // case; made is still 0 here.
        EXPECT_EQ(recorder.ObjectsCreated(), 1);
        TScopedOleServer fresh("Test.Fresh", recorder.Factory());
        CreateOleObject("Test.Fresh");
    }
    // The scope has ended, so the first factory answers again and made goes from 0 to 1.
    CreateOleObject("Test.Counter");
    EXPECT_EQ(made, 1);
    // This name had no server before the scope, so restoring means removing the entry.
    EXPECT_EQ(ErrorOf([] { CreateOleObject("Test.Fresh"); }), "Invalid class string \"Test.Fresh\"");
    EXPECT_TRUE(UnregisterOleServer("Test.Counter"));
    // The second removal finds nothing and reports that with false instead of raising an error.
    EXPECT_FALSE(UnregisterOleServer("Test.Counter"));
}

TEST(LateBindingTest, MembersAreFoundByNameAtCallTime) {
    TScopedOleServer scoped("Test.Counter", [] { return std::make_shared<TCounter>(); });
    const Variant counter = CreateOleObject("Test.Counter");
    counter.Set("count", 5); // names ignore case
    // The count is 5 from the line above; the text "2" and the byte 3 are each converted by
    // AsInteger, giving 5 + 2 + 3 = 10.
    EXPECT_EQ(counter.Call("ADD", {Variant("2"), Variant::Byte(3)}), Variant(10));
    EXPECT_EQ(counter.Get("Twice"), Variant(20));
    EXPECT_EQ(counter.Call("Add"), Variant(10));
}

TEST(LateBindingTest, AutomationErrorsNameTheMember) {
    TScopedOleServer scoped("Test.Counter", [] { return std::make_shared<TCounter>(); });
    const Variant counter = CreateOleObject("Test.Counter");
    // The rows share one counter object. Each row must fail without changing what a later row
    // depends on.
    const struct {
        std::function<void()> Action;
        const char* Message;
    } cases[] = {
        {[&] { counter.Call("Frob"); }, "Unknown name \"Frob\""},
        {[&] { counter.Set("Frob", 1); }, "Unknown name \"Frob\""},
        {[&] { counter.Set("Twice", 1); }, "Member not found: \"Twice\" cannot be written"},
        {[&] { counter.Get("Add"); }, "Member not found: \"Add\" cannot be read"},
        {[&] { counter.Call("Count"); }, "Member not found: \"Count\" is not a method"},
        {[&] { counter.Call("Explode", {1}); },
         "Invalid number of parameters for \"Explode\": 0 expected, 1 given"},
        {[&] { counter.Call("Explode"); }, "boom"}, // a foreign error from inside the server
        {[&] { counter.Set("Count", "many"); },
         "Could not convert variant of type (String) into type (Integer)"},
        {[] { Variant(IDispatchRef()).Call("Add"); },
         "Invalid variant operation: \"Add\" needs an automation object, not an empty reference"},
        {[] { Variant("x").Get("Length"); },
         "Invalid variant operation: \"Length\" needs an automation object, not a variant of type (String)"},
    };
    // The default E is the base class, so rows that raise different error classes fit in one
    // table. The classes themselves are checked for two of them below.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.Action), c.Message);
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { counter.Call("Frob"); }), "Unknown name \"Frob\"");
    // The server throws std::runtime_error, but the caller sees EOleException with the same text.
    EXPECT_EQ(ErrorOf<EOleException>([&] { counter.Call("Explode"); }), "boom");
}

TEST(LateBindingTest, LastReferenceReleasesTheObject) {
    TCounter::Alive = 0;
    {
        // The shared pointer is a temporary, so after this line the variant alone keeps the
        // counter alive.
        Variant first(IDispatchRef(std::make_shared<TCounter>()));
        Variant copy = first;
        // Emptying the first variant drops one of two references; the copy still holds the object
        // and can be used.
        first = Variant();
        EXPECT_EQ(TCounter::Alive, 1);
        copy.Set("Count", 1);
    }
    // The copy went out of scope with the block and took the last reference with it.
    EXPECT_EQ(TCounter::Alive, 0);
}

TEST(LateBindingTest, RecordingServerRecordsASearch) {
    TRecordingServer recorder;
    TScopedOleServer scoped(BrowserClassName, recorder.Factory());
    // The server was entered under BrowserClassName, while the object is asked for by literal
    // text. Both have to lead to the same entry.
    const Variant browser = CreateOleObject("InternetExplorer.Application.1");
    browser.Set("StatusBar", true);
    browser.Set("FullScreen", false);
    // Written in lower case here, the name appears in the record as "Visible", in the server's own
    // spelling.
    browser.Set("visible", true);
    browser.Call("Navigate", {"http://example.org/?q=a b&c"});
    // A read returns the value last put, and is itself recorded, so these two reads add the last
    // two lines of the dump.
    EXPECT_EQ(browser.Get("Visible"), Variant(true));
    EXPECT_EQ(browser.Get("StatusBar"), Variant(true));
    EXPECT_EQ(recorder.Dump(), "create #1\n"
                               "#1 put StatusBar True\n"
                               "#1 put FullScreen False\n"
                               "#1 put Visible True\n"
                               "#1 call Navigate(\"http://example.org/?q=a b&c\")\n"
                               "#1 get Visible\n"
                               "#1 get StatusBar\n");
    // The recording server knows a fixed set of members and refuses others, so a mistyped name in
    // a test does not pass unnoticed.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { browser.Call("Refresh"); }), "Unknown name \"Refresh\"");
    EXPECT_EQ(ErrorOf([&] {
                  browser.Call("Navigate", {"a", "b"});
              }),
              "Invalid number of parameters for \"Navigate\": 1 expected, 2 given");
}

TEST(LateBindingTest, RecordingServerFailsWhenTold) {
    TRecordingServer recorder;
    TScopedOleServer scoped(BrowserClassName, recorder.Factory());
    // The next two creations fail and the third succeeds. Failed attempts take no object number,
    // so the first object is still #1.
    recorder.FailCreations(2, "Class not registered");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject(BrowserClassName); }), "Class not registered");
    const Variant browser = CreateOleObject(BrowserClassName);

    // The last argument limits the failure to one call: "x" fails and "y" goes through. Both are
    // recorded, the first with its error.
    recorder.FailMember("navigate", "The object invoked has disconnected from its clients", 1);
    EXPECT_EQ(ErrorOf<EOleException>([&] { browser.Call("Navigate", {"x"}); }),
              "The object invoked has disconnected from its clients");
    browser.Call("Navigate", {"y"});
    EXPECT_EQ(recorder.Dump(),
              "create failed: Class not registered\n"
              "create failed: Class not registered\n"
              "create #1\n"
              "#1 call Navigate(\"x\") failed: The object invoked has disconnected from its clients\n"
              "#1 call Navigate(\"y\")\n");
    // The entries are two failed creations, one creation and two calls. ASSERT stops the test if
    // there are fewer, because index 4 is read next.
    ASSERT_EQ(recorder.Calls().size(), 5u);
    EXPECT_EQ(recorder.Calls()[4].Arguments, std::vector<Variant>{Variant("y")});
}

// Told to, the recorder refuses addresses as the browser servers do, and records the refusal.
TEST(LateBindingTest, RecordingServerChecksAddressesWhenTold) {
    TRecordingServer recorder;
    TScopedOleServer scoped(BrowserClassName, recorder.Factory());
    const Variant browser = CreateOleObject(BrowserClassName);
    browser.Call("Navigate", {"javascript:x"}); // recorded as given by default
    // The check applies from here on and also to the object created earlier. The same address that
    // passed above is now refused.
    recorder.CheckAddresses();
    EXPECT_EQ(
        ErrorOf<EOleException>([&] { browser.Call("Navigate", {"javascript:x"}); }),
        "Cannot open \"javascript:x\": its scheme is \"javascript:\"; only http, https, ftp, file and mailto "
        "addresses are opened");
    browser.Call("Navigate", {"https://x/"});
    EXPECT_EQ(recorder.Dump(),
              "create #1\n"
              "#1 call Navigate(\"javascript:x\")\n"
              "#1 call Navigate(\"javascript:x\") failed: Cannot open \"javascript:x\": its scheme is "
              "\"javascript:\"; only http, https, ftp, file and mailto addresses are opened\n"
              "#1 call Navigate(\"https://x/\")\n");
}

} // namespace
} // namespace halvix
