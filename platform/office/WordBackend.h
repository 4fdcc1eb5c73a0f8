#pragma once
// What TWordApplication asks of an office: one operation per step of the
// automation sequence. A back end holds the references it obtains (the
// application, the event subscription) between calls; a COM back end would
// hold IUnknown/IDispatch pointers and a connection-point cookie here, the
// UNO back end holds a remote desktop.
#include "platform/office/DocumentOpenParameters.h"
#include "platform/office/OfficeError.h"
#include "platform/office/OleVariant.h"
#include <QString>
#include <array>
#include <memory>

// The arguments of Documents.Open, one per parameter in the office's order;
// a braced list of all of them initialises it.
struct DocumentOpenArgs {
    std::array<OleVariant, DocumentOpenParameterCount> Values;

    const OleVariant &operator[](DocumentOpenParameter parameter) const
    {
        return Values[static_cast<std::size_t>(parameter)];
    }
    bool operator==(const DocumentOpenArgs &) const = default;
};

// The office's collection of open documents.
class WordDocumentsBackend {
public:
    virtual ~WordDocumentsBackend() = default;
    // Opens a document; the document the office returns is released before
    // this returns. Throws OfficeError.
    virtual void Open(const DocumentOpenArgs &args) = 0;
};

// Every operation but Release throws OfficeError on failure.
class WordBackend {
public:
    virtual ~WordBackend() = default;
    // Takes a reference to the office that is already running.
    virtual void Attach() = 0;
    // Starts a new office and takes a reference to it.
    virtual void Start() = 0;
    // Subscribes to the office's application events.
    virtual void Subscribe() = 0;
    // Takes the typed application interface from the reference and holds it.
    virtual void QueryApplication() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetCaption(const QString &caption) = 0;
    virtual std::unique_ptr<WordDocumentsBackend> Documents() = 0;
    virtual void Unsubscribe() = 0;
    // Lets go of every reference held; never asks the office to quit.
    virtual void Release() noexcept = 0;
};

// The back end of this platform with its default settings.
std::unique_ptr<WordBackend> CreateWordBackend();
