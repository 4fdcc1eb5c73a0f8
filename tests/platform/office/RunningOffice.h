#pragma once
// Our own look into a running office over its pipe, independent of the back
// end under test: which documents it has open, read-only or not, and the
// title of each document's frame. Where it needs a line of its own it speaks
// over our own connection, as LibreOffice's pipe writes raise SIGPIPE when
// the office hangs up, and that would end the test program without a word.
#include "platform/office/uno/OfficeBridge.h"
#include "platform/office/uno/OfficePipe.h"
#include "platform/office/uno/UnoContext.h"
#include "platform/office/uno/UnoStrings.h"
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>
#include <com/sun/star/awt/XVclWindowPeer.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>

// The office's component context, over the line this process already has to
// the office's pipe (the back end's, or an earlier look's), or else over a
// line of our own. A process holds one proxy per office object whichever
// line brought it: an object sent over a second line is mapped onto the
// proxy held and the second line gives it back at once, so the office ends
// that line as unused; on a loaded machine the line ended before the call
// waiting on it took its reply, and the reply was lost ("Binary URP bridge
// disposed during call"). A line that has just gone does not count.
inline css::uno::Reference<css::uno::XComponentContext> InspectContext(const QString &pipeName)
{
    namespace uno = css::uno;
    const QString description = OfficePipeDescription(pipeName);
    const auto existing = css::bridge::BridgeFactory::create(UnoClientContext())->getExistingBridges();
    for (const uno::Reference<css::bridge::XBridge> &bridge : existing) {
        if (!ToQString(bridge->getDescription()).endsWith(QLatin1Char(':') + description))
            continue;
        try {
            return uno::Reference<uno::XComponentContext>(
                bridge->getInstance(rtl::OUString("StarOffice.ComponentContext")), uno::UNO_QUERY_THROW);
        } catch (const css::lang::DisposedException &) {
        }
    }
    const rtl::Reference<PipeConnection> connection =
        new PipeConnection(ConnectOfficePipe(pipeName), ToOUString(description));
    return BridgeOver(connection).Office;
}

inline css::uno::Reference<css::frame::XDesktop2> InspectDesktop(const QString &pipeName)
{
    namespace uno = css::uno;
    const uno::Reference<uno::XComponentContext> office = InspectContext(pipeName);
    return uno::Reference<css::frame::XDesktop2>(
        office->getServiceManager()->createInstanceWithContext(rtl::OUString("com.sun.star.frame.Desktop"), office),
        uno::UNO_QUERY_THROW);
}

// The documents the office has open from that local path (normally one). A
// document the office disposes while it is read (a window that closed, an
// empty one a document took the place of) is not open.
inline std::vector<css::uno::Reference<css::frame::XModel>> OpenDocuments(const QString &pipeName,
                                                                          const QString &path)
{
    namespace uno = css::uno;
    std::vector<uno::Reference<css::frame::XModel>> found;
    const uno::Reference<css::container::XEnumeration> components =
        InspectDesktop(pipeName)->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        try {
            const uno::Reference<css::frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
            if (model.is() && QUrl(ToQString(model->getURL())).toLocalFile() == path)
                found.push_back(model);
        } catch (const css::lang::DisposedException &) {
        }
    }
    return found;
}

inline bool IsReadOnly(const css::uno::Reference<css::frame::XModel> &model)
{
    return css::uno::Reference<css::frame::XStorable>(model, css::uno::UNO_QUERY_THROW)->isReadonly();
}

// The title a frame's window bears.
inline QString WindowTitle(const css::uno::Reference<css::frame::XFrame> &frame)
{
    const css::uno::Reference<css::awt::XVclWindowPeer> window(frame->getContainerWindow(), css::uno::UNO_QUERY_THROW);
    rtl::OUString title;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    window->getProperty(rtl::OUString("Title")) >>= title;
#pragma GCC diagnostic pop
    return ToQString(title);
}

inline QString FrameTitle(const css::uno::Reference<css::frame::XModel> &model)
{
    return WindowTitle(model->getCurrentController()->getFrame());
}

// Every frame the office shows, each with its title, for a window a
// student sees. A frame the office closes while it is read (a window going
// away as a document takes its place) is not shown: it has no window, or is
// disposed, or has left the list.
inline std::vector<std::pair<css::uno::Reference<css::frame::XFrame>, QString>> ShownFrames(const QString &pipeName)
{
    namespace uno = css::uno;
    std::vector<std::pair<uno::Reference<css::frame::XFrame>, QString>> shown;
    const uno::Reference<css::container::XIndexAccess> frames(InspectDesktop(pipeName)->getFrames(),
                                                              uno::UNO_QUERY_THROW);
    try {
        for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
            try {
                const uno::Reference<css::frame::XFrame> frame(frames->getByIndex(i), uno::UNO_QUERY_THROW);
                const uno::Reference<css::awt::XWindow2> window(frame->getContainerWindow(), uno::UNO_QUERY);
                if (window.is() && window->isVisible())
                    shown.emplace_back(frame, WindowTitle(frame));
            } catch (const css::lang::DisposedException &) {
            }
        }
    } catch (const css::lang::IndexOutOfBoundsException &) {
    }
    return shown;
}

inline QStringList ShownFrameTitles(const QString &pipeName)
{
    QStringList titles;
    for (const auto &[frame, title] : ShownFrames(pipeName))
        titles << title;
    return titles;
}

// The first frame shown with that title, or none.
inline css::uno::Reference<css::frame::XFrame> ShownFrameTitled(const QString &pipeName, const QString &title)
{
    for (const auto &[frame, shownTitle] : ShownFrames(pipeName))
        if (shownTitle == title)
            return frame;
    return nullptr;
}
