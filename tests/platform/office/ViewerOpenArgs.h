#pragma once
// Documents.Open's arguments as the theory viewer passes them: the path,
// ReadOnly, and every other parameter omitted.
#include "platform/office/WordBackend.h"

inline DocumentOpenArgs ViewerOpenArgs(const QString &path, bool readOnly)
{
    return {path,       EmptyParam, readOnly,   EmptyParam, EmptyParam,
            EmptyParam, EmptyParam, EmptyParam, EmptyParam, EmptyParam,
            EmptyParam, EmptyParam, EmptyParam, EmptyParam, EmptyParam};
}
