#pragma once
// A failed COM call as the Word client reports it: the status and the text
// that explains it, already worded for the user.
#include <windows.h>
#include <oaidl.h>
#include <string>

struct ComFailure {
    HRESULT Status;
    // Empty when neither the server nor the system has words for Status.
    std::wstring Description;
};

// The text without trailing blanks, control characters and full stops.
std::wstring TrimDescription(std::wstring text);

// A failed call other than Invoke: the description the object left with
// SetErrorInfo, else the system's message for the status.
ComFailure FailureOfCall(HRESULT status);

// A failed IDispatch::Invoke: with DISP_E_EXCEPTION the server's exception
// report decides status and description; otherwise as FailureOfCall. Frees
// the report's strings.
ComFailure FailureOfInvoke(HRESULT status, EXCEPINFO &report);
