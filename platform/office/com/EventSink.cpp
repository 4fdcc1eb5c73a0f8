/*
 * A minimal hand-written IDispatch object that counts its references, offers no type information
 * or names, and answers each event with success.
 */
#include "platform/office/com/EventSink.h"

HRESULT STDMETHODCALLTYPE EventSink::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    // The events interface is answered with the IDispatch pointer, since events arrive through
    // Invoke.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, FEvents)) {
        *object = static_cast<IDispatch *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE EventSink::AddRef() { return InterlockedIncrement(&FReferences); }

ULONG STDMETHODCALLTYPE EventSink::Release()
{
    // The new count is kept in a local because FReferences no longer exists after the delete.
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE EventSink::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EventSink::GetTypeInfo(UINT, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE EventSink::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

// Every event is accepted and ignored.
HRESULT STDMETHODCALLTYPE EventSink::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *,
                                            VARIANT *, EXCEPINFO *, UINT *)
{
    // The result and exception arguments are left untouched, so the caller gets no value back.
    return S_OK;
}
