// The Word client against no Word at all ("unregistered") and against the
// stand-in server ("registered"), run under wine.
#include "platform/office/com/ComFailure.h"
#include "platform/office/com/ComWordClient.h"
#include "tests/platform/office/com/MiniCheck.h"
#include "platform/office/com/WordIdentifiers.h"
#include <algorithm>
#include <cstdlib>
#include <oleauto.h>
#include <string>
#include <vector>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// The failure the call throws; a call that succeeds fails the test.
template <class Call>
ComFailure FailureOf(Call call)
{
    // Only ComFailure is caught: a CHECK that fails inside the call throws CheckFailed, which
    // passes through and ends the test as usual.
    try {
        call();
    } catch (const ComFailure &failure) {
        return failure;
    }
    Fail(__FILE__, __LINE__, "the call did not fail");
    return {};
}

// Empty text counts as not clean, so a lost description fails too. Comparing with L' ' covers
// blanks and controls together, since a newline (10) and a tab (9) lie below the blank (32).
bool EndsClean(const std::wstring &text)
{
    return !text.empty() && text.back() > L' ' && text.back() != L'.';
}

// The viewer's arguments: the path, ReadOnly False, the rest omitted.
ComDocumentOpenArgs ViewerOpenArgs(const std::wstring &path)
{
    ComDocumentOpenArgs args;
    args[static_cast<std::size_t>(DocumentOpenParameter::FileName)] = path;
    args[static_cast<std::size_t>(DocumentOpenParameter::ReadOnly)] = false;
    return args;
}

// The stand-in's record of Documents.Open called with args by reference.
std::wstring RecordedOpen(const ComDocumentOpenArgs &args)
{
    std::wstring line = L"CALL Open " + std::to_wstring(args.size());
    for (const ComValue &value : args) {
        // A value holding neither text nor a bool counts as omitted; 80020004 is
        // DISP_E_PARAMNOTFOUND, by which Automation marks an argument left out.
        if (const auto *text = std::get_if<std::wstring>(&value))
            line += L" [BYREF BSTR:" + *text + L"]";
        else if (const bool *flag = std::get_if<bool>(&value))
            line += *flag ? L" [BYREF BOOL:true]" : L" [BYREF BOOL:false]";
        else
            line += L" [BYREF ERROR:80020004]";
    }
    return line;
}

// Calls a control member of the running stand-in.
VARIANT Control(IDispatch &standIn, const wchar_t *name, WORD kind,
                std::vector<VARIANT> arguments = {})
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    CHECK(SUCCEEDED(standIn.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)));
    // DISPPARAMS wants the last argument first. These are bitwise copies that share their strings
    // with arguments, so only one of the two vectors may be cleared.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT result;
    VariantInit(&result);
    CHECK(SUCCEEDED(standIn.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, &result,
                                   nullptr, nullptr)));
    // Control consumes its arguments: strings made by Bstr are freed here, after Invoke, and
    // callers must not clear them. The result is the caller's to clear.
    for (VARIANT &argument : arguments)
        VariantClear(&argument);
    return result;
}

ComPtr<IDispatch> RunningStandIn()
{
    ComPtr<IUnknown> running;
    CHECK_EQUAL(GetActiveObject(CLSID_WordApplication, nullptr, &running), S_OK);
    ComPtr<IDispatch> standIn;
    CHECK(SUCCEEDED(running.As(&standIn)));
    return standIn;
}

std::vector<std::wstring> RecordedCalls(IDispatch &standIn)
{
    VARIANT all = Control(standIn, L"StandInCalls", DISPATCH_PROPERTYGET);
    std::vector<std::wstring> calls;
    std::wstring text(all.bstrVal, SysStringLen(all.bstrVal));
    VariantClear(&all);
    // The record ends each line with a newline, so nothing is left after the last one: "a\nb\n"
    // gives a and b, and an empty record gives no lines.
    for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos;
         start = end + 1)
        calls.push_back(text.substr(start, end - start));
    return calls;
}

// Wine's major version, 0 when not under wine.
int WineMajorVersion()
{
    using Version = const char *(__cdecl *)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto version = ntdll ? reinterpret_cast<Version>(reinterpret_cast<void *>(
                                     GetProcAddress(ntdll, "wine_get_version")))
                               : nullptr;
    // atoi stops at the first full stop, so "10.2" gives 10.
    return version ? std::atoi(version()) : 0;
}

// Wine 10 asks the object for _Application twice for the client's one
// QueryInterface, which the same binaries of client and stand-in record once
// under wine 8; the repeat is wine's there, and only there.
std::vector<std::wstring> WithoutWinesRepeatedQuery(std::vector<std::wstring> calls)
{
    if (WineMajorVersion() <= 8)
        return calls;
    // Finds the first adjacent pair only, so one repeat is dropped: three queries in a row still
    // leave two and fail the comparison.
    const auto repeat = std::adjacent_find(calls.begin(), calls.end(), [](const auto &a, const auto &b) {
        return a == b && a == L"QueryInterface _Application";
    });
    if (repeat != calls.end())
        calls.erase(repeat + 1);
    return calls;
}

VARIANT Bstr(const std::wstring &text)
{
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text.c_str());
    return value;
}

void PlanFailure(IDispatch &standIn, const std::wstring &member, HRESULT status,
                 const std::wstring &description)
{
    VARIANT code;
    code.vt = VT_I4;
    code.lVal = status;
    VARIANT none = Control(standIn, L"StandInFail", DISPATCH_METHOD,
                           {Bstr(member), code, Bstr(description)});
    VariantClear(&none);
}

// The stand-in's process, to see it end once every reference is gone.
HANDLE StandInProcess(IDispatch &standIn)
{
    VARIANT id = Control(standIn, L"StandInProcessId", DISPATCH_PROPERTYGET);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id.lVal));
    CHECK(process != nullptr);
    return process;
}

bool EndsWithin(HANDLE process, DWORD milliseconds)
{
    // A timeout and a failed wait both count as not ended. The handle is closed either way, so it
    // serves for one call.
    const bool ended = WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

const std::wstring Caption = L"Лабораторная работа";
const std::wstring DocumentPath = L"C:\\Лаба\\Теория.doc";
constexpr DWORD ServerEndTimeout = 20000;

// Needs a machine where Word's class is not registered and nothing is running under it. The tests
// from the trimming one on call the failure helpers directly and touch no server.
const std::vector<MiniTest> WithoutWord = {
    {"AttachFindsNoRunningWord",
     [] {
         ComWordClient client;
         CHECK_EQUAL(FailureOf([&] { client.Attach(); }).Status, MK_E_UNAVAILABLE);
     }},
    {"StartFindsNoRegisteredWord",
     [] {
         ComWordClient client;
         CHECK_EQUAL(FailureOf([&] { client.Start(); }).Status, REGDB_E_CLASSNOTREG);
     }},
    {"CallsBeforeReachingWordFail",
     [] {
         ComWordClient client;
         CHECK_EQUAL(FailureOf([&] { client.QueryApplication(); }).Status, E_POINTER);
         CHECK_EQUAL(FailureOf([&] { client.SetVisible(true); }).Status, E_POINTER);
     }},
    {"DescriptionsLoseTrailingBlanksControlsAndFullStops",
     [] {
         // Trimming goes on from the end until neither kind is left: "A. b\t." loses the full
         // stop, then the tab, and keeps the full stop inside, while " . " ends up empty.
         const std::vector<std::pair<std::wstring, std::wstring>> cases = {
             {L"Cannot open the file. ", L"Cannot open the file"},
             {L"Done...\r\n", L"Done"},
             {L"A. b\t.", L"A. b"},
             {L" . ", L""},
             {L"Файл не найден.", L"Файл не найден"},
         };
         for (const auto &[given, expected] : cases)
             CHECK_EQUAL(TrimDescription(given), expected);
     }},
    {"ExceptionReportGivesStatusAndDescription",
     [] {
         EXCEPINFO report{};
         report.scode = 0x800A1066;
         report.bstrDescription = SysAllocString(L"Cannot open the file. ");
         report.bstrSource = SysAllocString(L"Word");
         const ComFailure failure = FailureOfInvoke(DISP_E_EXCEPTION, report);
         CHECK_EQUAL(failure.Status, static_cast<HRESULT>(0x800A1066));
         CHECK_EQUAL(failure.Description, std::wstring(L"Cannot open the file"));
         CHECK(report.bstrDescription == nullptr && report.bstrSource == nullptr);
     }},
    {"ThreadErrorInfoGivesDescription",
     [] {
         ComPtr<ICreateErrorInfo> created;
         CHECK(SUCCEEDED(CreateErrorInfo(&created)));
         created->SetDescription(const_cast<LPOLESTR>(L"Word is busy.\n"));
         ComPtr<IErrorInfo> info;
         CHECK(SUCCEEDED(created.As(&info)));
         // Error information belongs to the thread, so the next line must run on this one.
         SetErrorInfo(0, info.Get());
         CHECK_EQUAL(FailureOfCall(E_FAIL).Description, std::wstring(L"Word is busy"));
     }},
    {"WithoutDescriptionTheSystemMessageIsTrimmed",
     [] {
         // Clears what an earlier test may have left on the thread, or its text could be taken for
         // this failure's.
         SetErrorInfo(0, nullptr);
         const ComFailure failure = FailureOfCall(E_OUTOFMEMORY);
         CHECK_EQUAL(failure.Status, E_OUTOFMEMORY);
         CHECK(EndsClean(failure.Description));
     }},
};

// Each test starts a server process of its own and waits for its end. That gives the next test an
// empty record and no leftover in the running object table, which an Attach expected to fail
// depends on.
const std::vector<MiniTest> WithStandIn = {
    {"ViewerSequenceStartsWordAndLetsGoOfIt",
     [] {
         ComWordClient client;
         CHECK_EQUAL(FailureOf([&] { client.Attach(); }).Status, MK_E_UNAVAILABLE);
         client.Start();
         client.Subscribe();
         client.QueryApplication();
         client.SetVisible(true);
         client.SetCaption(Caption);
         const ComDocumentOpenArgs args = ViewerOpenArgs(DocumentPath);
         client.Documents().Open(args);
         client.Unsubscribe();

         // This second client leaves no trace in the record: its queries are not for _Application,
         // and calls of StandIn members are not written down.
         ComPtr<IDispatch> standIn = RunningStandIn();
         const std::vector<std::wstring> expected = {
             L"FindConnectionPoint ApplicationEvents",
             L"Advise sink offers ApplicationEvents",
             L"QueryInterface _Application",
             L"PUT Visible 1 [BOOL:true]",
             L"PUT Caption 1 [BSTR:" + Caption + L"]",
             L"GET Documents 0",
             RecordedOpen(args),
             L"Unadvise advised cookie",
         };
         const std::vector<std::wstring> seen = RecordedCalls(*standIn.Get());
         const std::vector<std::wstring> calls = WithoutWinesRepeatedQuery(seen);
         // Printed before the checks, because the first one that fails ends the test and would
         // show a single line.
         if (calls != expected) {
             std::printf("the stand-in saw %zu calls:\n", seen.size());
             for (const std::wstring &call : seen)
                 std::printf("  %s\n", Shown(call).c_str());
         }
         CHECK_EQUAL(calls.size(), expected.size());
         for (std::size_t i = 0; i < expected.size(); ++i)
             CHECK_EQUAL(calls[i], expected[i]);
         HANDLE process = StandInProcess(*standIn.Get());
         // The test's own reference holds the server too; with either of the two left, the wait
         // would run out.
         standIn.Reset();
         client.Release();
         CHECK(EndsWithin(process, ServerEndTimeout));
     }},
    {"FailuresComeBackWorded",
     [] {
         ComPtr<IUnknown> started;
         CHECK_EQUAL(CoCreateInstance(CLSID_WordApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                      IID_IUnknown, &started),
                     S_OK);
         ComPtr<IDispatch> standIn;
         CHECK(SUCCEEDED(started.As(&standIn)));
         // Two ways to fail: Open with a description comes back as an exception report, Caption
         // without one as a bare status. Plans are found by member, so their order does not matter
         // here.
         PlanFailure(*standIn.Get(), L"Open", 0x800A1066, L"Cannot open the file. ");
         PlanFailure(*standIn.Get(), L"Caption", E_ACCESSDENIED, L"");

         ComWordClient client;
         client.Attach();
         client.QueryApplication();
         const ComFailure caption = FailureOf([&] { client.SetCaption(Caption); });
         CHECK_EQUAL(caption.Status, E_ACCESSDENIED);
         CHECK(EndsClean(caption.Description));
         const ComFailure open =
             FailureOf([&] { client.Documents().Open(ViewerOpenArgs(DocumentPath)); });
         CHECK_EQUAL(open.Status, static_cast<HRESULT>(0x800A1066));
         CHECK_EQUAL(open.Description, std::wstring(L"Cannot open the file"));
         // Unsubscribing without a subscription asks nothing of Word.
         client.Unsubscribe();
         const std::vector<std::wstring> calls = RecordedCalls(*standIn.Get());
        CHECK(!calls.empty());
        // A failing call is recorded before it fails, so Open is the last line unless Unsubscribe
        // added one after it.
        CHECK_EQUAL(calls.back(), RecordedOpen(ViewerOpenArgs(DocumentPath)));

         HANDLE process = StandInProcess(*standIn.Get());
         standIn.Reset();
         started.Reset();
         client.Release();
         CHECK(EndsWithin(process, ServerEndTimeout));
     }},
};

} // namespace

// Runs the tests, naming a COM failure that escapes one.
int RunReportingFailures(const std::vector<MiniTest> &tests)
{
    std::vector<MiniTest> reporting;
    for (const MiniTest &test : tests)
        reporting.push_back({test.Name, [body = test.Body] {
                                 try {
                                     body();
                                 } catch (const ComFailure &failure) {
                                     // Fail throws CheckFailed out of this handler, and
                                     // RunMiniTests counts the test as failed. Without the wrapper
                                     // the failure would end in its catch-all, which prints no
                                     // status.
                                     Fail(__FILE__, __LINE__,
                                          "COM failure " + Shown(failure.Status) + " " +
                                              Shown(failure.Description));
                                 }
                             }});
    return RunMiniTests(reporting);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2 || (std::wstring(argv[1]) != L"unregistered" &&
                      std::wstring(argv[1]) != L"registered")) {
        std::printf("usage: ComWordClientTest unregistered|registered\n");
        return 2;
    }
    if (FAILED(CoInitialize(nullptr)))
        return 2;
    const int result = RunReportingFailures(std::wstring(argv[1]) == L"registered" ? WithStandIn : WithoutWord);
    CoUninitialize();
    return result;
}
