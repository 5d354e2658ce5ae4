#include "engine/talloxrec.h"
