#include "engine/amounts.h"
