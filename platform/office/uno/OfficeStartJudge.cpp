#include "platform/office/uno/OfficeStartJudge.h"

bool ShowsLife(const ProcessGroupSample &before, const ProcessGroupSample &now)
{
    // A thread stopped by a signal or a debugger halts the start, however
    // the others fare.
    if (now.ThreadStates.find_first_of("Tt") != std::string::npos)
        return false;
    return now.Ticks != before.Ticks || now.ThreadStates.find('D') != std::string::npos;
}
