/*
 * Builds a ComFailure from a failed call, looking for words in the order server first, system
 * second. FailureOfCall takes the server's text from the thread's error object, FailureOfInvoke
 * from the exception report, and Worded trims it and falls back on the system message when nothing
 * is left.
 */
#include "platform/office/com/ComFailure.h"
#include <oleauto.h>

namespace {

std::wstring TakeString(BSTR &text)
{
    // The stored length is used, so characters after an embedded null survive.
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    text = nullptr;
    return result;
}

std::wstring SystemMessage(HRESULT status)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    return text;
}

// The description the failing object left for this thread, if any.
std::wstring ThreadErrorDescription()
{
    IErrorInfo *info = nullptr;
    // GetErrorInfo answers S_FALSE, a success code, when there is no error object, hence the
    // comparison with S_OK. It also clears the object, so the description can be fetched only
    // once.
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    BSTR description = nullptr;
    std::wstring text;
    if (SUCCEEDED(info->GetDescription(&description)))
        text = TakeString(description);
    info->Release();
    return text;
}

// Frees the report's strings, keeping its description.
std::wstring TakeDescription(EXCEPINFO &report)
{
    SysFreeString(report.bstrSource);
    SysFreeString(report.bstrHelpFile);
    std::wstring description = TakeString(report.bstrDescription);
    report = {};
    return description;
}

ComFailure Worded(HRESULT status, std::wstring description)
{
    description = TrimDescription(std::move(description));
    if (description.empty())
        description = TrimDescription(SystemMessage(status));
    return {status, std::move(description)};
}

} // namespace

std::wstring TrimDescription(std::wstring text)
{
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
        text.pop_back();
    return text;
}

ComFailure FailureOfCall(HRESULT status) { return Worded(status, ThreadErrorDescription()); }

ComFailure FailureOfInvoke(HRESULT status, EXCEPINFO &report)
{
    const bool raised = status == DISP_E_EXCEPTION;
    // A server may postpone filling in the report; this has to run before the code and strings are
    // read.
    if (raised && report.pfnDeferredFillIn)
        report.pfnDeferredFillIn(&report);
    // A report whose scode is 0 names no failure, so DISP_E_EXCEPTION itself is kept.
    const HRESULT reported = raised && FAILED(report.scode) ? report.scode : status;
    std::wstring description = TakeDescription(report);
    if (!raised)
        return FailureOfCall(status);
    return Worded(reported, std::move(description));
}
