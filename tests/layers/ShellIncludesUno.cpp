#include "platform/office/uno/FileUrl.h"
