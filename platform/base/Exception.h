#pragma once
// The failures of the window layer. Handlers let them escape to the
// dispatcher, which reports them (see Application.h); EAbort is the silent one.
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Raised to leave a handler without any report.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A file that cannot be opened; the message names the full path and the reason.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A file that is not a picture of the expected kind.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

[[noreturn]] inline void Abort() { throw EAbort(); }
