#include "platform/office/uno/OwnFrames.h"
#include "platform/office/uno/FileUrl.h"
#include "platform/office/uno/UnoStrings.h"
#include <QFile>
#include <QUrl>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/FrameSearchFlag.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

using namespace css;

namespace {

const rtl::OUString OwnFrameName("blocklab-theory");

} // namespace

void OwnFrames::ApplyToFound() { Apply(Found()); }

void OwnFrames::ApplyToShown()
{
    if (!Found().is() && Visible.value_or(false)) {
        const uno::Reference<frame::XComponentLoader> loader(Desktop, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XModel> model(
            loader->loadComponentFromURL(rtl::OUString("private:factory/swriter"), rtl::OUString("_blank"), 0, {}),
            uno::UNO_QUERY_THROW);
        Adopt(model->getCurrentController()->getFrame());
    }
    Apply(FOwn);
}

void OwnFrames::ShowDocument(const QString &path, bool readOnly)
{
    uno::Reference<frame::XFrame> shown = Holding(path);
    if (!shown.is()) {
        const bool intoOwn = Found().is() && Empty();
        const uno::Reference<frame::XComponentLoader> loader =
            intoOwn ? uno::Reference<frame::XComponentLoader>(FOwn, uno::UNO_QUERY_THROW)
                    : uno::Reference<frame::XComponentLoader>(Desktop, uno::UNO_QUERY_THROW);
        const beans::PropertyValue readOnlyArgument(rtl::OUString("ReadOnly"), -1, uno::Any(readOnly),
                                                    beans::PropertyState_DIRECT_VALUE);
        const uno::Reference<frame::XModel> model(
            loader->loadComponentFromURL(ToOUString(FileUrl(QFile::encodeName(path))),
                                         rtl::OUString::createFromAscii(intoOwn ? "_self" : "_blank"), 0,
                                         uno::Sequence<beans::PropertyValue>(&readOnlyArgument, 1)),
            uno::UNO_QUERY);
        if (!model.is())
            throw uno::Exception(rtl::OUString("no document was loaded"), {});
        shown = model->getCurrentController()->getFrame();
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
}

void OwnFrames::Apply(const uno::Reference<frame::XFrame> &frame) const
{
    if (!frame.is())
        return;
    if (Caption)
        uno::Reference<frame::XTitle>(frame, uno::UNO_QUERY_THROW)->setTitle(ToOUString(*Caption));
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
        FOwn = Desktop->findFrame(OwnFrameName, frame::FrameSearchFlag::CHILDREN);
    return FOwn;
}

void OwnFrames::Adopt(const uno::Reference<frame::XFrame> &frame)
{
    frame->setName(OwnFrameName);
    FOwn = frame;
}

bool OwnFrames::Empty() const
{
    if (!FOwn.is())
        return false;
    const uno::Reference<frame::XController> controller = FOwn->getController();
    const uno::Reference<frame::XModel> model(controller.is() ? controller->getModel() : nullptr);
    if (!model.is())
        return true;
    const uno::Reference<util::XModifiable> modifiable(model, uno::UNO_QUERY);
    return model->getURL().isEmpty() && !(modifiable.is() && modifiable->isModified());
}

uno::Reference<frame::XFrame> OwnFrames::Holding(const QString &path) const
{
    const uno::Reference<container::XEnumeration> components = Desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        const uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (model.is() && QUrl(ToQString(model->getURL())).toLocalFile() == path)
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
