#pragma once
// The office's named pipe: LibreOffice puts a pipe name of user <uid> at
// /tmp/OSL_PIPE_<uid>_<name>, a Unix socket in the shared /tmp. Anyone
// may create that path first, so we talk only to a socket of our own
// user; /tmp is sticky, so once ours it cannot be swapped by others.
#include <QString>

QString OfficePipePath(const QString &name);

// The pipe as a UNO connection description, "pipe,name=<name>": what an
// office is told to accept on and what our end of the line calls itself.
QString OfficePipeDescription(const QString &name);

// Throws OfficeError (AccessDenied) when something other than a socket of
// ours is at the pipe's path.
void RefuseForeignPipe(const QString &name);

// A connected socket to the office listening on the pipe. Throws
// OfficeError: AccessDenied as above, Failed when nobody listens.
int ConnectOfficePipe(const QString &name);

// Whether something accepts connections on the pipe, whether it then
// answers or not: a living office, if perhaps a stopped one. Throws
// OfficeError (AccessDenied) as above.
bool OfficeAccepts(const QString &name);
