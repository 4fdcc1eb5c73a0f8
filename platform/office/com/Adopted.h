#pragma once
// Takes over the one reference a freshly created COM object starts with.
// ComPtr::Attach would do, but mingw-w64's adds a second reference, so the
// object would never be freed.
#include <wrl/client.h>

template <class Interface>
Microsoft::WRL::ComPtr<Interface> Adopted(Interface *fresh)
{
    Microsoft::WRL::ComPtr<Interface> owner;
    *owner.GetAddressOf() = fresh;
    return owner;
}
