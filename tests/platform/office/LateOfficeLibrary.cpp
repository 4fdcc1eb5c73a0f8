#include "LateOfficeLibrary.h"

int LateOfficeAnswer() { return 42; }
