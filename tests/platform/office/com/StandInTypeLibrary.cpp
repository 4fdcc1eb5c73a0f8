/*
 * Builds two small type libraries at run time and registers them for the current user.
 * RegisterStandInTypeLibrary takes the description of IDispatch from the standard OLE library and
 * passes it to RegisterForClientsOf once per client kind, which adds the two dispinterfaces, saves
 * the file, loads it again and registers it. The first step that fails returns its status at once,
 * so a failure for 32-bit clients leaves the 64-bit library unbuilt.
 */
#include "tests/platform/office/com/StandInTypeLibrary.h"
#include "platform/office/com/WordIdentifiers.h"
#include <oleauto.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

// Exported by oleaut32 but missing from mingw-w64's headers.
extern "C" HRESULT WINAPI RegisterTypeLibForUser(ITypeLib *library, OLECHAR *path,
                                                 OLECHAR *helpFolder);

namespace {

// The stand-in's own library identifier; Word's is not claimed.
constexpr GUID LIBID_StandInWord = {
    0x6d1c1f0e, 0x3b7a, 0x4c55, {0x9a, 0x1e, 0x52, 0x0b, 0x44, 0x8e, 0x21, 0x7d}};

#define RETURN_IF_FAILED(call)              \
    do {                                    \
        if (HRESULT status_ = (call); FAILED(status_)) \
            return status_;                 \
    } while (0)

// The dispinterface lists no members; it carries a name, an identifier and IDispatch as its base.
// Calls still work, because names are resolved by the object's own GetIDsOfNames.
HRESULT AddDispinterface(ICreateTypeLib2 &library, ITypeInfo &dispatch, const wchar_t *name,
                         const IID &iid)
{
    ComPtr<ICreateTypeInfo> info;
    RETURN_IF_FAILED(library.CreateTypeInfo(const_cast<LPOLESTR>(name), TKIND_DISPATCH, &info));
    RETURN_IF_FAILED(info->SetGuid(iid));
    // This handle is valid only inside info, so the reference is made anew for each dispinterface.
    HREFTYPE base = 0;
    RETURN_IF_FAILED(info->AddRefTypeInfo(&dispatch, &base));
    RETURN_IF_FAILED(info->AddImplType(0, base));
    return info->LayOut();
}

// One library for clients of one kind (SYS_WIN32 or SYS_WIN64), saved at path.
HRESULT RegisterForClientsOf(SYSKIND kind, const std::wstring &path, ITypeInfo &dispatch)
{
    ComPtr<ICreateTypeLib2> library;
    RETURN_IF_FAILED(CreateTypeLib2(kind, path.c_str(), &library));
    RETURN_IF_FAILED(library->SetGuid(LIBID_StandInWord));
    RETURN_IF_FAILED(library->SetName(const_cast<LPOLESTR>(L"StandInWord")));
    RETURN_IF_FAILED(library->SetVersion(1, 0));
    RETURN_IF_FAILED(AddDispinterface(*library.Get(), dispatch, L"_Application", IID_WordApplication));
    RETURN_IF_FAILED(AddDispinterface(*library.Get(), dispatch, L"ApplicationEvents",
                                      IID_WordApplicationEvents));
    RETURN_IF_FAILED(library->SaveAllChanges());

    ComPtr<ITypeLib> saved;
    // The file must have been saved by now. REGKIND_NONE loads it without registering, which
    // leaves that to the per-user call below.
    RETURN_IF_FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &saved));
    return RegisterTypeLibForUser(saved.Get(), const_cast<LPOLESTR>(path.c_str()), nullptr);
}

} // namespace

HRESULT RegisterStandInTypeLibrary(const std::wstring &stem)
{
    ComPtr<ITypeLib> standardOle;
    RETURN_IF_FAILED(LoadRegTypeLib(IID_StdOle, 2, 0, 0, &standardOle));
    ComPtr<ITypeInfo> dispatch;
    RETURN_IF_FAILED(standardOle->GetTypeInfoOfGuid(IID_IDispatch, &dispatch));
    // COM looks a library up under the client's kind: a 32-bit client finds
    // nothing registered for win64 alone.
    RETURN_IF_FAILED(RegisterForClientsOf(SYS_WIN32, stem + L"-win32.tlb", *dispatch.Get()));
    return RegisterForClientsOf(SYS_WIN64, stem + L"-win64.tlb", *dispatch.Get());
}
