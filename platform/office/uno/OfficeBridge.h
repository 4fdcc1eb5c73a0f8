#pragma once
// The URP bridge to an office over one of our connections, and the office's
// component context that comes over it. A bridge lives while someone holds
// it or anything that came over it.
#include "platform/office/uno/PipeConnection.h"
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ref.hxx>

struct OfficeBridge {
    css::uno::Reference<css::bridge::XBridge> Bridge;
    css::uno::Reference<css::uno::XComponentContext> Office;
};

// Throws what UNO throws when the office does not answer as one.
OfficeBridge BridgeOver(const rtl::Reference<PipeConnection> &connection);
