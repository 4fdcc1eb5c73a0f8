#pragma once
// Late-bound calls through IDispatch, by member name. Each throws
// ComFailure worded after the server's exception report.
#include <windows.h>
#include <oaidl.h>
#include <span>
#include <wrl/client.h>

// Sets a property to one value.
void PutProperty(IDispatch &object, const wchar_t *name, VARIANT value);

// Reads a property whose value is an object.
Microsoft::WRL::ComPtr<IDispatch> GetObjectProperty(IDispatch &object, const wchar_t *name);

// Calls a method with its arguments in declaration order (Invoke wants
// them reversed); the result is cleared.
void CallMethod(IDispatch &object, const wchar_t *name, std::span<VARIANT> arguments);
