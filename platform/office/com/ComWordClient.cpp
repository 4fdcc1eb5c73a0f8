/*
 * Drives Word through three held pointers. Attach or Start fills FWord, from which Subscribe
 * obtains FEvents and QueryApplication obtains FApplication; the property calls and Documents need
 * the latter. A step taken too early throws ComFailure through Word() or Application() instead of
 * following a null pointer.
 */
#include "platform/office/com/ComWordClient.h"
#include "platform/office/com/Adopted.h"
#include "platform/office/com/ComFailure.h"
#include "platform/office/com/DispatchCalls.h"
#include "platform/office/com/EventSink.h"
#include "platform/office/com/WordIdentifiers.h"
#include <oleauto.h>

using Microsoft::WRL::ComPtr;

namespace {

void Check(HRESULT status)
{
    if (FAILED(status))
        throw FailureOfCall(status);
}

} // namespace

void ComWordDocuments::Open(const ComDocumentOpenArgs &args)
{
    // The values live here; Word receives a reference to each.
    std::array<OwnedVariant, DocumentOpenParameterCount> values;
    // Plain VARIANTs, never cleared, because they only point into values, which owns the strings
    // and outlives the call.
    std::array<VARIANT, DocumentOpenParameterCount> references;
    for (std::size_t i = 0; i < args.size(); ++i) {
        AssignVariant(*values[i].get(), args[i]);
        VariantInit(&references[i]);
        references[i].vt = VT_VARIANT | VT_BYREF;
        references[i].pvarVal = values[i].get();
    }
    CallMethod(*FDocuments.Get(), L"Open", references);
}

void ComWordClient::Attach()
{
    // Drops what an earlier connection left; otherwise FApplication and FEvents could still belong
    // to another Word than FWord.
    Release();
    Check(GetActiveObject(CLSID_WordApplication, nullptr, &FWord));
}

void ComWordClient::Start()
{
    Release();
    Check(CoCreateInstance(CLSID_WordApplication, nullptr,
                           CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IUnknown, &FWord));
}

void ComWordClient::Subscribe()
{
    ComPtr<IConnectionPointContainer> container;
    Check(Word().QueryInterface(IID_PPV_ARGS(&container)));
    ComPtr<IConnectionPoint> events;
    Check(container->FindConnectionPoint(IID_WordApplicationEvents, &events));
    // The sink is born with one reference, which this pointer takes over. It is dropped on return,
    // leaving the sink alive only through references the connection point took in Advise.
    ComPtr<IDispatch> sink = Adopted<IDispatch>(new EventSink(IID_WordApplicationEvents));
    Check(events->Advise(sink.Get(), &FCookie));
    // Stored only after Advise succeeded, so a non-null FEvents means that FCookie is valid.
    FEvents = std::move(events);
}

void ComWordClient::QueryApplication()
{
    Check(Word().QueryInterface(IID_WordApplication, &FApplication));
}

void ComWordClient::SetVisible(bool visible)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = visible ? VARIANT_TRUE : VARIANT_FALSE;
    PutProperty(Application(), L"Visible", value);
}

void ComWordClient::SetCaption(const std::wstring &caption)
{
    OwnedVariant value(caption);
    PutProperty(Application(), L"Caption", *value.get());
}

ComWordDocuments ComWordClient::Documents()
{
    return ComWordDocuments(GetObjectProperty(Application(), L"Documents"));
}

void ComWordClient::Unsubscribe()
{
    if (!FEvents)
        return;
    // Moved out before the call, so FEvents is empty even when Unadvise fails, and a second
    // Unsubscribe does nothing.
    ComPtr<IConnectionPoint> events = std::move(FEvents);
    Check(events->Unadvise(FCookie));
}

void ComWordClient::Release() noexcept
{
    // Dropping the pointer does not end the subscription; Unsubscribe has to come first, while
    // FEvents is still held.
    FEvents.Reset();
    FApplication.Reset();
    FWord.Reset();
}

IUnknown &ComWordClient::Word()
{
    if (!FWord)
        throw ComFailure{E_POINTER, L"Word has not been reached"};
    return *FWord.Get();
}

IDispatch &ComWordClient::Application()
{
    if (!FApplication)
        throw ComFailure{E_POINTER, L"The _Application interface has not been taken"};
    return *FApplication.Get();
}
