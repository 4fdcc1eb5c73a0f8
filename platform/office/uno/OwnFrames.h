#pragma once
// The frames the program opens in the office and shows: the theory's, or an
// empty Writer window shown while the theory is not loaded. They carry a
// name of ours, so a later connect finds them again among the user's own,
// for as long as they hold what they were named for: a frame whose document
// the user closed or replaced is the user's. The caption and visibility
// remembered go to ours alone: the user's frames keep their titles and
// window states.
#include <QByteArray>
#include <QString>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <optional>

class OwnFrames {
public:
    // The office's desktop, whose frames these are, and the office's
    // context, which names its files.
    css::uno::Reference<css::frame::XDesktop2> Desktop;
    css::uno::Reference<css::uno::XComponentContext> Context;
    std::optional<bool> Visible;
    std::optional<QString> Caption;

    // Shows the remembered window state on our frame, if the office has one.
    void ApplyToFound();
    // The same, on our frame made as an empty Writer window when there is
    // none and it is to be seen: an office shown is never an invisible one.
    void ApplyToShown();
    // Shows the document: where it is already loaded, else in our empty
    // window or a new one, never in place of a document of the user's. Its
    // frame becomes ours; an empty window of ours that it did not go into
    // is closed, one the user wrote in is left to the user. When it cannot
    // be loaded, no empty window is left under the caption.
    void ShowDocument(const QString &path, bool readOnly);
    // Forgets the desktop, our frame and the remembered state. Dropping
    // references to a vanished office may throw inside the bridge.
    void Clear();

private:
    void Apply(const css::uno::Reference<css::frame::XFrame> &frame) const;
    // Our frame from this connect or an earlier one, if the office has it.
    css::uno::Reference<css::frame::XFrame> Found();
    // The frame named ours that still holds what it was named for; every
    // other frame named ours loses the name.
    css::uno::Reference<css::frame::XFrame> NamedOurs() const;
    void Adopt(const css::uno::Reference<css::frame::XFrame> &frame);
    // Our frame while it holds an empty window nobody has written in.
    bool Empty() const;
    // The frame the document at the path is already loaded in, if any.
    css::uno::Reference<css::frame::XFrame> Holding(const QByteArray &path) const;
    // Loads into our empty window, which the office itself finds by its
    // name or makes: programs that ask at the same moment end in the one frame.
    css::uno::Reference<css::frame::XFrame> LoadIntoOwn(const rtl::OUString &url,
                                                        const css::uno::Sequence<css::beans::PropertyValue> &arguments);
    // Our frame, unless it is the empty window nobody has written in, keeps
    // what it holds (another copy's theory, the user's writing) and is let
    // go: a document to load takes a window of its own.
    void KeepWhatOurFrameHolds();
    // ShowDocument but for the clean-up after a failure.
    void LoadDocument(const QString &path, bool readOnly);
    // Closes our frame if it holds an empty window; says whether it did.
    bool CloseEmpty() const;

    // The frame the program opened and shows.
    css::uno::Reference<css::frame::XFrame> FOwn;
};
