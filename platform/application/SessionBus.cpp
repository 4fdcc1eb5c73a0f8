/*
 * Settles the bus address by preference: a non-empty one already set, then the runtime directory's
 * socket, then a disabled one.
 */
#include "platform/application/SessionBus.h"
#include <QByteArray>
#include <QtGlobal>
#include <sys/stat.h>

void KeepSessionBusFromAutolaunching()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray userBus = runtime + "/bus";
    struct stat status {};
    // An empty runtime directory would make the path plain "/bus".
    if (!runtime.isEmpty() && stat(userBus.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + userBus);
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
