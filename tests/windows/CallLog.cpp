// Keeps the stand-in Word running while the program under test drives it,
// then prints, one per line in UTF-8, the calls the stand-in received.
// "ready" on the first line says the stand-in is up; the calls follow once
// the program has unsubscribed from Word's events (the last step of the
// theory viewer), or after 60 seconds.
#include "platform/office/com/WordIdentifiers.h"
#include <cstdio>
#include <oleauto.h>
#include <string>

namespace {

std::wstring Calls(IDispatch &standIn)
{
    LPOLESTR name = const_cast<LPOLESTR>(L"StandInCalls");
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(standIn.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
        return L"";
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    if (FAILED(standIn.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                              nullptr, nullptr)) ||
        result.vt != VT_BSTR) {
        VariantClear(&result);
        return L"";
    }
    std::wstring text(result.bstrVal, SysStringLen(result.bstrVal));
    VariantClear(&result);
    return text;
}

void PrintUtf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

} // namespace

int wmain()
{
    if (FAILED(CoInitialize(nullptr)))
        return 2;
    IDispatch *standIn = nullptr;
    if (HRESULT status = CoCreateInstance(CLSID_WordApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                          IID_IDispatch, reinterpret_cast<void **>(&standIn));
        FAILED(status)) {
        std::fprintf(stderr, "CallLog: no stand-in Word: %08lx\n", static_cast<unsigned long>(status));
        return 1;
    }
    PrintUtf8(L"ready\n");
    std::wstring calls;
    for (int waited = 0; waited < 60000; waited += 100) {
        calls = Calls(*standIn);
        if (calls.find(L"Unadvise") != std::wstring::npos)
            break;
        Sleep(100);
    }
    PrintUtf8(calls);
    standIn->Release();
    CoUninitialize();
    return 0;
}
