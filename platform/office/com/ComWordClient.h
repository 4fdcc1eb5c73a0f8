#pragma once
// Word automation over IDispatch late binding: one method per step of the
// viewer's sequence. Every method but Release throws ComFailure.
#include "platform/office/com/ComValue.h"
#include "platform/office/DocumentOpenParameters.h"
#include <array>
#include <string>
#include <windows.h>
#include <ocidl.h>
#include <wrl/client.h>

// Documents.Open's arguments, indexed by DocumentOpenParameter.
using ComDocumentOpenArgs = std::array<ComValue, DocumentOpenParameterCount>;

// Application.Documents.
class ComWordDocuments {
public:
    explicit ComWordDocuments(Microsoft::WRL::ComPtr<IDispatch> documents)
        : FDocuments(std::move(documents)) {}
    // Passes every argument by reference; releases the Document returned.
    void Open(const ComDocumentOpenArgs &args);

private:
    Microsoft::WRL::ComPtr<IDispatch> FDocuments;
};

class ComWordClient {
public:
    ComWordClient() = default;
    ~ComWordClient() { Release(); }
    ComWordClient(const ComWordClient &) = delete;
    ComWordClient &operator=(const ComWordClient &) = delete;

    // The Word registered as the running active object.
    void Attach();
    // A new Word, in-process or local server.
    void Start();
    // Advises the application events' connection point.
    void Subscribe();
    // Takes _Application from the reference; later calls go through it.
    void QueryApplication();
    void SetVisible(bool visible);
    void SetCaption(const std::wstring &caption);
    ComWordDocuments Documents();
    // Unadvises what Subscribe advised; nothing if it advised nothing.
    void Unsubscribe();
    // Lets go of every reference; Word is not asked to quit.
    void Release() noexcept;

private:
    IUnknown &Word();
    IDispatch &Application();

    Microsoft::WRL::ComPtr<IUnknown> FWord;
    Microsoft::WRL::ComPtr<IDispatch> FApplication;
    Microsoft::WRL::ComPtr<IConnectionPoint> FEvents;
    DWORD FCookie = 0;
};
