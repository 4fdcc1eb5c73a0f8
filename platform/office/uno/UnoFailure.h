#pragma once
// The office's failures in words a student can read: its own messages
// name its source files and lines, so they are not passed on.
#include "platform/office/OfficeError.h"
#include <chrono>

// The line to the office was cut while a call was under way.
OfficeError LineLost();

// The office refused a call.
OfficeError CallFailed();

// The office could not open the document at the path.
OfficeError OpenFailed(const QString &path);

// The office did not answer within the limit.
OfficeError AnswerTimedOut(std::chrono::milliseconds limit);
