#include "platform/office/ModuleWordBackend.h"
#include "platform/office/OfficeModule.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

ModuleWordBackend::ModuleWordBackend(QString modulePath, QString officeFolder)
    : FModulePath(std::move(modulePath)), FOfficeFolder(std::move(officeFolder))
{
}

WordBackend &ModuleWordBackend::Loaded()
{
    if (FLoaded)
        return *FLoaded;
    // Not left to the loader: it marks a folder of a run path that it found
    // missing and never looks there again in this process, so a module tried
    // before the office was installed would fail until the program restarts.
    if (!QFileInfo(FOfficeFolder).isDir())
        throw OfficeError{OfficeStatus::Failed, QStringLiteral("The office is not installed: %1 is missing").arg(FOfficeFolder)};
    // Never closed: the module's runtime keeps threads of its own.
    void *module = dlopen(QFile::encodeName(FModulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw OfficeError{OfficeStatus::Failed,
                          QStringLiteral("Cannot load the office module: %1").arg(QString::fromLocal8Bit(dlerror()))};
    auto *create = reinterpret_cast<CreateOfficeBackend *>(dlsym(module, OfficeModuleEntry));
    if (!create)
        throw OfficeError{OfficeStatus::Failed,
                          QStringLiteral("%1 is no office module").arg(FModulePath)};
    FLoaded.reset(create());
    return *FLoaded;
}

WordBackend &ModuleWordBackend::Reached() const
{
    if (!FLoaded)
        throw OfficeError{OfficeStatus::Failed, QStringLiteral("The office has not been reached")};
    return *FLoaded;
}

void ModuleWordBackend::Attach() { Loaded().Attach(); }
void ModuleWordBackend::Start() { Loaded().Start(); }
void ModuleWordBackend::Subscribe() { Reached().Subscribe(); }
void ModuleWordBackend::QueryApplication() { Reached().QueryApplication(); }
void ModuleWordBackend::SetVisible(bool visible) { Reached().SetVisible(visible); }
void ModuleWordBackend::SetCaption(const QString &caption) { Reached().SetCaption(caption); }
std::unique_ptr<WordDocumentsBackend> ModuleWordBackend::Documents() { return Reached().Documents(); }
void ModuleWordBackend::Unsubscribe() { Reached().Unsubscribe(); }

void ModuleWordBackend::Release() noexcept
{
    if (FLoaded)
        FLoaded->Release();
}

std::unique_ptr<WordBackend> CreateWordBackend()
{
    return std::make_unique<ModuleWordBackend>(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" BLOCKLAB_OFFICE_MODULE_FILE),
        QStringLiteral(BLOCKLAB_OFFICE_LIBRARY_DIR));
}
