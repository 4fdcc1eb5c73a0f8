/*
 * Names the pipe after the uid: user 1000 gets "blocklab-1000".
 */
#include "platform/office/uno/UnoOfficeSettings.h"
#include <unistd.h>

UnoOfficeSettings UnoOfficeSettings::Defaults()
{
    UnoOfficeSettings settings;
    settings.PipeName = QStringLiteral("blocklab-%1").arg(getuid());
    return settings;
}
