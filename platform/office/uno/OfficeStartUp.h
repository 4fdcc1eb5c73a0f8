#pragma once
// Starting an office of our own and waiting for it: launched on the pipe in
// a process group of its own, it is waited for while it shows signs of life
// (its CPU time grows, a thread of it waits on its disk, or bytes come on
// its pipe; a stopped office shows none) until it listens and the
// handshake over the line is done. The wait keeps our windows painted.
#include "platform/office/uno/PipeConnection.h"
#include "platform/office/uno/UnoOfficeSettings.h"
#include <QStringList>
#include <functional>
#include <rtl/ref.hxx>
#include <sys/types.h>

// The flags soffice is started with, ours then the extra ones.
QStringList OfficeArguments(const UnoOfficeSettings &settings);

// Our end of the line to the office on the pipe, over a connected socket.
rtl::Reference<PipeConnection> OfficeConnection(int socket, const QString &pipeName);

// Starts no office while one accepts on the pipe, answering or not: it could
// not take the pipe, and a stopped one would hold it. Else launches one,
// names its launcher in `launcher` at once, and once it listens hands the
// line to the handshake, on the thread that waits. Whatever ends the start
// but success, an OfficeError or any other exception, ends the office it
// launched, and is thrown on.
void StartOffice(const UnoOfficeSettings &settings, pid_t &launcher,
                 const std::function<void(const rtl::Reference<PipeConnection> &)> &handshake);
