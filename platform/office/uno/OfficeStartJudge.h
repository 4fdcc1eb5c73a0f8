#pragma once
// Whether an office we started shows life between two looks at its
// process group. Its CPU time grows while it works; a thread waiting on a
// disk (a network home, a slow drive) shows it would go on if it could.
// A stopped office shows none, whatever else its threads do.
#include "platform/office/uno/ProcessGroupSample.h"

bool ShowsLife(const ProcessGroupSample &before, const ProcessGroupSample &now);
