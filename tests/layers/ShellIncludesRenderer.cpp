#include "tools/pack/render/PackPictures.h"
