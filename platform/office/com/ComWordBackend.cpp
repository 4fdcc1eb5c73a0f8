/*
 * Adapts the COM client to the program's back-end interface: arguments go from Qt to standard
 * types on the way in, and a ComFailure comes back out as an OfficeError. Each step is a single
 * client call run inside Translated, and the order of steps is left to the caller. Documents wraps
 * the client's collection in an object of its own.
 */
#include "platform/office/com/ComWordBackend.h"
#include "platform/office/com/ComFailure.h"
#include <algorithm>

namespace {

// Runs a client call, turning its failure into the program's.
template <class Call>
auto Translated(Call call)
{
    try {
        return call();
    } catch (const ComFailure &failure) {
        // HRESULT is signed; the cast keeps its bits, so E_FAIL arrives as 0x80004005 and compares
        // equal to OfficeStatus::Failed.
        throw OfficeError{static_cast<std::uint32_t>(failure.Status),
                          QString::fromStdWString(failure.Description)};
    }
}

ComValue ToComValue(const OleVariant &value)
{
    // Tests whether a Boolean is held, not its value: a held false is passed on as false and does
    // not become an omitted argument.
    if (const std::optional<bool> flag = value.ToBool())
        return *flag;
    if (const std::optional<QString> text = value.ToString())
        return text->toStdWString();
    return std::monostate{};
}

class ComWordDocumentsBackend : public WordDocumentsBackend {
public:
    explicit ComWordDocumentsBackend(ComWordDocuments documents) : FDocuments(std::move(documents)) {}

    void Open(const DocumentOpenArgs &args) override
    {
        ComDocumentOpenArgs converted;
        // Both arrays have one slot per parameter, so each argument keeps its position, omitted
        // ones included.
        std::transform(args.Values.begin(), args.Values.end(), converted.begin(), ToComValue);
        Translated([&] { FDocuments.Open(converted); });
    }

private:
    ComWordDocuments FDocuments;
};

} // namespace

void ComWordBackend::Attach() { Translated([&] { FClient.Attach(); }); }
void ComWordBackend::Start() { Translated([&] { FClient.Start(); }); }
void ComWordBackend::Subscribe() { Translated([&] { FClient.Subscribe(); }); }
void ComWordBackend::QueryApplication() { Translated([&] { FClient.QueryApplication(); }); }
void ComWordBackend::SetVisible(bool visible) { Translated([&] { FClient.SetVisible(visible); }); }

void ComWordBackend::SetCaption(const QString &caption)
{
    Translated([&] { FClient.SetCaption(caption.toStdWString()); });
}

std::unique_ptr<WordDocumentsBackend> ComWordBackend::Documents()
{
    return Translated([&]() -> std::unique_ptr<WordDocumentsBackend> {
        return std::make_unique<ComWordDocumentsBackend>(FClient.Documents());
    });
}

void ComWordBackend::Unsubscribe() { Translated([&] { FClient.Unsubscribe(); }); }
// Not run through Translated: the client's Release is noexcept too and has no failure to convert.
void ComWordBackend::Release() noexcept { FClient.Release(); }

std::unique_ptr<WordBackend> CreateWordBackend() { return std::make_unique<ComWordBackend>(); }
