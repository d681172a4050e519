#include "assets/sheet_art.h"
