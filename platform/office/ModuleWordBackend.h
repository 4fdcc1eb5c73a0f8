#pragma once
// A back end that lives in a module loaded on first reach of the office.
// A module that cannot be loaded, or whose own libraries are missing, makes
// Attach and Start fail like an office that cannot be reached, and is tried
// again at the next Attach or Start: the office may have been installed since.
#include "platform/office/WordBackend.h"
#include <QString>
#include <memory>

class ModuleWordBackend : public WordBackend {
public:
    // The office folder holds the libraries the module is linked against.
    ModuleWordBackend(QString modulePath, QString officeFolder);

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
    // The module's back end, loaded now if it is not yet.
    WordBackend &Loaded();
    // The module's back end once it was loaded; throws OfficeError before.
    WordBackend &Reached() const;

    QString FModulePath;
    QString FOfficeFolder;
    std::unique_ptr<WordBackend> FLoaded;
};
