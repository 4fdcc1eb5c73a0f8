#pragma once
// The type library of the stand-in Word: dispinterfaces named by Word's
// interface identifiers, so that COM can marshal them between processes.
#include <windows.h>
#include <string>

// Builds the library for 32-bit and for 64-bit clients, in stem-win32.tlb
// and stem-win64.tlb, and registers both for the current user.
HRESULT RegisterStandInTypeLibrary(const std::wstring &stem);
