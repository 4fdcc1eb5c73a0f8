// A stand-in Word as an out-of-process COM server. "/RegServer" registers
// it (class and type library); started by COM
// ("-Embedding") it serves until its last object is released.
#include "tests/platform/office/com/StandInTypeLibrary.h"
#include "tests/platform/office/com/StandInObject.h"
#include "tests/platform/office/com/StandInWord.h"
#include "platform/office/com/WordIdentifiers.h"
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

class StandInFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory *>(this);
        return S_OK;
    }
    // The factory lives as long as the server's loop; COM's references do
    // not decide that.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Clients share one application while it is running; a new one is made only when there is
    // none.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        IUnknown *application = NewOrRunningStandInApplication();
        const HRESULT status = application->QueryInterface(iid, object);
        // Drops the reference that NewOrRunningStandInApplication returned. If iid was refused,
        // this deletes an application made just now.
        application->Release();
        return status;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        if (lock)
            CoAddRefServerProcess();
        else if (CoReleaseServerProcess() == 0)
            PostQuitMessage(0);
        return S_OK;
    }
};

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring ClassKey()
{
    // A GUID in braces takes 38 characters: 32 digits, four hyphens and two braces. The last place
    // is the terminator.
    wchar_t clsid[39];
    StringFromGUID2(CLSID_WordApplication, clsid, 39);
    return std::wstring(L"CLSID\\") + clsid + L"\\LocalServer32";
}

HRESULT Register()
{
    const std::wstring executable = ExecutablePath();
    // Quotes keep a path with blanks in one piece when COM starts the command.
    const std::wstring command = L"\"" + executable + L"\"";
    // Through the merged classes root: Windows writes a user's own class
    // there to HKCU\Software\Classes, and wine's COM looks nowhere else.
    if (LSTATUS status = RegSetKeyValueW(HKEY_CLASSES_ROOT, ClassKey().c_str(), nullptr, REG_SZ,
                                         command.c_str(),
                                         static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    // The extension goes: C:\bin\StandIn.exe gives the stem C:\bin\StandIn, so the libraries land
    // beside the program.
    return RegisterStandInTypeLibrary(executable.substr(0, executable.rfind(L'.')));
}

HRESULT Serve()
{
    // Set before the class object is registered, because the last object's destructor posts its
    // quit message to this thread.
    StandInObject::ServeOn(GetCurrentThreadId());
    StandInFactory factory;
    DWORD cookie = 0;
    // Registered suspended, so no request comes in before CoResumeClassObjects; one process then
    // serves several clients.
    if (HRESULT status = CoRegisterClassObject(CLSID_WordApplication, &factory, CLSCTX_LOCAL_SERVER,
                                               REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &cookie);
        FAILED(status))
        return status;
    CoResumeClassObjects();
    MSG message;
    // COM delivers calls to this apartment as window messages, so the loop is what makes the
    // server answer. It ends on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    // The factory is a local whose count keeps nothing alive, so it must be unregistered before it
    // goes out of scope.
    CoRevokeClassObject(cookie);
    return S_OK;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (FAILED(CoInitialize(nullptr)))
        return 2;
    const bool registering = argc > 1 && _wcsicmp(argv[1], L"/RegServer") == 0;
    const HRESULT status = registering ? Register() : Serve();
    if (FAILED(status))
        std::fprintf(stderr, "StandInWord: %s failed: %08lx\n", registering ? "registering" : "serving",
                     static_cast<unsigned long>(status));
    CoUninitialize();
    return FAILED(status) ? 1 : 0;
}
