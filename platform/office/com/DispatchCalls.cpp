/*
 * Looks a member up by name on each call, then invokes it by the identifier found. The three
 * public functions differ in how they lay out DISPPARAMS and in what they do with the result; the
 * private Invoke turns failures into ComFailure.
 */
#include "platform/office/com/DispatchCalls.h"
#include "platform/office/com/ComFailure.h"
#include "platform/office/com/ComValue.h"
#include <vector>

namespace {

DISPID DispatchId(IDispatch &object, const wchar_t *name)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (const HRESULT status = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        FAILED(status))
        throw FailureOfCall(status);
    return id;
}

void Invoke(IDispatch &object, const wchar_t *name, WORD kind, DISPPARAMS &parameters,
            VARIANT *result)
{
    const DISPID id = DispatchId(object, name);
    EXCEPINFO report{};
    UINT badArgument = 0;
    const HRESULT status = object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                                         result, &report, &badArgument);
    if (FAILED(status))
        throw FailureOfInvoke(status, report);
}

} // namespace

void PutProperty(IDispatch &object, const wchar_t *name, VARIANT value)
{
    // A property put must pass its new value as an argument named DISPID_PROPERTYPUT, or IDispatch
    // does not accept it as one.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    Invoke(object, name, DISPATCH_PROPERTYPUT, parameters, nullptr);
}

Microsoft::WRL::ComPtr<IDispatch> GetObjectProperty(IDispatch &object, const wchar_t *name)
{
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    OwnedVariant result;
    Invoke(object, name, DISPATCH_PROPERTYGET, none, result.get());
    // Converts in place, so a result delivered as a plain IUnknown is asked for its IDispatch.
    if (const HRESULT status = VariantChangeType(result.get(), result.get(), 0, VT_DISPATCH);
        FAILED(status))
        throw FailureOfCall(status);
    // A null object pointer also passes as VT_DISPATCH, so the type alone does not prove there is
    // an object.
    if (!result.get()->pdispVal)
        throw ComFailure{E_POINTER, std::wstring(name) + L" gave no object"};
    // The returned ComPtr adds its own reference before result clears the one it holds.
    return result.get()->pdispVal;
}

void CallMethod(IDispatch &object, const wchar_t *name, std::span<VARIANT> arguments)
{
    // Arguments a, b, c go out as c, b, a. The copies are shallow and are not cleared; whatever
    // they refer to stays the caller's.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    OwnedVariant result;
    Invoke(object, name, DISPATCH_METHOD, parameters, result.get());
}
