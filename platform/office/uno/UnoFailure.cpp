/*
 * Builds errors worded in Russian, each with a status callers can test; throwing is left to the
 * caller.
 */
#include "platform/office/uno/UnoFailure.h"
#include <QDir>

OfficeError LineLost()
{
    return {OfficeStatus::Disconnected, QStringLiteral("Связь с текстовым редактором прервана")};
}

OfficeError CallFailed()
{
    return {OfficeStatus::Failed, QStringLiteral("Текстовый редактор сообщил об ошибке")};
}

OfficeError OpenFailed(const QString &path)
{
    return {OfficeStatus::Failed,
            QStringLiteral("Текстовый редактор не смог открыть документ %1").arg(QDir::toNativeSeparators(path))};
}

OfficeError AnswerTimedOut(std::chrono::milliseconds limit)
{
    // Rounded up: a limit of 1500 ms reads as 2 s, and one of 200 ms as 1 s, not 0.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit);
    return {OfficeStatus::TimedOut, QStringLiteral("Текстовый редактор не ответил за %1 с").arg(seconds.count())};
}
