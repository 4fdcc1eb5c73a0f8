/*
 * Supplies the value the late module checks before Attach may succeed.
 */
#include "tests/platform/office/LateOfficeLibrary.h"

int LateOfficeAnswer() { return 42; }
