#include "platform/office/uno/OwnFrames.h"
#include "platform/office/uno/OfficeDocumentUrl.h"
#include "platform/office/uno/UnoStrings.h"
#include <QFile>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XVclWindowPeer.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/FrameSearchFlag.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

using namespace css;

namespace {

// The office keeps a frame and its name when another component comes into
// it (its start centre once our document is closed, then a document the
// user opens there), so our frames' names say what made them ours.
const rtl::OUString OwnFramePrefix("blocklab-theory:");

// The name of our frame while it holds the document at the URL; an empty
// URL names the empty window.
rtl::OUString OwnName(const rtl::OUString &url) { return OwnFramePrefix + url; }

const rtl::OUString EmptyWindowName = OwnName(rtl::OUString());

uno::Reference<frame::XModel> ModelIn(const uno::Reference<frame::XFrame> &frame)
{
    const uno::Reference<frame::XController> controller = frame->getController();
    return controller.is() ? controller->getModel() : nullptr;
}

bool Written(const uno::Reference<frame::XModel> &model)
{
    const uno::Reference<util::XModifiable> modifiable(model, uno::UNO_QUERY);
    return modifiable.is() && modifiable->isModified();
}

// Whether the frame still holds what it was named ours for: the document
// its name gives, or the empty window while nobody has written in it.
bool StillOurs(const uno::Reference<frame::XFrame> &frame)
{
    const uno::Reference<frame::XModel> model = ModelIn(frame);
    if (!model.is())
        return false;
    const rtl::OUString url = model->getURL();
    return frame->getName() == OwnName(url) && !(url.isEmpty() && Written(model));
}

} // namespace

void OwnFrames::ApplyToFound() { Apply(Found()); }

void OwnFrames::ApplyToShown()
{
    if (!Found().is() && Visible.value_or(false))
        Adopt(LoadIntoOwn(rtl::OUString("private:factory/swriter"), {}));
    Apply(FOwn);
}

void OwnFrames::ShowDocument(const QString &path, bool readOnly)
{
    try {
        LoadDocument(path, readOnly);
    } catch (const lang::DisposedException &) {
        throw;
    } catch (const uno::Exception &) {
        try {
            CloseEmpty();
        } catch (const uno::Exception &) {
        }
        throw;
    }
}

void OwnFrames::LoadDocument(const QString &path, bool readOnly)
{
    const QByteArray localPath = QFile::encodeName(path);
    uno::Reference<frame::XFrame> shown = Holding(localPath);
    if (!shown.is()) {
        const std::optional<rtl::OUString> url = OfficeFileUrl(Context, localPath);
        if (!url)
            throw uno::Exception(rtl::OUString("the office's character set cannot name the path"), {});
        KeepWhatOurFrameHolds();
        const beans::PropertyValue readOnlyArgument(rtl::OUString("ReadOnly"), -1, uno::Any(readOnly),
                                                    beans::PropertyState_DIRECT_VALUE);
        shown = LoadIntoOwn(*url, uno::Sequence<beans::PropertyValue>(&readOnlyArgument, 1));
    }
    if (FOwn.is() && FOwn != shown && !CloseEmpty())
        FOwn->setName(rtl::OUString());
    Adopt(shown);
    Apply(shown);
}

void OwnFrames::Clear()
{
    Visible.reset();
    Caption.reset();
    FOwn.clear();
    Desktop.clear();
    Context.clear();
}

void OwnFrames::Apply(const uno::Reference<frame::XFrame> &frame) const
{
    if (!frame.is())
        return;
    // The caption goes on the window, not as the frame's title, which
    // would stay when the theory is closed: the office titles the window
    // anew as soon as another component comes into the frame.
    // The office's headers mark the property call deprecated, yet it is the
    // one way to a window's text.
    if (Caption) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        uno::Reference<awt::XVclWindowPeer>(frame->getContainerWindow(), uno::UNO_QUERY_THROW)
            ->setProperty(rtl::OUString("Title"), uno::Any(ToOUString(*Caption)));
#pragma GCC diagnostic pop
    }
    if (Visible) {
        const uno::Reference<awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(*Visible);
        if (*Visible)
            uno::Reference<awt::XTopWindow>(window, uno::UNO_QUERY_THROW)->toFront();
    }
}

uno::Reference<frame::XFrame> OwnFrames::Found()
{
    if (!FOwn.is())
        FOwn = NamedOurs();
    return FOwn;
}

uno::Reference<frame::XFrame> OwnFrames::NamedOurs() const
{
    uno::Reference<frame::XFrame> ours;
    const uno::Reference<container::XIndexAccess> frames(Desktop->getFrames(), uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
        const uno::Reference<frame::XFrame> frame(frames->getByIndex(i), uno::UNO_QUERY);
        if (!frame.is() || !frame->getName().startsWith(OwnFramePrefix))
            continue;
        if (!ours.is() && StillOurs(frame))
            ours = frame;
        else
            frame->setName(rtl::OUString());
    }
    return ours;
}

void OwnFrames::Adopt(const uno::Reference<frame::XFrame> &frame)
{
    const uno::Reference<frame::XModel> model = ModelIn(frame);
    frame->setName(OwnName(model.is() ? model->getURL() : rtl::OUString()));
    FOwn = frame;
}

bool OwnFrames::Empty() const
{
    if (!FOwn.is())
        return false;
    const uno::Reference<frame::XModel> model = ModelIn(FOwn);
    return !model.is() || (model->getURL().isEmpty() && !Written(model));
}

uno::Reference<frame::XFrame> OwnFrames::Holding(const QByteArray &path) const
{
    const uno::Reference<container::XEnumeration> components = Desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        const uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (model.is() && OfficeLocalPath(Context, model->getURL()) == path)
            if (const uno::Reference<frame::XController> controller = model->getCurrentController(); controller.is())
                return controller->getFrame();
    }
    return nullptr;
}

bool OwnFrames::CloseEmpty() const
{
    if (!Empty())
        return false;
    try {
        uno::Reference<util::XCloseable>(FOwn, uno::UNO_QUERY_THROW)->close(true);
        return true;
    } catch (const util::CloseVetoException &) {
        return false;
    }
}

uno::Reference<frame::XFrame> OwnFrames::LoadIntoOwn(const rtl::OUString &url,
                                                     const uno::Sequence<beans::PropertyValue> &arguments)
{
    const uno::Reference<frame::XComponentLoader> loader(Desktop, uno::UNO_QUERY_THROW);
    const uno::Reference<frame::XModel> model(
        loader->loadComponentFromURL(url, EmptyWindowName,
                                     frame::FrameSearchFlag::CHILDREN | frame::FrameSearchFlag::CREATE, arguments),
        uno::UNO_QUERY);
    try {
        if (model.is())
            return model->getCurrentController()->getFrame();
    } catch (const lang::DisposedException &) {
        // Another program's load has just replaced ours in the frame.
    }
    const uno::Reference<frame::XFrame> frame = Desktop->findFrame(EmptyWindowName, frame::FrameSearchFlag::CHILDREN);
    if (!frame.is() || !frame->getController().is())
        throw uno::Exception(rtl::OUString("no document was loaded"), {});
    return frame;
}

void OwnFrames::KeepWhatOurFrameHolds()
{
    if (Found().is() && !Empty()) {
        FOwn->setName(rtl::OUString());
        FOwn.clear();
    }
}
