// The entry of the office module the program loads.
#include "OfficeModule.h"
#include "UnoWordBackend.h"

extern "C" __attribute__((visibility("default"))) WordBackend *BlocklabCreateOfficeBackend()
{
    return new UnoWordBackend;
}
