#include "platform/office/com/ComWordClient.h"
