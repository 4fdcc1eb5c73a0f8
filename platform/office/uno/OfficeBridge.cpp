/*
 * Turns a connected pipe into a URP bridge and asks the far side for its component context. Either
 * step throws when it fails, so the caller gets both references or neither.
 */
#include "platform/office/uno/OfficeBridge.h"
#include "platform/office/uno/UnoContext.h"
#include <com/sun/star/bridge/BridgeFactory.hpp>

OfficeBridge BridgeOver(const rtl::Reference<PipeConnection> &connection)
{
    namespace uno = css::uno;
    OfficeBridge bridge;
    bridge.Bridge = css::bridge::BridgeFactory::create(UnoClientContext())
                        ->createBridge(rtl::OUString(), rtl::OUString("urp"), connection.get(), nullptr);
    bridge.Office.set(bridge.Bridge->getInstance(rtl::OUString("StarOffice.ComponentContext")), uno::UNO_QUERY_THROW);
    return bridge;
}
