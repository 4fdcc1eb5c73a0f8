#include "platform/application/Application.h"
