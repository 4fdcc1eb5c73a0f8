/*
 * Plays Word's application object far enough for a client to start it, subscribe to events, set
 * properties and open a document, while noting what it was asked. NewOrRunningStandInApplication
 * gives the factory the application; its Documents property makes a collection whose Open makes an
 * empty document, and its connection point takes event sinks. Invoke writes a call to Calls, then
 * looks for a planned failure in Failures, and only then lets Call carry it out. Both lists belong
 * to the process and have no lock, so they rely on the server's single thread.
 */
#include "tests/platform/office/com/StandInWord.h"
#include "tests/platform/office/com/StandInObject.h"
#include "platform/office/com/WordIdentifiers.h"
#include "platform/office/com/Adopted.h"
#include <cwchar>
#include <map>
#include <ocidl.h>
#include <olectl.h>
#include <oleauto.h>
#include <span>
#include <string>
#include <vector>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// What the server received, one line per call, in order.
std::vector<std::wstring> Calls;

struct PlannedFailure {
    std::wstring Member;
    HRESULT Status;
    // Empty: the call fails with Status alone, no exception report.
    std::wstring Description;
};
std::vector<PlannedFailure> Failures;

std::wstring Hex(unsigned long value)
{
    wchar_t text[9];
    swprintf(text, 9, L"%08lx", value);
    return text;
}

std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : L""; }

// "[BYREF BSTR:...]", "[BOOL:true]", "[ERROR:80020004]", "[VT:n]".
std::wstring Describe(const VARIANT &argument)
{
    std::wstring text = L"[";
    const VARIANT *value = &argument;
    // Only a reference to a VARIANT is followed. A typed reference falls to the default and shows
    // its number: VT_BYREF | VT_BSTR, 0x4008, gives [VT:16392].
    if (argument.vt == (VT_BYREF | VT_VARIANT)) {
        text += L"BYREF ";
        value = argument.pvarVal;
    }
    switch (value->vt) {
    case VT_BSTR:
        text += L"BSTR:" + Text(value->bstrVal);
        break;
    case VT_BOOL:
        // VARIANT_TRUE is -1, so a client that passes the C value 1 is shown as BOOL:1 and not as
        // true.
        text += value->boolVal == VARIANT_TRUE ? L"BOOL:true"
                : value->boolVal == VARIANT_FALSE ? L"BOOL:false"
                                                  : L"BOOL:" + std::to_wstring(value->boolVal);
        break;
    case VT_ERROR:
        text += L"ERROR:" + Hex(static_cast<unsigned long>(value->scode));
        break;
    default:
        text += L"VT:" + std::to_wstring(value->vt);
    }
    return text + L"]";
}

std::wstring KindName(WORD kind)
{
    std::wstring text;
    // The kind is a set of flags, and each of these four that is set gets named: 3, a method call
    // or property read, gives CALL|GET.
    for (auto [flag, name] : {std::pair{DISPATCH_METHOD, L"CALL"}, {DISPATCH_PROPERTYGET, L"GET"},
                              {DISPATCH_PROPERTYPUT, L"PUT"}, {DISPATCH_PROPERTYPUTREF, L"PUTREF"}})
        if (kind & flag)
            text += (text.empty() ? L"" : L"|") + std::wstring(name);
    return text;
}

struct Member {
    const wchar_t *Name;
    DISPID Id;
};

// IDispatch by hand over a table of members.
class StandInDispatch : public IDispatch, protected StandInObject {
public:
    explicit StandInDispatch(std::span<const Member> members) : FMembers(members) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = Offered(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override
    {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *names, UINT count, LCID,
                                            DISPID *ids) override
    {
        // Names after an unknown one are still looked up, so the known ones get their ids even
        // though the call as a whole fails. Case is ignored, as is usual in Automation.
        HRESULT status = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (const Member &member : FMembers)
                if (_wcsicmp(member.Name, names[i]) == 0)
                    ids[i] = member.Id;
            if (ids[i] == DISPID_UNKNOWN)
                status = DISP_E_UNKNOWNNAME;
        }
        return status;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS *parameters,
                                     VARIANT *result, EXCEPINFO *report, UINT *) override
    {
        const Member *member = nullptr;
        for (const Member &candidate : FMembers)
            if (candidate.Id == id)
                member = &candidate;
        if (!member)
            return DISP_E_MEMBERNOTFOUND;
        // Invoke receives the arguments last first.
        std::vector<VARIANT *> arguments;
        for (UINT i = parameters->cArgs; i > 0; --i)
            arguments.push_back(&parameters->rgvarg[i - 1]);
        if (std::wcsncmp(member->Name, L"StandIn", 7) != 0) {
            std::wstring line = KindName(kind) + L" " + member->Name + L" " +
                                std::to_wstring(arguments.size());
            for (const VARIANT *argument : arguments)
                line += L" " + Describe(*argument);
            // Recorded before the failure is looked up, so a call made to fail appears too; it
            // returns below without reaching Call, and a property keeps its value.
            Calls.push_back(line);
            if (HRESULT failed = PlannedFailureOf(member->Name, report); FAILED(failed))
                return failed;
        }
        // The caller's result may be uninitialised memory, so it is set to empty without freeing
        // anything; a member that returns nothing leaves it that way.
        if (result)
            VariantInit(result);
        return Call(id, kind, arguments, result);
    }

protected:
    // Gives the pointer for iid without a reference, or null; QueryInterface adds the reference.
    // IID_IUnknown must get the same address each time, because COM compares it to tell objects
    // apart. An override adds its own interfaces and passes the rest on to this one.
    virtual void *Offered(REFIID iid)
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch))
            return static_cast<IDispatch *>(this);
        return nullptr;
    }
    virtual HRESULT Call(DISPID, WORD, std::span<VARIANT *>, VARIANT *) { return S_OK; }

private:
    // Returns S_OK when nothing is planned. Two plans for one member are used in the order they
    // were made, one call each.
    static HRESULT PlannedFailureOf(const wchar_t *member, EXCEPINFO *report)
    {
        for (auto failure = Failures.begin(); failure != Failures.end(); ++failure) {
            if (failure->Member != member)
                continue;
            // Copied first, since erase destroys the entry and ends the iterator.
            const PlannedFailure planned = *failure;
            Failures.erase(failure);
            if (planned.Description.empty() || !report)
                return planned.Status;
            *report = {};
            // The strings pass to the caller, who frees them; DISP_E_EXCEPTION tells it to read
            // the report, where the planned status sits.
            report->scode = planned.Status;
            report->bstrSource = SysAllocString(L"StandInWord");
            report->bstrDescription = SysAllocString(planned.Description.c_str());
            return DISP_E_EXCEPTION;
        }
        return S_OK;
    }

    std::span<const Member> FMembers;
};

// Takes over the reference the object was created with: it moves into result, or is released when
// no result is wanted, which deletes a new object.
void ReturnObject(VARIANT *result, IDispatch *object)
{
    if (!result) {
        object->Release();
        return;
    }
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}

class StandInDocument final : public StandInDispatch {
public:
    StandInDocument() : StandInDispatch({}) {}
};

class StandInDocuments final : public StandInDispatch {
public:
    StandInDocuments() : StandInDispatch(Members) {}

private:
    static constexpr Member Members[] = {{L"Open", 1}};

    HRESULT Call(DISPID, WORD, std::span<VARIANT *>, VARIANT *result) override
    {
        ReturnObject(result, new StandInDocument);
        return S_OK;
    }
};

// ApplicationEvents' connection point: keeps the sinks advised.
class StandInEventsPoint final : public IConnectionPoint, protected StandInObject {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint))
            return E_NOINTERFACE;
        *object = static_cast<IConnectionPoint *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID *iid) override
    {
        *iid = IID_WordApplicationEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown *sink, DWORD *cookie) override
    {
        // FSinks keeps the pointer this query returns, so a sink stays referenced until Unadvise
        // or the end of the point. A null sink or one without the interface is recorded as lacking
        // it and gets no cookie.
        ComPtr<IUnknown> events;
        const bool offers = sink && SUCCEEDED(sink->QueryInterface(IID_WordApplicationEvents,
                                                                   reinterpret_cast<void **>(events.GetAddressOf())));
        Calls.push_back(offers ? L"Advise sink offers ApplicationEvents"
                               : L"Advise sink lacks ApplicationEvents");
        if (!offers)
            return CONNECT_E_CANNOTCONNECT;
        *cookie = ++FLastCookie;
        FSinks[*cookie] = events;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
    {
        // Erasing releases the sink. A cookie already given back, or not issued by this point,
        // removes nothing and is recorded as unknown.
        const bool known = FSinks.erase(cookie) == 1;
        Calls.push_back(known ? L"Unadvise advised cookie" : L"Unadvise unknown cookie");
        return known ? S_OK : CONNECT_E_NOCONNECTION;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections **) override { return E_NOTIMPL; }

private:
    DWORD FLastCookie = 0;
    std::map<DWORD, ComPtr<IUnknown>> FSinks;
};

class StandInApplication;
// The application that new clients are given, or null. It holds no reference, so Leave has to
// clear it before the object goes.
StandInApplication *Running = nullptr;

// Counts the strong connections clients hold, as a real server does: when
// the last one goes, the application leaves the running object table and
// cuts its stubs, so the server ends once no client holds a reference.
// The table's own weak registration would otherwise keep it alive.
class StandInApplication final : public StandInDispatch,
                                 public IConnectionPointContainer,
                                 public IExternalConnection {
public:
    StandInApplication() : StandInDispatch(Members)
    {
        FEvents = Adopted(new StandInEventsPoint);
        Running = this;
        RegisterActiveObject(static_cast<IDispatch *>(this), CLSID_WordApplication,
                             ACTIVEOBJECT_WEAK, &FActiveCookie);
    }
    ~StandInApplication() override
    {
        // Does nothing if ReleaseConnection already took the object out; needed for one dropped
        // without that, whose address would otherwise stay in Running.
        Leave();
        VariantClear(&FVisible);
        VariantClear(&FCaption);
    }

    // IUnknown, shared by both bases.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        return StandInDispatch::QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return StandInDispatch::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return StandInDispatch::Release(); }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint **point) override
    {
        *point = nullptr;
        if (!IsEqualIID(iid, IID_WordApplicationEvents))
            return CONNECT_E_NOCONNECTION;
        Calls.push_back(L"FindConnectionPoint ApplicationEvents");
        return FEvents.CopyTo(point);
    }

    DWORD STDMETHODCALLTYPE AddConnection(DWORD kind, DWORD) override
    {
        return kind & EXTCONN_STRONG ? ++FConnections : FConnections;
    }
    DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD kind, DWORD, BOOL lastReleaseCloses) override
    {
        // The zero test keeps the unsigned count from wrapping to 4294967295 on a release without
        // a matching connection.
        if (!(kind & EXTCONN_STRONG) || FConnections == 0)
            return FConnections;
        if (--FConnections == 0 && lastReleaseCloses) {
            // CoDisconnectObject drops the references COM's stubs hold, which may be the last
            // ones; this one keeps the object alive until the work is done.
            AddRef();
            Leave();
            CoDisconnectObject(static_cast<IDispatch *>(this), 0);
            Release();
            // A plain 0, because Release may have deleted the object and FConnections with it.
            return 0;
        }
        return FConnections;
    }

private:
    // The ids are the case labels in Call, so the two must change together.
    static constexpr Member Members[] = {{L"Visible", 1},      {L"Caption", 2},
                                         {L"Documents", 3},    {L"StandInCalls", 100},
                                         {L"StandInFail", 101}, {L"StandInProcessId", 102}};

    void *Offered(REFIID iid) override
    {
        // The query itself is recorded, and this is the only interface for which Offered does so.
        // The pointer is IDispatch's, since a dispinterface adds no methods of its own to the
        // virtual table.
        if (IsEqualIID(iid, IID_WordApplication)) {
            Calls.push_back(L"QueryInterface _Application");
            return static_cast<IDispatch *>(this);
        }
        // Each interface has its own address inside the object, and void * loses the type, so the
        // cast must name the interface asked for.
        if (IsEqualIID(iid, IID_IConnectionPointContainer))
            return static_cast<IConnectionPointContainer *>(this);
        if (IsEqualIID(iid, IID_IExternalConnection))
            return static_cast<IExternalConnection *>(this);
        return StandInDispatch::Offered(iid);
    }

    HRESULT Call(DISPID id, WORD kind, std::span<VARIANT *> arguments, VARIANT *result) override
    {
        const bool put = kind & DISPATCH_PROPERTYPUT;
        if (!put && !result)
            return E_POINTER;
        switch (id) {
        case 1:
            // VariantCopy frees the old value and duplicates the new one, strings included; the
            // caller's argument may be gone after the call.
            if (put)
                return VariantCopy(&FVisible, arguments[0]);
            return VariantCopy(result, &FVisible);
        case 2:
            if (put)
                return VariantCopy(&FCaption, arguments[0]);
            return VariantCopy(result, &FCaption);
        case 3:
            ReturnObject(result, new StandInDocuments);
            return S_OK;
        case 100: {
            // A newline ends each line, the last included, and the reader splits on that; no calls
            // give an empty string.
            std::wstring all;
            for (const std::wstring &call : Calls)
                all += call + L"\n";
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocStringLen(all.data(), static_cast<UINT>(all.size()));
            return S_OK;
        }
        case 101:
            // StandInFail(member, status, description)
            if (arguments.size() != 3 || arguments[0]->vt != VT_BSTR ||
                arguments[1]->vt != VT_I4 || arguments[2]->vt != VT_BSTR)
                return DISP_E_TYPEMISMATCH;
            Failures.push_back({Text(arguments[0]->bstrVal), arguments[1]->lVal,
                                Text(arguments[2]->bstrVal)});
            return S_OK;
        case 102:
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(GetCurrentProcessId());
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

    // Out of the running object table, and no longer handed out by the
    // factory; both only once.
    void Leave()
    {
        // True on a second call, and also when a newer application has taken this one's place,
        // which must then stay registered.
        if (Running != this)
            return;
        RevokeActiveObject(FActiveCookie, nullptr);
        Running = nullptr;
    }

    DWORD FActiveCookie = 0;
    DWORD FConnections = 0;
    // Zeroed, which is VT_EMPTY: the first put can clear the old value, and a read before it
    // returns an empty variant.
    VARIANT FVisible{};
    VARIANT FCaption{};
    ComPtr<StandInEventsPoint> FEvents;
};

} // namespace

IUnknown *NewOrRunningStandInApplication()
{
    // Both branches return one reference that the caller must release: added here, or the one a
    // new object starts with. After Leave has cleared Running, the next request makes a fresh
    // application.
    if (Running) {
        Running->AddRef();
        return static_cast<IDispatch *>(Running);
    }
    return static_cast<IDispatch *>(new StandInApplication);
}
