#pragma once
// The sink advised to Word's application events. No event is handled: it
// exists so that Word sees a subscriber, as a connected client should.
#include <windows.h>
#include <oaidl.h>

// COM objects are deleted by their own Release, never through an interface
// pointer, so IDispatch has no virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class EventSink final : public IDispatch {
public:
    explicit EventSink(const IID &events) : FEvents(events) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override;

private:
    // Only Release deletes.
    ~EventSink() = default;

    IID FEvents;
    LONG FReferences = 1;
};
#pragma GCC diagnostic pop
