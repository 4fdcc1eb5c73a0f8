#pragma once
// What an office module exports: one function, looked up by name, that
// makes its back end with the module's default settings. The program and
// the module are built together, so the C++ interface may cross.
#include "platform/office/WordBackend.h"

using CreateOfficeBackend = WordBackend *();

inline constexpr char OfficeModuleEntry[] = "BlocklabCreateOfficeBackend";
