#include "platform/office/uno/UnoContext.h"
#include "platform/office/uno/UnoStrings.h"
#include "platform/office/OfficeError.h"
#include <cppuhelper/bootstrap.hxx>
#include <cstdlib>
#include <mutex>

css::uno::Reference<css::uno::XComponentContext> UnoClientContext()
{
    // Deliberately never destroyed: tearing UNO down at exit races the
    // bridge threads.
    static css::uno::Reference<css::uno::XComponentContext> *context = nullptr;
    static std::mutex guard;
    std::lock_guard lock(guard);
    if (!context) {
        // Without it the client knows only the basic types and the first
        // office call crashes.
        setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" BLOCKLAB_UNO_PROGRAM_DIR "/fundamentalrc", 0);
        try {
            context = new css::uno::Reference<css::uno::XComponentContext>(
                cppu::defaultBootstrap_InitialComponentContext());
        } catch (const cppu::BootstrapException &e) {
            throw OfficeError{OfficeStatus::Failed, ToQString(e.getMessage())};
        } catch (const css::uno::Exception &e) {
            throw OfficeError{OfficeStatus::Failed, ToQString(e.Message)};
        }
    }
    return *context;
}
