// TWordApplication against the recording back end: the order of office
// calls, the failure paths and the wording of their messages.
#include "tests/platform/office/FakeWordBackend.h"
#include "tests/platform/office/ViewerOpenArgs.h"
#include "platform/office/WordApplication.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The test and the back end share one FakeOffice, so the record can be read while the component
// drives it. Office must be declared before Word, because Word's initialiser passes it on.
struct Component {
    std::shared_ptr<FakeOffice> Office = std::make_shared<FakeOffice>();
    TWordApplication Word{std::make_unique<FakeWordBackend>(Office)};
};

// The message of the Exception that call throws, or nothing when it succeeds.
std::optional<QString> FailureOf(const std::function<void()> &call)
{
    // Only Exception is caught. An error of another type escapes to the test framework and fails
    // the test, so a raw back-end error cannot pass for a worded message.
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return std::nullopt;
}

const OfficeError NoServer{0x800401e3, {}};

struct ConnectCase {
    const char *Name;
    // Keyed by the name under which a call is recorded. A failing call is recorded as well, so it
    // still belongs in Expected.
    std::map<std::string, OfficeError> Failures;
    Calls Expected;
    std::optional<QString> Message; // nothing when Connect succeeds
};

class ConnectTest : public testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectTest, CallsTheOfficeInOrderAndWordsTheFailure)
{
    const ConnectCase &c = GetParam();
    Component component;
    component.Office->Failures = c.Failures;

    EXPECT_EQ(FailureOf([&] { component.Word.Connect(); }), c.Message);
    EXPECT_EQ(component.Office->Calls, c.Expected);
    // A message and a connection exclude each other: a Connect that throws leaves the component
    // disconnected, one that returns leaves it connected.
    EXPECT_EQ(component.Word.Connected(), !c.Message.has_value());
    EXPECT_EQ(component.Office->CallsNotBusy, Calls{});
    // Checked after failures too, so the cursor has to be restored when Connect leaves by an
    // exception.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
}

// Start is tried only after Attach fails, and a failed Subscribe is tolerated. A failed
// QueryApplication undoes the earlier steps in reverse: Unsubscribe, then Release, but Release
// alone when Subscribe had failed and there is no subscription to end. A trailing {} is an empty
// optional: no exception is expected.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConnectTest,
    testing::Values(
        ConnectCase{"RunningOffice", {},
                    {"Attach", "Subscribe", "QueryApplication"}, {}},
        ConnectCase{"NoRunningOfficeStartsOne", {{"Attach", NoServer}},
                    {"Attach", "Start", "Subscribe", "QueryApplication"}, {}},
        ConnectCase{"NeitherRunningNorStartable",
                    {{"Attach", NoServer},
                     {"Start", {OfficeStatus::Failed, "Cannot start soffice: No such file or directory.\r\n"}}},
                    {"Attach", "Start"},
                    QStringLiteral("Cannot start soffice: No such file or directory")},
        ConnectCase{"SubscriptionFailureIgnored", {{"Subscribe", NoServer}},
                    {"Attach", "Subscribe", "QueryApplication"}, {}},
        ConnectCase{"NoTypedInterfaceLetsGo",
                    {{"QueryApplication", {OfficeStatus::NoInterface, {}}}},
                    {"Attach", "Subscribe", "QueryApplication", "Unsubscribe", "Release"},
                    QStringLiteral("OLE error 80004002")},
        ConnectCase{"NoTypedInterfaceWithoutSubscription",
                    {{"Subscribe", NoServer}, {"QueryApplication", {OfficeStatus::NoInterface, {}}}},
                    {"Attach", "Subscribe", "QueryApplication", "Release"},
                    QStringLiteral("OLE error 80004002")}),
    [](const auto &param) { return std::string(param.param.Name); });

struct WordingCase {
    OfficeError Error;
    QString Message;
};

TEST(OfficeErrorMessageTest, StripsTheTailOrFallsBackToTheStatus)
{
    // Full stops and white space are stripped from the end only, in any mixture: "Stops . . \t"
    // becomes "Stops", while the point in "v1.2" stays. When nothing is left, as with " .\n", the
    // status is shown in eight hex digits, so 0x5 gives 00000005.
    const WordingCase cases[] = {
        {{1, "Type detection failed"}, "Type detection failed"},
        {{1, "Document is locked.\r\n"}, "Document is locked"},
        {{1, "Stops . . \t"}, "Stops"},
        {{1, "v1.2 inside stays"}, "v1.2 inside stays"},
        {{1, QStringLiteral("Файл не найден.")}, QStringLiteral("Файл не найден")},
        {{0x800a1066, {}}, "OLE error 800a1066"},
        {{0x5, " .\n"}, "OLE error 00000005"},
    };
    for (const WordingCase &c : cases)
        EXPECT_EQ(OfficeErrorMessage(c.Error), c.Message) << c.Error.Description.toStdString();
}

TEST(WordApplicationTest, ViewerSequenceReachesTheOfficeInOrder)
{
    Component component;
    const QString path = QStringLiteral("/opt/blocklab/Теория.doc");
    component.Word.Connect();
    component.Word.SetVisible(true);
    component.Word.SetCaption(QStringLiteral("Лабораторная работа"));
    component.Word.Documents().Open(ViewerOpenArgs(path, false));
    component.Word.Disconnect();
    // The second Disconnect must add no calls: the expected list ends with a single Unsubscribe
    // and Release.
    component.Word.Disconnect();

    const Calls expected = {"Attach", "Subscribe", "QueryApplication", "SetVisible(true)",
                            "SetCaption(Лабораторная работа)", "Documents", "Open",
                            "Unsubscribe", "Release"};
    EXPECT_EQ(component.Office->Calls, expected);
    EXPECT_EQ(component.Office->CallsNotBusy, Calls{}) << "calls to the office without the busy cursor";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    EXPECT_FALSE(component.Word.Connected());

    ASSERT_EQ(component.Office->Opened.size(), 1u);
    const DocumentOpenArgs &args = component.Office->Opened.front();
    EXPECT_EQ(args, ViewerOpenArgs(path, false)); // passed on unchanged
}

TEST(WordApplicationTest, ConnectWhenConnectedDoesNothing)
{
    Component component;
    component.Word.Connect();
    component.Word.Connect();
    EXPECT_EQ(component.Office->Calls, (Calls{"Attach", "Subscribe", "QueryApplication"}));
}

TEST(WordApplicationTest, DestructionDisconnectsWithoutQuitting)
{
    // Held outside the inner scope so that the record outlives the component. The list is compared
    // whole, so a call to quit the office would show up as an extra entry.
    auto office = std::make_shared<FakeOffice>();
    {
        TWordApplication word(std::make_unique<FakeWordBackend>(office));
        word.Connect();
    }
    EXPECT_EQ(office->Calls,
              (Calls{"Attach", "Subscribe", "QueryApplication", "Unsubscribe", "Release"}));
}

TEST(WordApplicationTest, UnsubscribeFailureStillReleases)
{
    Component component;
    // The failure is met only at Disconnect, which must neither throw nor stop before Release.
    component.Office->Failures["Unsubscribe"] = NoServer;
    component.Word.Connect();
    component.Word.Disconnect();
    EXPECT_EQ(component.Office->Calls.back(), "Release");
    EXPECT_FALSE(component.Word.Connected());
}

// The main window's settings: the office is reached only when the theory
// command asks, never when the component is made.
TEST(WordApplicationTest, ConnectsOnlyWhenAsked)
{
    Component component;
    component.Word.SetAutoConnect(false);
    // False is accepted and true is refused with an Exception. Neither may contact the office, as
    // the empty record shows.
    EXPECT_THROW(component.Word.SetAutoConnect(true), Exception);
    EXPECT_TRUE(component.Office->Calls.empty());
    EXPECT_FALSE(component.Word.Connected());
}

struct CallCase {
    // Also serves as the key into Failures, so it must match the recorded name exactly, argument
    // included.
    const char *Name;
    std::function<void(TWordApplication &)> Call;
};

const CallCase viewerCalls[] = {
    {"SetVisible(true)", [](TWordApplication &w) { w.SetVisible(true); }},
    {"SetCaption(x)", [](TWordApplication &w) { w.SetCaption("x"); }},
    {"Documents", [](TWordApplication &w) { w.Documents(); }},
    {"Open", [](TWordApplication &w) {
         // Open needs Documents to succeed first, so a failure set for "Open" strikes the second
         // of the two calls.
         w.Documents().Open(ViewerOpenArgs("a.doc", false));
     }},
};

TEST(WordApplicationTest, CallsWhileDisconnectedFailWithoutReachingTheOffice)
{
    for (const CallCase &c : viewerCalls) {
        Component component;
        EXPECT_EQ(FailureOf([&] { c.Call(component.Word); }),
                  QStringLiteral("The office application is not connected"))
            << c.Name;
        EXPECT_TRUE(component.Office->Calls.empty()) << c.Name;
    }
}

TEST(WordApplicationTest, DocumentsOutlivingTheConnectionRefuseToOpen)
{
    Component component;
    component.Word.Connect();
    TWordDocuments documents = component.Word.Documents();
    component.Word.Disconnect();
    // Connecting again makes the component connected, so the refusal must depend on which
    // connection the documents came from, not merely on whether one exists.
    component.Word.Connect();
    EXPECT_TRUE(FailureOf([&] {
                    documents.Open(ViewerOpenArgs("a.doc", false));
                }).has_value());
    EXPECT_TRUE(component.Office->Opened.empty());
}

TEST(WordApplicationTest, OfficeFailuresOfViewerCallsKeepTheConnection)
{
    for (const CallCase &c : viewerCalls) {
        Component component;
        // Connect makes none of these calls, so it still succeeds. The description is preferred to
        // the status number and loses its full stop. Unlike a failed QueryApplication, such a
        // failure leaves the connection up.
        component.Office->Failures[c.Name] = {0x80020009, QStringLiteral("Сбой вызова.")};
        component.Word.Connect();
        EXPECT_EQ(FailureOf([&] { c.Call(component.Word); }), QStringLiteral("Сбой вызова"))
            << c.Name;
        EXPECT_TRUE(component.Word.Connected()) << c.Name;
    }
}

} // namespace
