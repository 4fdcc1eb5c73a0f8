#pragma once
// The office back end on Windows: Word through COM late binding.
#include "platform/office/com/ComWordClient.h"
#include "platform/office/WordBackend.h"

class ComWordBackend : public WordBackend {
public:
    void Attach() override;
    void Start() override;
    void Subscribe() override;
    void QueryApplication() override;
    void SetVisible(bool visible) override;
    void SetCaption(const QString &caption) override;
    std::unique_ptr<WordDocumentsBackend> Documents() override;
    void Unsubscribe() override;
    void Release() noexcept override;

private:
    ComWordClient FClient;
};
