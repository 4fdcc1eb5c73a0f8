// The entry of the office module the program loads.
#include "platform/office/OfficeModule.h"
#include "platform/office/uno/UnoWordBackend.h"

extern "C" __attribute__((visibility("default"))) WordBackend *BlocklabCreateOfficeBackend()
{
    return new UnoWordBackend;
}
