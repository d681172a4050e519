#pragma once
#include "platform/pixel_image.h"
