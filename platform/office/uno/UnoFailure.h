#pragma once
// The office's failures in words a student can read: its own messages
// name its source files and lines, so they are not passed on.
#include "platform/office/OfficeError.h"
#include <chrono>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>

// The line to the office was cut while a call was under way.
OfficeError LineLost();

// The office refused a call.
OfficeError CallFailed();

// The office could not open the document at the path.
OfficeError OpenFailed(const QString &path);

// The office did not answer within the limit.
OfficeError AnswerTimedOut(std::chrono::milliseconds limit);

// Runs UNO calls, turning their failures into the back end's: a line that
// went away is LineLost, whatever else UNO throws the error refusal gives.
template <class Call, class Refusal = OfficeError (*)()>
auto GuardUno(Call call, Refusal refusal = CallFailed)
{
    try {
        return call();
    } catch (const css::lang::DisposedException &) {
        throw LineLost();
    } catch (const css::uno::Exception &) {
        throw refusal();
    }
}
