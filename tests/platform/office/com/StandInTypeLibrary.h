#pragma once
// The type library of the stand-in Word: dispinterfaces named by Word's
// interface identifiers, so that COM can marshal them between processes.
#include <windows.h>
#include <string>

// Builds the library at path and registers it for the current user.
HRESULT RegisterStandInTypeLibrary(const std::wstring &path);
